#include "climate/ClimatePoints.h"

#include "climate/Calendar.h"
#include "psychro/Psychro.h"

#include <array>

namespace termalis {
namespace {

// Wet bulbs in tenths, as every climate file gives them, from -70 °C to 70 °C.
constexpr int LowestTenth = -700;
constexpr int HighestTenth = 700;

// Saturation humidity ratio at the wet bulb, at ClimatePressure: the
// exponential in it was the dearest step of converting a year, and a year
// holds only a few hundred distinct wet bulbs. The table holds the routine's
// own values, for exactly the doubles a tenth reads as (k / 10.0), so that a
// point is the same bit for bit; any other wet bulb is computed.
double SaturationRatioAtWetBulb(double twb) {
  static const auto table = [] {
    std::array<double, HighestTenth - LowestTenth + 1> values{};
    for (int k = LowestTenth; k <= HighestTenth; ++k) {
      values[static_cast<std::size_t>(k - LowestTenth)] = SaturationHumidityRatio(k / 10.0, ClimatePressure);
    }
    return values;
  }();
  if (twb >= LowestTenth / 10.0 && twb <= HighestTenth / 10.0) {
    // Rounded by hand: std::lround is a library call. Whatever the rounding,
    // the comparison below admits only the exact tenth.
    const double scaled = twb * 10.0;
    const int k = static_cast<int>(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
    if (static_cast<double>(k) / 10.0 == twb) return table[static_cast<std::size_t>(k - LowestTenth)];
  }
  return SaturationHumidityRatio(twb, ClimatePressure);
}

}  // namespace

ChartPoint ChartPointOf(double t, double twb) {
  return {static_cast<float>(t),
          static_cast<float>(HumidityRatioFromSaturationRatio(t, twb, SaturationRatioAtWetBulb(twb)))};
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
