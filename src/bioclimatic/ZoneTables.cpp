/*
 * Turns the figures of a zone analysis into tables of text: strategies by month, one figure by
 * month and hour, and two climates side by side. Each builder fills the headings first and then
 * the rows, keeping cells without points empty, and TabSeparatedText turns a finished table into
 * text for pasting. The numbers keep their decimal point until that last step.
 */
#include "bioclimatic/ZoneTables.h"

#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZonePercentages.h"
#include "climate/Calendar.h"
#include "common/NumberText.h"

#include <cmath>

namespace termalis {

// Flattens the report's groups into one list of figure indices and uses it for both headings and
// cells, which keeps each number under its own label.
ZoneTable MonthlyStrategyTable(const ZoneAnalysis& zones) {
  std::vector<int> figures;
  for (const PercentageGroup& group : PercentageGroups()) {
    figures.insert(figures.end(), group.figures.begin(), group.figures.end());
  }
  ZoneTable table;
  table.columns = {"Mês", "Horas"};
  for (const int f : figures) table.columns.emplace_back(PercentageEntries()[static_cast<std::size_t>(f)].label);
  // The thirteenth pass, m = 12, is the whole set; it must not index months, which ends at 11.
  for (int m = 0; m <= 12; ++m) {
    const bool year = m == 12;
    const ZoneFigures& part = year ? zones.year : zones.months[static_cast<std::size_t>(m)];
    std::vector<std::string> row = {year ? "Ano" : MonthAbbreviation(m + 1), std::to_string(part.points)};
    // A month of no hours has no shares: empty, as in the maps, not 0.0.
    for (const int f : figures) row.push_back(part.points == 0 ? std::string() : part.texts[static_cast<std::size_t>(f)]);
    table.rows.push_back(std::move(row));
  }
  return table;
}

ZoneTable MonthHourTable(const ZoneAnalysis& zones, int figure) {
  ZoneTable table;
  table.columns = {"Mês"};
  for (int h = 1; h <= 24; ++h) table.columns.push_back(std::to_string(h));
  const auto f = static_cast<std::size_t>(figure);
  for (std::size_t m = 0; m < 12; ++m) {
    std::vector<std::string> row = {MonthAbbreviation(static_cast<int>(m) + 1)};
    for (const ZoneTally& tally : zones.monthHours[m]) {
      // A negative figure becomes a huge value in the cast to size_t, so this one upper check
      // covers both ends and leaves the cells empty before [f] is reached.
      row.push_back(tally.points == 0 || f >= PercentageCount
                        ? std::string()
                        : FormatPercentTexts(ComputeZonePercentages(tally.zones, tally.points))[f]);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

// The sign depends on the truncated text, not on the number: -0.04 gives "0.0" without a minus,
// while -0.37 gives "-0.3".
std::string SignedTenths(double difference) {
  const std::string magnitude = FormatTenths(std::fabs(difference));
  if (magnitude == "0.0" || magnitude == "---") return magnitude;
  return (difference < 0 ? "-" : "+") + magnitude;
}

ZoneTable ComparisonTable(const ZoneFigures& a, const ZoneFigures& b) {
  ZoneTable table;
  table.columns = {"Estratégia", "A", "B", "B - A"};
  const auto& entries = PercentageEntries();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const bool both = a.points > 0 && b.points > 0;
    // The difference is taken from the full values, so it may not match the texts beside it: 10.19
    // and 12.11 show as "10.1" and "12.1" but differ by "+1.9".
    table.rows.push_back({std::string(entries[k].label), a.points > 0 ? a.texts[k] : std::string(),
                          b.points > 0 ? b.texts[k] : std::string(),
                          both ? SignedTenths(b.percent[k] - a.percent[k]) : std::string()});
  }
  return table;
}

namespace {

void AppendLine(std::string& text, const std::vector<std::string>& cells, bool numbers) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c != 0) text += '\t';
    std::string cell = cells[c];
    // Headings and row labels are left alone because some contain a full stop, such as "Resf.
    // Evaporativo", which would otherwise become a comma.
    if (numbers && c != 0) {
      for (char& ch : cell) {
        if (ch == '.') ch = ',';
      }
    }
    text += cell;
  }
  text += '\n';
}

}  // namespace

std::string TabSeparatedText(const ZoneTable& table) {
  std::string text;
  AppendLine(text, table.columns, false);
  for (const auto& row : table.rows) AppendLine(text, row, true);
  return text;
}

}  // namespace termalis
