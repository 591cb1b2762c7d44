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

// Short Portuguese month names, "Jan" to "Dez", for month 1 to 12.
const char* MonthAbbreviation(int month);

}  // namespace termalis
