#pragma once

#include <optional>
#include <string>

#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimatePoints.h"

namespace termalis {

// The chart is drawn at ClimatePressure whatever the site. Air of the same
// wet bulb holds more water at a highland station's lower pressure than the
// chart shows; beyond this relative difference the report and check say so.
inline constexpr double StationPressureTolerance = 0.03;

struct StationPressureCheck {
  double stationPa = 0;
  double chartPa = ClimatePressure;
  double relativeDifference = 0;  // (chart - station) / chart
  bool differs = false;           // |relativeDifference| > StationPressureTolerance
  // How much lower the chart's humidity ratio is than the station's for the
  // same dry and wet bulb, at a reference air of 25 °C dry bulb and 20 °C
  // wet bulb (a fraction: 0.1 is 10 % drier).
  double chartDrierBy = 0;
};

// None for a pressure not given (0) or not finite.
std::optional<StationPressureCheck> CheckStationPressure(double stationPressurePa);

// The warning of a site that differs (empty otherwise), one short line:
// "estação a 923.7 hPa, 8.8 % abaixo da carta: nela o ar parece cerca de
// 10 % mais seco".
std::string StationPressureWarning(const StationPressureCheck& check);

// The year's zones of the same points classified at the station's pressure,
// a what-if beside the method: each point's wet bulb is kept, its humidity
// ratio taken at that pressure, and the tree's relative humidity too.
struct ZonesAtStation {
  ZoneFigures year;
  double chartHumidityRatio = 0;    // mean over the points [kg/kg], at the chart's pressure
  double stationHumidityRatio = 0;  // the same points at the station's pressure
};
ZonesAtStation ZonesAtStationPressure(const ClimatePoints& points, double stationPressurePa);

}  // namespace termalis
