#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "climate/LoadClimate.h"
#include "comfort/Set.h"
#include "comfortzone/ComfortGrid.h"
#include "psychro/Psychro.h"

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

// A SET at each cell of the comfort grid at 101 kPa: 0..49 °C by the 30 rows
// of humidity ratio, the cell's relative humidity held at 100 % above
// saturation; 0.1 m/s, 0.5 clo, 70 W/m².
inline std::vector<SetInputs> GridCellSetInputs() {
  std::vector<SetInputs> points;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    const double t = i - 1;
    double w = 0.0005;
    for (int j = 1; j <= ComfortGridRows; ++j, w += 0.001) {
      const double rh = std::min(100.0, 100.0 * RelHumidityFromHumidityRatio(t, w, 101000.0));
      points.push_back({t, t, 0.1, rh, 0.0775, 70.0});
    }
  }
  return points;
}

}  // namespace termalis::bench
