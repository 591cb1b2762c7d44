#pragma once

#include <array>

#include "bioclimatic/PercentageReport.h"
#include "bioclimatic/ZoneClassification.h"

namespace termalis {

struct ClimatePoints;

// The zone counts of the points of each month, months 1 to 12 at indices 0
// to 11. A point belongs to the month of the lines it came from; points of
// no known month are in no month, so the months add up to the year's counts
// whenever every point has its month, as every plot mode gives it.
struct MonthlyZoneCounts {
  std::array<ZoneCounts, 12> counts{};
  std::array<int, 12> points{};  // points of each month
};

// Counts the points of each month per zone.
MonthlyZoneCounts CountZonesByMonth(const ClimatePoints& points);

// The fifteen percentages of each month among that month's own points [%];
// all 0 for a month without points.
std::array<ZonePercentages, 12> ComputeMonthlyPercentages(const MonthlyZoneCounts& months);

// The zone counts of the points of each hour of the day, hours 1 to 24 (the
// file's numbering: hour 1 ends at 1:00) at indices 0 to 23, for the whole
// set and for each month. Points of no one hour (monthly means) are in no
// hour; with every point's hour known, the hours add up to the year.
struct HourlyZoneCounts {
  std::array<ZoneCounts, 24> counts{};
  std::array<int, 24> points{};
  std::array<std::array<ZoneCounts, 24>, 12> monthCounts{};  // [month - 1][hour - 1]
  std::array<std::array<int, 24>, 12> monthPoints{};
};

// Counts the points of each hour of the day (and of each month and hour) per zone.
HourlyZoneCounts CountZonesByHour(const ClimatePoints& points);

// The fifteen percentages of each hour among that hour's own points [%].
std::array<ZonePercentages, 24> ComputeHourlyPercentages(const HourlyZoneCounts& hours);

}  // namespace termalis
