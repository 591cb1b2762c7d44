/*
 * Names the columns of the climate tables and fills the matching cells. The name lists are built
 * once, on first use, and handed out by reference for the life of the program. BreakdownTable
 * takes its headings from FigureColumns and its cells from AppendFigureCells, while
 * MonthCountsTable pairs ZoneColumn with the raw counts. In both, a heading and its cell meet only
 * by position, so the two orders must change together.
 */
#include "analysis/ClimateColumns.h"

#include <array>

namespace termalis {
namespace {

// The names of ClimateProblem's values, in its order.
constexpr std::array<const char*, ClimateProblemCount> ProblemNames = {
    "ShortLine",     "NotANumber",       "WetAboveDry", "BeyondYear",   "MissingHour",
    "MissingValue",  "HumidityFromRelative", "PressureReplaced", "OutOfOrder", "BadTimestamp",
    "BadHeader",     "ExtraFields",      "OutOfRange",
};
// This ties the count to the last enumerator, not the names to their values: two names swapped
// still compile, and HealthColumns would then head each count with the other's name.
static_assert(static_cast<int>(ClimateProblem::OutOfRange) == ClimateProblemCount - 1,
              "a name for every problem");

}  // namespace

std::string ZoneColumn(BioclimaticZone zone) { return "zone_" + std::string(ZoneInfoOf(zone).key); }

const std::vector<std::string>& FigureColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    const auto& entries = PercentageEntries();
    for (std::size_t k = 0; k < 4; ++k) names.emplace_back(entries[k].key);
    for (int z = 0; z < ZoneCount; ++z) names.push_back(ZoneColumn(static_cast<BioclimaticZone>(z)));
    return names;
  }();
  return columns;
}

void AppendFigureCells(std::vector<TableCell>& row, const ZonePercentages& percent, int points) {
  const auto cell = [&](int index) {
    return points > 0 ? TableCell::Decimal(percent[static_cast<std::size_t>(index)]) : TableCell::Absent();
  };
  // The four groups are the first percentages, but a zone's place comes from PercentageIndexOf,
  // since the comfort zone shares the comfort group's figure.
  for (int k = 0; k < 4; ++k) row.push_back(cell(k));
  for (int z = 0; z < ZoneCount; ++z) row.push_back(cell(PercentageIndexOf(static_cast<BioclimaticZone>(z))));
}

// The index is used unchecked, so it must lie from 0 to PercentageCount - 1. The groups are
// written before the zones, so that the zone loop fills only places still empty.
const std::string& FigureKey(int index) {
  static const std::array<std::string, PercentageCount> keys = [] {
    std::array<std::string, PercentageCount> names;
    const auto& entries = PercentageEntries();
    for (std::size_t k = 0; k < 4; ++k) names[k] = entries[k].key;
    for (int z = 0; z < ZoneCount; ++z) {
      const auto zone = static_cast<BioclimaticZone>(z);
      const auto k = static_cast<std::size_t>(PercentageIndexOf(zone));
      // The comfort zone's figure is the comfort group's: that name stands.
      if (names[k].empty()) names[k] = ZoneColumn(zone);
    }
    return names;
  }();
  return keys[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& HealthColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    for (const char* name : ProblemNames) names.push_back(std::string("health_") + name);
    return names;
  }();
  return columns;
}

Table BreakdownTable(std::string_view numberColumn, std::span<const ZoneFigures> parts) {
  Table table;
  table.columns = {std::string(numberColumn), "points"};
  for (const std::string& name : FigureColumns()) table.columns.push_back(name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A part carries no number of its own; its place gives it, so parts[0] is month or hour 1 and
    // parts[11] is 12.
    std::vector<TableCell> cells = {TableCell::Whole(static_cast<long long>(i + 1)), TableCell::Whole(parts[i].points)};
    AppendFigureCells(cells, parts[i].percent, parts[i].points);
    table.rows.push_back(std::move(cells));
  }
  return table;
}

Table MonthCountsTable(std::span<const ZoneFigures, 12> months) {
  Table table;
  table.columns = {"month", "points"};
  for (int z = 0; z < ZoneCount; ++z) table.columns.push_back(ZoneColumn(static_cast<BioclimaticZone>(z)));
  for (std::size_t m = 0; m < 12; ++m) {
    std::vector<TableCell> cells = {TableCell::Whole(static_cast<long long>(m + 1)),
                                    TableCell::Whole(months[m].points)};
    // A month without points still gets whole numbers here, where BreakdownTable leaves its
    // figures absent.
    for (const int count : months[m].zones.count) cells.push_back(TableCell::Whole(count));
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace termalis
