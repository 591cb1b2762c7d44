#pragma once

#include <array>

#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneClassification.h"

namespace termalis {

struct ClimatePoints;

// How the points of one part of a climate fall into the zones: their number,
// each zone's count and the count behind each of the fifteen figures.
struct ZoneTally {
  int points = 0;
  ZoneCounts zones;
  PercentageCounts figures{};
};

// A part's tally with its fifteen figures among its own points [%] (all 0
// without points) and their texts, as the report dialog shows them.
struct ZoneFigures : ZoneTally {
  ZonePercentages percent{};
  PercentTexts texts;
};

// The zones of a set of points: the whole set, each month (1 to 12 at 0 to
// 11) and each hour of the day (1 to 24, hour 1 ends at 1:00, at 0 to 23),
// and the tally of each month and hour. A point is in the month and the hour
// of the lines it came from; a point of no known month (or of no one hour, a
// monthly mean) is in the year only, so the months (the hours) add up to the
// year whenever every point has its month (its hour).
struct ZoneAnalysis {
  ZoneFigures year;
  std::array<ZoneFigures, 12> months;
  std::array<ZoneFigures, 24> hours;
  std::array<std::array<ZoneTally, 24>, 12> monthHours;  // [month - 1][hour - 1]
};

// Classifies every stored point once and gives the analysis. The year's
// figures are among all pointCount points.
ZoneAnalysis AnalyseZones(const ClimatePoints& points);

}  // namespace termalis
