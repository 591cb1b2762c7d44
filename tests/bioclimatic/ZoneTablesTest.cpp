// The window's tables of the zone analysis: the same figures as the
// analysis (and so as the report's monthly page and hour maps), and their
// text for a Portuguese spreadsheet.

#include "bioclimatic/ZoneTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZonePercentages.h"
#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// The status is checked with EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value. After a failed load the calling test therefore still runs, on whatever the
// climate then holds.
std::unique_ptr<ClimateData> Load(PlotMode mode, test::FixedPlotParameters source = {}) {
  auto climate = std::make_unique<ClimateData>();
  EXPECT_EQ(LoadClimate(test::DataFile("SAO_PAULO.TRY"), mode, source, *climate).status, LoadStatus::Ok);
  return climate;
}

TEST(ZoneTables, TheMonthlyTableHoldsTheAnalysisFiguresInTheReportsOrder) {
  const auto climate = Load(PlotMode::AllHours);
  const ZoneAnalysis zones = AnalyseZones(climate->points);
  const ZoneTable table = MonthlyStrategyTable(zones);
  // The columns follow the percentage groups, not the figures' own numbering. Flattening the
  // groups gives, for column 2 + c, the index order[c] of its figure in the analysis.
  std::vector<int> order;
  for (const PercentageGroup& group : PercentageGroups()) order.insert(order.end(), group.figures.begin(), group.figures.end());
  ASSERT_EQ(table.columns.size(), 2 + order.size());
  EXPECT_EQ(table.columns[0], "Mês");
  EXPECT_EQ(table.columns[1], "Horas");
  EXPECT_EQ(table.columns[2], "Conforto");
  ASSERT_EQ(table.rows.size(), 13u);
  // The thirteenth row is the year, which is kept apart from the twelve months, so index 12 must
  // not reach zones.months.
  for (std::size_t m = 0; m < 13; ++m) {
    const ZoneFigures& part = m == 12 ? zones.year : zones.months[m];
    const auto& row = table.rows[m];
    SCOPED_TRACE(row[0]);
    ASSERT_EQ(row.size(), table.columns.size());
    EXPECT_EQ(row[0], m == 12 ? "Ano" : MonthAbbreviation(static_cast<int>(m) + 1));
    EXPECT_EQ(row[1], std::to_string(part.points));
    for (std::size_t c = 0; c < order.size(); ++c) {
      const auto f = static_cast<std::size_t>(order[c]);
      EXPECT_EQ(table.columns[2 + c], PercentageEntries()[f].label);
      EXPECT_EQ(row[2 + c], FormatTenths(part.percent[f]));
    }
  }
  // Fixed totals, since the loop only compares the table with the analysis: January has 31 * 24 =
  // 744 hours and the year 365 * 24 = 8760.
  EXPECT_EQ(table.rows[0][1], "744");
  EXPECT_EQ(table.rows[12][1], "8760");
}

TEST(ZoneTables, EachHourMapHoldsItsFigureOfEveryMonthAndHour) {
  // 1 to 28 February, hours 9 to 18: the other hours and months have none.
  const auto climate = Load(PlotMode::SpecifiedDaysAndHours, {DayHourWindow{2, 2, 1, 28, 8, 18}, std::nullopt});
  const ZoneAnalysis zones = AnalyseZones(climate->points);
  for (const HourMap& map : HourMaps) {
    SCOPED_TRACE(std::string(map.title));
    const ZoneTable table = MonthHourTable(zones, map.figure);
    ASSERT_EQ(table.columns.size(), 25u);
    EXPECT_EQ(table.columns[1], "1");
    EXPECT_EQ(table.columns[24], "24");
    ASSERT_EQ(table.rows.size(), 12u);
    for (std::size_t m = 0; m < 12; ++m) {
      for (std::size_t h = 0; h < 24; ++h) {
        const ZoneTally& tally = zones.monthHours[m][h];
        const std::string& cell = table.rows[m][h + 1];
        // Indices count from 0: month 1 is February, and h from 8 to 17 stands for hours 9 to 18.
        if (m != 1 || h < 8 || h > 17) {
          EXPECT_EQ(tally.points, 0);
          // A cell without points is empty, not 0.0, so that it differs from an hour whose points
          // are all outside the figure.
          EXPECT_EQ(cell, "") << m << " " << h;
          continue;
        }
        EXPECT_EQ(tally.points, 28);
        // The percentage is worked out from the tally's count. Cells without points have left the
        // loop by now, so nothing is divided by zero. A count of 5 among 28 is 17.857 and shows as
        // 17.8.
        const double percent = 100.0 * tally.figures[static_cast<std::size_t>(map.figure)] / tally.points;
        EXPECT_EQ(cell, FormatTenths(percent)) << "hour " << h + 1;
      }
    }
  }
  EXPECT_EQ(HourMaps[0].figure, 0);  // Conforto, Frio, Calor among the fifteen
  EXPECT_EQ(PercentageEntries()[static_cast<std::size_t>(HourMaps[1].figure)].label, "Frio");
  EXPECT_EQ(PercentageEntries()[static_cast<std::size_t>(HourMaps[2].figure)].label, "Calor");

  // Monthly means have no hour: every cell empty.
  const ZoneTable means = MonthHourTable(AnalyseZones(Load(PlotMode::MonthlyMeans)->points), 0);
  // Column 0 is skipped because it holds the row's heading and not an hour.
  for (const auto& row : means.rows) {
    for (std::size_t h = 1; h < row.size(); ++h) EXPECT_EQ(row[h], "");
  }
}

