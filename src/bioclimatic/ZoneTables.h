#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "draw/DrawingSurface.h"

namespace termalis {

struct ZoneAnalysis;
struct ZoneFigures;

// A table of the zone analysis as the window shows it and a spreadsheet takes
// it: column headings (the first heads the row labels) and rows, each its
// label then one text per further column, numbers with "." as the program
// writes them everywhere; a cell of no hours is empty.
struct ZoneTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// The month x strategy table of the report's monthly page: "Mês", "Horas",
// then the fifteen figures in the order of the report's groups, named by
// their labels; a row per month, "Jan" to "Dez", and "Ano" for the whole set;
// each figure the percentage text of FormatPercentTexts, empty for a month
// of no hours.
ZoneTable MonthlyStrategyTable(const ZoneAnalysis& zones);

// The month x hour maps of the report: comfort, cold and heat, each the
// percentage of the hours of a month and an hour of the day that count for
// its figure (index among the fifteen), shaded from white at 0 % to its
// colour at 100 %.
struct HourMap {
  std::string_view title;  // "Conforto"
  int figure;
  Rgb colour;
};
inline constexpr std::array<HourMap, 3> HourMaps = {
    {{"Conforto", 0, {0, 128, 0}}, {"Frio", 2, {0, 0, 255}}, {"Calor", 3, {255, 0, 0}}}};

// One map as a table: "Mês", then "1" to "24" (hour 1 ends at 1:00); a row
// per month, "Jan" to "Dez"; each cell the percentage text (FormatPercentTexts
// of the month and hour's tally), empty where the month has no hours at that
// hour (a monthly mean has none).
ZoneTable MonthHourTable(const ZoneAnalysis& zones, int figure);

// A difference of two percentages with its sign, truncated to tenths as
// every percentage shown: "+1.2", "-0.3", "0.0", "---".
std::string SignedTenths(double difference);

// The fifteen figures of two climates side by side, A and B, and B - A:
// "Estratégia", "A", "B", "B - A", a row per figure in the order of
// PercentageEntries, named by its label; each side's percentage text, empty
// for a side of no points, and then no difference either.
ZoneTable ComparisonTable(const ZoneFigures& a, const ZoneFigures& b);

// The table as a Portuguese spreadsheet pastes it into columns: a line per
// row, the headings first, cells separated by tabs, every cell after the row
// label with a decimal comma.
std::string TabSeparatedText(const ZoneTable& table);

}  // namespace termalis
