#pragma once

#include <optional>
#include <string>

#include "climate/LoadClimate.h"
#include "comfortzone/ComfortGrid.h"

namespace termalis::bench {

// The bundled year every benchmark reads.
inline const std::string YearFile = std::string(TERMALIS_DATA_DIR) + "/SAO_PAULO.TRY";
// The same place's EPW.
inline const std::string EpwYearFile = std::string(TERMALIS_DATA_DIR) + "/epw/SAO_PAULO.epw";

// All-hours loads ask for no parameters.
class NoParameters : public PlotParameterSource {
public:
  std::optional<DayHourWindow> askDayHourWindow() override { return std::nullopt; }
  std::optional<MonthRange> askMonthRange() override { return std::nullopt; }
};

// An office worker's comfort zone: 70 W/m², 1 clo, 0.1 m/s, PMV ± 0.5 at 101 kPa.
inline ComfortZoneInputs OfficeZone() {
  ComfortZoneInputs inputs;
  inputs.metabolicRate = 70;
  inputs.clothingInsulation = 0.155;
  inputs.airVelocity = 0.1;
  inputs.pmvLimit = 0.5;
  inputs.pressureKPa = 101;
  return inputs;
}

}  // namespace termalis::bench
