#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "comfort/ComfortCalculation.h"

namespace termalis {

// The checks made before the comfort-region dialog opens: reads the air
// velocity text into shared.AirVelocity (0 stays 0), then refuses a velocity
// outside 0..1 m/s, asks about missing clothing, refuses clothing above
// 0.31 m²·K/W and a missing or out-of-range metabolic rate. The outcome is
// Computed when the region dialog may open.
CalculationResult CheckComfortZoneButton(std::string_view airVelocityText, ComfortValues& shared,
                                         ComfortQuestions& questions);

struct ComfortRegion {
  double pmvLimit = 0;     // 0..3
  double pressureKPa = 0;  // 50..200 kPa
};

struct ComfortRegionCheck {
  std::optional<std::string> refusal;  // the message of the first failing check
  ComfortRegion region;
};

// Reads and checks the two fields of the comfort-region dialog.
ComfortRegionCheck CheckComfortRegion(std::string_view pmvLimitText, std::string_view pressureText);

}  // namespace termalis
