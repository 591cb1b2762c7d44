#include "climate/ClimatePoints.h"

#include "climate/Calendar.h"
#include "common/Tenths.h"
#include "psychro/Psychro.h"

#include <array>

namespace termalis {
namespace {

// Saturation humidity ratio at the wet bulb, at ClimatePressure: the
// exponential in it was the dearest step of converting a year, and a year
// holds only a few hundred distinct wet bulbs. Kept by the tenth, as the
// routine gives it; any other wet bulb is computed.
double SaturationRatioAtWetBulb(double twb) {
  static const auto table = [] {
    std::array<double, KeptTenths> values{};
    for (int k = LowestKeptTenth; k <= HighestKeptTenth; ++k) {
      values[static_cast<std::size_t>(k - LowestKeptTenth)] = SaturationHumidityRatio(k / 10.0, ClimatePressure);
    }
    return values;
  }();
  if (const auto k = KeptTenthOf(twb)) return table[static_cast<std::size_t>(*k - LowestKeptTenth)];
  return SaturationHumidityRatio(twb, ClimatePressure);
}

}  // namespace

double ClimateHumidityRatio(double t, double twb) {
  return HumidityRatioFromSaturationRatio(t, twb, SaturationRatioAtWetBulb(twb));
}

ChartPoint ChartPointOf(double t, double twb) {
  return {static_cast<float>(t), static_cast<float>(ClimateHumidityRatio(t, twb))};
}

bool AppendClimatePoint(ClimatePoints& points, double t, double twb, int month, int hour, int dayOfYear) {
  if (points.pointCount < 0 || points.pointCount >= PointCapacity) return false;
  const auto i = static_cast<std::size_t>(points.pointCount);
  const ChartPoint point = ChartPointOf(t, twb);
  points.dryBulb[i] = point.dryBulb;
  points.humidityRatio[i] = point.humidityRatio;
  points.month[i] = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 0);
  points.hour[i] = static_cast<std::uint8_t>(hour >= 1 && hour <= 24 ? hour : 0);
  points.day[i] = static_cast<std::uint16_t>(dayOfYear >= 1 && dayOfYear <= DaysBeforeMonth[13] ? dayOfYear : 0);
  ++points.pointCount;
  return true;
}

}  // namespace termalis
