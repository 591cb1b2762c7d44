#include "bioclimatic/MonthlyBreakdown.h"

#include "climate/ClimatePoints.h"

namespace termalis {

MonthlyZoneCounts CountZonesByMonth(const ClimatePoints& points) {
  MonthlyZoneCounts months;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int month = points.month[k];
    if (month < 1 || month > 12) continue;
    const auto m = static_cast<std::size_t>(month - 1);
    ++months.counts[m][ClassifyPoint(points.dryBulb[k], points.humidityRatio[k])];
    ++months.points[m];
  }
  return months;
}

std::array<ZonePercentages, 12> ComputeMonthlyPercentages(const MonthlyZoneCounts& months) {
  std::array<ZonePercentages, 12> percentages{};
  for (std::size_t m = 0; m < 12; ++m) percentages[m] = ComputeZonePercentages(months.counts[m], months.points[m]);
  return percentages;
}

HourlyZoneCounts CountZonesByHour(const ClimatePoints& points) {
  HourlyZoneCounts hours;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int hour = points.hour[k];
    if (hour < 1 || hour > 24) continue;
    const auto h = static_cast<std::size_t>(hour - 1);
    const BioclimaticZone zone = ClassifyPoint(points.dryBulb[k], points.humidityRatio[k]);
    ++hours.counts[h][zone];
    ++hours.points[h];
    const int month = points.month[k];
    if (month < 1 || month > 12) continue;
    const auto m = static_cast<std::size_t>(month - 1);
    ++hours.monthCounts[m][h][zone];
    ++hours.monthPoints[m][h];
  }
  return hours;
}

std::array<ZonePercentages, 24> ComputeHourlyPercentages(const HourlyZoneCounts& hours) {
  std::array<ZonePercentages, 24> percentages{};
  for (std::size_t h = 0; h < 24; ++h) percentages[h] = ComputeZonePercentages(hours.counts[h], hours.points[h]);
  return percentages;
}

}  // namespace termalis
