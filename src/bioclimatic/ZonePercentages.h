#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bioclimatic/ZoneClassification.h"

namespace termalis {

// The fifteen percentages in the order of the report's statics 4000 to 4014:
// comfort, discomfort, cold, heat, then one per zone.
inline constexpr int PercentageCount = 15;
using ZonePercentages = std::array<double, PercentageCount>;
// Their texts, each of at most five characters ("100.0").
using PercentTexts = std::array<std::string, PercentageCount>;

// What each of the fifteen values is: a key for machine-readable output and
// the report's label.
struct PercentageEntry {
  std::string_view key;    // "comfort", "discomfort", "cold", "heat" or a zone's enumerator
  std::string_view label;  // "Conforto", "Desconforto", "Frio", "Calor" or the zone's report label
  int staticId;            // 4000 + position
};
const std::array<PercentageEntry, PercentageCount>& PercentageEntries();

// How the report lays the fifteen figures out, group by group: "GERAL"
// (comfort, discomfort), "DESCONFORTO" (cold, heat), then the zones in the
// winter column ("Inverno") and the summer column ("Verão"). Humidification
// stands in the winter column although its count is heat.
struct PercentageGroup {
  std::string_view title;
  std::vector<int> figures;  // indices among the fifteen, top to bottom
};
const std::array<PercentageGroup, 4>& PercentageGroups();

// Index of a zone's own percentage among the fifteen.
int PercentageIndexOf(BioclimaticZone zone);

// The point counts behind the fifteen percentages: comfort, discomfort
// (cold plus heat), cold, heat, then each zone's own.
using PercentageCounts = std::array<int, PercentageCount>;
PercentageCounts CountsBehindPercentages(const ZoneCounts& counts);

// Percentages of the counts among pointCount points [%]; all 0 with no points.
ZonePercentages ComputeZonePercentages(const ZoneCounts& counts, int pointCount);

// FormatTenths of each percentage.
PercentTexts FormatPercentTexts(const ZonePercentages& percentages);

}  // namespace termalis
