#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "climate/LoadClimate.h"
#include "comfort/Set.h"
#include "comfortzone/ComfortGrid.h"
#include "psychro/Psychro.h"
#include "standards/Iso7730.h"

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

// The inputs of one standard comfort point.
struct StandardPoint {
  double ta, tr, v, rh, met, clo;
};

// 10 000 rooms for the standards' SET, the same as bench/standards_peer.py
// builds: air 16 to 34 °C by 2 K with the radiant 1 K above it, air speeds
// 0.1, 0.2, 0.4, 0.8 and 1.5 m/s, 20 to 80 % RH by 15 points, 1.0, 1.2, 1.6
// and 2.0 met and 0.3 to 1.2 clo by 0.1, nested in that order (clothing
// fastest).
inline std::vector<StandardPoint> StandardSetPoints() {
  const double speeds[] = {0.1, 0.2, 0.4, 0.8, 1.5};
  const double mets[] = {1.0, 1.2, 1.6, 2.0};
  std::vector<StandardPoint> points;
  points.reserve(10'000);
  for (int t = 0; t < 10; ++t)
    for (double v : speeds)
      for (int h = 0; h < 5; ++h)
        for (double met : mets)
          for (int c = 0; c < 10; ++c) {
            const double ta = 16.0 + 2.0 * t;
            points.push_back({ta, ta + 1.0, v, 20.0 + 15.0 * h, met, 0.3 + 0.1 * c});
          }
  return points;
}

// The cooling effect's points: every 20th of those above 0.2 m/s (300).
inline std::vector<StandardPoint> StandardCoolingEffectPoints() {
  std::vector<StandardPoint> points;
  int elevated = 0;
  for (const StandardPoint& p : StandardSetPoints()) {
    if (p.v > 0.2 && elevated++ % 20 == 0) points.push_back(p);
  }
  return points;
}

// The bundled year's 8 760 hours as rooms: the hour's air as air and radiant
// temperature with its vapour pressure, 0.1 m/s, 1.2 met, 0.5 clo from
// 22 °C up and 1.0 clo below.
struct HourlyPmvInputs {
  std::vector<double> ta, pa, clo;
};
inline HourlyPmvInputs YearHoursAsRooms() {
  auto climate = std::make_unique<ClimateData>();
  NoParameters none;
  LoadClimate(YearFile, PlotMode::AllHours, none, *climate);
  HourlyPmvInputs rows;
  for (int i = 0; i < climate->points.pointCount; ++i) {
    const double t = climate->points.dryBulb[i];
    rows.ta.push_back(t);
    rows.pa.push_back(VapourPressureFromHumidityRatio(climate->points.humidityRatio[i], ClimatePressure));
    rows.clo.push_back(t >= 22.0 ? 0.5 : 1.0);
  }
  return rows;
}

}  // namespace termalis::bench