// Reads the copied text back into lines and cells. The newline at the end of the last row adds no
// extra line, so the number of lines is that of the rows plus the heading.
std::vector<std::vector<std::string>> SplitTabs(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A line starts with one empty cell and each tab opens another, so empty cells are kept, also
    // at the end: "Jan", tab, tab gives three cells. Without this an hour map's row could come
    // back too short.
    std::vector<std::string> cells(1);
    for (const char c : line) {
      if (c == '\t') {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    lines.push_back(cells);
  }
  return lines;
}

TEST(ZoneTables, TheCopiedTextIsTabSeparatedWithADecimalComma) {
  const auto climate = Load(PlotMode::AllHours);
  const ZoneAnalysis zones = AnalyseZones(climate->points);
  for (const ZoneTable& table : {MonthlyStrategyTable(zones), MonthHourTable(zones, 0)}) {
    const std::string text = TabSeparatedText(table);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const auto lines = SplitTabs(text);
    ASSERT_EQ(lines.size(), table.rows.size() + 1);
    // Headings, and the first cell of each row below, must come through unchanged; the decimal
    // comma is checked only from column 1 on.
    EXPECT_EQ(lines[0], table.columns);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      ASSERT_EQ(lines[r + 1].size(), table.columns.size());
      EXPECT_EQ(lines[r + 1][0], table.rows[r][0]);
      for (std::size_t c = 1; c < table.columns.size(); ++c) {
        const std::string& cell = lines[r + 1][c];
        // What a spreadsheet in Portuguese reads as the number shown.
        EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
        // Turning the comma back into a point must give exactly the table's own text, which shows
        // that the copy changed nothing but the decimal sign.
        std::string back = cell;
        for (char& ch : back) {
          if (ch == ',') ch = '.';
        }
        EXPECT_EQ(back, table.rows[r][c]);
        // An empty cell stands for no points and is not a number, so only filled cells are tested
        // as one.
        if (!cell.empty()) {
          EXPECT_TRUE(IsNumberText(back)) << cell;
        }
      }
    }
  }
  // A text with a tenth: "12.3" is pasted as "12,3".
  const ZoneTable one{{"Mês", "Conforto"}, {{"Jan", "12.3"}}};
  // Pins the whole text literally, without SplitTabs: one tab between cells, none at a line's end,
  // and a newline after the last row too.
  EXPECT_EQ(TabSeparatedText(one), "Mês\tConforto\nJan\t12,3\n");
}

// B - A as the comparison shows it: truncated to tenths as the figures are,
// with its sign, and no sign on what shows as nothing.
TEST(ZoneTables, ADifferenceIsSignedAndTruncatedToTenths) {
  struct Case {
    double difference;
    const char* text;
  } const cases[] = {{37.75, "+37.7"}, {-36.99, "-36.9"}, {0.04, "0.0"}, {-0.04, "0.0"}, {0.0, "0.0"},
                     {-100.0, "-100.0"}, {std::nan(""), "---"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SignedTenths(c.difference), c.text);
  }
}

// The comparison table: a row per figure in the order of the figures, each
// side's percentage text and B - A; a side of no points (a mode that selects
// none of its hours) has empty cells, and then so has the difference, as
// 0.0 would pass for an answer.
TEST(ZoneTables, TheComparisonHoldsBothSidesAndEmptyCellsForASideOfNoPoints) {
  const auto saoPaulo = Load(PlotMode::AllHours);
  auto manaus = std::make_unique<ClimateData>();
  test::FixedPlotParameters none;
  ASSERT_EQ(LoadClimate(test::DataFile("MANAUS.TRY"), PlotMode::AllHours, none, *manaus).status, LoadStatus::Ok);
  const ZoneFigures a = AnalyseZones(saoPaulo->points).year, b = AnalyseZones(manaus->points).year;
  const ZoneTable table = ComparisonTable(a, b);
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Estratégia", "A", "B", "B - A"}));
  ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(PercentageCount));
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table.rows[k], (std::vector<std::string>{std::string(PercentageEntries()[k].label), a.texts[k], b.texts[k],
                                                       SignedTenths(b.percent[k] - a.percent[k])}));
  }
  const ZoneFigures empty = AnalyseZones(*std::make_unique<ClimatePoints>()).year;
  for (const auto& [name, left, right] : {std::tuple{"A empty", &empty, &b}, std::tuple{"B empty", &a, &empty}}) {
    SCOPED_TRACE(name);
    const ZoneTable half = ComparisonTable(*left, *right);
    for (std::size_t k = 0; k < half.rows.size(); ++k) {
      EXPECT_EQ(half.rows[k][1].empty(), left->points == 0);
      EXPECT_EQ(half.rows[k][2].empty(), right->points == 0);
      EXPECT_TRUE(half.rows[k][3].empty()) << half.rows[k][3];
    }
  }
}

}  // namespace
}  // namespace termalis
