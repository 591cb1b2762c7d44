#include "climate/ClimatePoints.h"

#include "climate/Calendar.h"
#include "psychro/Psychro.h"

namespace termalis {

bool AppendClimatePoint(ClimatePoints& points, double t, double twb, int month, int hour, int dayOfYear) {
  if (points.pointCount < 0 || points.pointCount >= PointCapacity) return false;
  const auto i = static_cast<std::size_t>(points.pointCount);
  points.dryBulb[i] = static_cast<float>(t);
  points.humidityRatio[i] = static_cast<float>(HumidityRatioFromWetBulb(t, twb, ClimatePressure));
  points.month[i] = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 0);
  points.hour[i] = static_cast<std::uint8_t>(hour >= 1 && hour <= 24 ? hour : 0);
  points.day[i] = static_cast<std::uint16_t>(dayOfYear >= 1 && dayOfYear <= DaysBeforeMonth[13] ? dayOfYear : 0);
  ++points.pointCount;
  return true;
}

}  // namespace termalis
