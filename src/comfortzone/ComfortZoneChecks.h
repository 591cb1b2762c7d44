#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "comfort/ComfortCalculation.h"

namespace termalis {

// The refusals of the comfort-zone button and the region dialog; the
// button's clothing and activity refusals are those of the calculation.
inline constexpr const char* AirVelocityRefusal = "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s";
inline constexpr const char* PmvLimitRefusal = "PMV fora da faixa";
inline constexpr const char* PressureRefusal = "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]";
inline constexpr std::array<const char*, 3> ComfortZoneRefusals = {AirVelocityRefusal, PmvLimitRefusal,
                                                                   PressureRefusal};

enum class ButtonOutcome { Accepted, Refused, Declined };

struct ComfortZoneButtonCheck {
  ButtonOutcome outcome = ButtonOutcome::Refused;
  std::string message;  // the refusal shown to the user; empty otherwise
};

// The checks made before the comfort-region dialog opens: reads the air
// velocity text into shared.AirVelocity (0 stays 0), then refuses a velocity
// outside 0..1 m/s, asks about missing clothing, refuses clothing above
// 0.31 m²·K/W and a missing or out-of-range metabolic rate. Accepted when
// the region dialog may open; Declined when the user answered No.
ComfortZoneButtonCheck CheckComfortZoneButton(std::string_view airVelocityText, ComfortValues& shared,
                                              ComfortQuestions& questions);

struct ComfortRegion {
  double pmvLimit = 0;     // 0..3
  double pressureKPa = 0;  // 50..200 kPa
};

struct ComfortRegionCheck {
  std::optional<std::string> refusal;  // the message of the first failing check
  ComfortRegion region;
};

// The refusal of a field of the comfort-zone button or the region dialog
// whose text is neither empty nor one number, before the checks that would
// read it as 0; nothing for texts that read as what they show.
std::optional<std::string> MalformedZoneTextRefusal(std::string_view airVelocityText);
std::optional<std::string> MalformedRegionRefusal(std::string_view pmvLimitText, std::string_view pressureText);

// Reads and checks the two fields of the comfort-region dialog.
ComfortRegionCheck CheckComfortRegion(std::string_view pmvLimitText, std::string_view pressureText);

}  // namespace termalis
