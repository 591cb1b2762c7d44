#include "bioclimatic/MonthlyBreakdown.h"

#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>

namespace termalis {
namespace {

using test::DataFile;

TEST(CountZonesByMonth, TheMonthsAddUpToTheYearInEveryMode) {
  const struct {
    PlotMode mode;
    std::array<int, 12> points;  // of each month
  } cases[] = {
      {PlotMode::AllHours, {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744}},
      {PlotMode::SpecifiedDaysAndHours, {310, 280, 310, 300, 310, 300, 310, 310, 300, 310, 300, 310}},
      {PlotMode::DailyMaxMinForMonths, {0, 0, 62, 60, 62, 60, 62, 0, 0, 0, 0, 0}},
      {PlotMode::MonthlyMeans, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {PlotMode::MaxMinOfFixedDays, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
  };
  for (const char* file : {"SAO_PAULO.TRY", "epw/TUCSON.epw"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(file) + " mode " + std::to_string(static_cast<int>(c.mode)));
      auto climate = std::make_unique<ClimateData>();
      test::FixedPlotParameters source{DayHourWindow{1, 12, 1, 31, 8, 18}, MonthRange{3, 7}};
      ASSERT_EQ(LoadClimate(DataFile(file), c.mode, source, *climate).status, LoadStatus::Ok);
      const ZoneCounts year = CountZones(climate->points);
      const MonthlyZoneCounts months = CountZonesByMonth(climate->points);
      EXPECT_EQ(months.points, c.points);
      ZoneCounts sum;
      int points = 0;
      for (std::size_t m = 0; m < 12; ++m) {
        points += months.points[m];
        int inMonth = 0;
        for (int z = 0; z < ZoneCount; ++z) {
          sum.count[static_cast<std::size_t>(z)] += months.counts[m].count[static_cast<std::size_t>(z)];
          inMonth += months.counts[m].count[static_cast<std::size_t>(z)];
        }
        EXPECT_EQ(inMonth, months.points[m]) << "month " << m + 1;
      }
      EXPECT_EQ(points, climate->points.pointCount);
      EXPECT_EQ(sum.count, year.count);
    }
  }
}

TEST(ComputeMonthlyPercentages, AreOfEachMonthsOwnPoints) {
  ClimatePoints points;
  // January: three comfortable points and one cold one; March: one hot and
  // humid point; a point of no known month counts in no month.
  for (int i = 0; i < 3; ++i) AppendClimatePoint(points, 22.0, 17.0, 1);
  AppendClimatePoint(points, 5.0, 3.0, 1);
  AppendClimatePoint(points, 30.0, 28.0, 3);
  AppendClimatePoint(points, 22.0, 17.0);
  const MonthlyZoneCounts months = CountZonesByMonth(points);
  EXPECT_EQ(months.points, (std::array<int, 12>{4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const auto percent = ComputeMonthlyPercentages(months);
  const int comfort = PercentageIndexOf(BioclimaticZone::Comfort);
  const int heating = PercentageIndexOf(BioclimaticZone::ArtificialHeating);
  EXPECT_DOUBLE_EQ(percent[0][static_cast<std::size_t>(comfort)], 75.0);
  EXPECT_DOUBLE_EQ(percent[0][static_cast<std::size_t>(heating)], 25.0);
  EXPECT_DOUBLE_EQ(percent[0][2], 25.0);   // cold
  EXPECT_DOUBLE_EQ(percent[2][3], 100.0);  // heat
  for (const double p : percent[1]) EXPECT_EQ(p, 0.0);
}

}  // namespace
}  // namespace termalis
