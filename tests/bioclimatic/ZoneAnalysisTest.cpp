#include "bioclimatic/ZoneAnalysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using Z = BioclimaticZone;

std::size_t Figure(Z zone) { return static_cast<std::size_t>(PercentageIndexOf(zone)); }

void AddPoint(ClimatePoints& points, float t, float w, int month, int hour) {
  const auto i = static_cast<std::size_t>(points.pointCount++);
  points.dryBulb[i] = t;
  points.humidityRatio[i] = w;
  points.month[i] = static_cast<std::uint8_t>(month);
  points.hour[i] = static_cast<std::uint8_t>(hour);
}

// Each part's figures are those of its own counts, and its texts those of its
// figures: a part can never show a figure its counts do not give.
void ExpectFiguresOfTheirCounts(const ZoneFigures& part, const std::string& name) {
  SCOPED_TRACE(name);
  int inZones = 0;
  for (const int n : part.zones.count) inZones += n;
  EXPECT_EQ(inZones, part.points);
  EXPECT_EQ(part.figures, CountsBehindPercentages(part.zones));
  EXPECT_EQ(part.percent, ComputeZonePercentages(part.zones, part.points));
  for (std::size_t k = 0; k < PercentageCount; ++k) EXPECT_EQ(part.texts[k], FormatTenths(part.percent[k])) << k;
}

// Sums of the zone counts of several parts.
ZoneCounts Sum(const ZoneCounts& a, const ZoneCounts& b) {
  ZoneCounts sum;
  for (std::size_t z = 0; z < ZoneCount; ++z) sum.count[z] = a.count[z] + b.count[z];
  return sum;
}

TEST(AnalyseZones, CountsEachPointInItsYearMonthAndHour) {
  ClimatePoints points;
  // Zones as ZoneClassificationTest pins them.
  AddPoint(points, 25, 0.010f, 1, 8);   // comfort
  AddPoint(points, 25, 0.010f, 1, 8);   // comfort
  AddPoint(points, -5, 0.002f, 1, 3);   // artificial heating
  AddPoint(points, 40, 0.013f, 3, 14);  // air conditioning
  AddPoint(points, 25, 0.010f, 0, 14);  // comfort, of no known month
  AddPoint(points, 25, 0.010f, 3, 0);   // comfort, a mean of no one hour
  AddPoint(points, 25, 0.010f, 13, 25); // a month and an hour that name none
  // A point past the count is in no part.
  points.dryBulb[static_cast<std::size_t>(points.pointCount)] = -5;
  const ZoneAnalysis a = AnalyseZones(points);

  EXPECT_EQ(a.year.points, 7);
  EXPECT_EQ(a.year.zones[Z::Comfort], 5);
  EXPECT_EQ(a.year.zones[Z::ArtificialHeating], 1);
  EXPECT_EQ(a.year.zones[Z::AirConditioning], 1);
  EXPECT_EQ(a.months[0].points, 3);
  EXPECT_EQ(a.months[0].zones[Z::Comfort], 2);
  EXPECT_EQ(a.months[2].points, 2);
  EXPECT_EQ(a.months[2].zones[Z::AirConditioning], 1);
  EXPECT_EQ(a.hours[7].points, 2);
  EXPECT_EQ(a.hours[13].points, 2);  // air conditioning in March, comfort of no month
  EXPECT_EQ(a.monthHours[2][13].points, 1);
  EXPECT_EQ(a.monthHours[2][13].zones[Z::AirConditioning], 1);
  EXPECT_EQ(a.monthHours[0][7].figures[0], 2);  // comfort

  // January: 2 of 3 comfortable, 1 cold.
  EXPECT_EQ(a.months[0].texts[0], "66.6");
  EXPECT_EQ(a.months[0].texts[2], "33.3");
  EXPECT_EQ(a.months[0].texts[Figure(Z::ArtificialHeating)], "33.3");
  // The year is among all seven points, those of no month or hour included.
  EXPECT_EQ(a.year.texts[0], "71.4");
  EXPECT_EQ(a.year.texts[3], "14.2");  // heat
  EXPECT_EQ(a.year.figures[1], 2);     // discomfort: cold and heat

  // A month or an hour without points: nothing counted, 0.0 everywhere.
  for (const ZoneFigures* empty : {&a.months[1], &a.months[11], &a.hours[0], &a.hours[23]}) {
    EXPECT_EQ(empty->points, 0);
    EXPECT_EQ(empty->figures, PercentageCounts{});
    for (const std::string& text : empty->texts) EXPECT_EQ(text, "0.0");
  }
  EXPECT_EQ(a.monthHours[11][23].points, 0);

  ExpectFiguresOfTheirCounts(a.year, "year");
  for (std::size_t m = 0; m < 12; ++m) ExpectFiguresOfTheirCounts(a.months[m], "month " + std::to_string(m + 1));
  for (std::size_t h = 0; h < 24; ++h) ExpectFiguresOfTheirCounts(a.hours[h], "hour " + std::to_string(h + 1));
}

TEST(AnalyseZones, NoPointsGiveZeroEverywhere) {
  const ZoneAnalysis a = AnalyseZones(ClimatePoints{});
  EXPECT_EQ(a.year.points, 0);
  for (const std::string& text : a.year.texts) EXPECT_EQ(text, "0.0");
  for (const ZoneFigures& month : a.months) EXPECT_EQ(month.points, 0);
}

// In every plot mode of a real year, each point has its month, so the months
// add up to the year; each hourly point has its hour, so the hours (and the
// cells of month and hour) add up to the year too, and the monthly means
// (mode 4) are in no hour.
TEST(AnalyseZones, MonthsAndHoursAddUpToTheYearInEveryMode) {
  const struct {
    PlotMode mode;
    std::array<int, 12> months;  // points of each month
    int perHour;                 // points of hours 9 to 18 (mode 2 has no others)
  } cases[] = {
      {PlotMode::AllHours, {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744}, 365},
      {PlotMode::SpecifiedDaysAndHours, {310, 280, 310, 300, 310, 300, 310, 310, 300, 310, 300, 310}, 365},
      {PlotMode::DailyMaxMinForMonths, {0, 0, 62, 60, 62, 60, 62, 0, 0, 0, 0, 0}, -1},
      {PlotMode::MonthlyMeans, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
      {PlotMode::MaxMinOfFixedDays, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, -1},
  };
  for (const char* file : {"SAO_PAULO.TRY", "epw/TUCSON.epw"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(file) + " mode " + std::to_string(static_cast<int>(c.mode)));
      auto climate = std::make_unique<ClimateData>();
      test::FixedPlotParameters source{DayHourWindow{1, 12, 1, 31, 8, 18}, MonthRange{3, 7}};
      ASSERT_EQ(LoadClimate(test::DataFile(file), c.mode, source, *climate).status, LoadStatus::Ok);
      const auto a = std::make_unique<ZoneAnalysis>(AnalyseZones(climate->points));
      ExpectFiguresOfTheirCounts(a->year, "year");
      ZoneCounts months, hours, cells;
      std::array<int, 12> monthPoints{};
      int hourPoints = 0;
      for (std::size_t m = 0; m < 12; ++m) {
        ExpectFiguresOfTheirCounts(a->months[m], "month " + std::to_string(m + 1));
        months = Sum(months, a->months[m].zones);
        monthPoints[m] = a->months[m].points;
        for (std::size_t h = 0; h < 24; ++h) cells = Sum(cells, a->monthHours[m][h].zones);
      }
      for (std::size_t h = 0; h < 24; ++h) {
        hours = Sum(hours, a->hours[h].zones);
        hourPoints += a->hours[h].points;
        if (c.perHour >= 0 && h >= 8 && h < 18) {
          EXPECT_EQ(a->hours[h].points, c.perHour) << "hour " << h + 1;
        }
      }
      EXPECT_EQ(monthPoints, c.months);
      EXPECT_EQ(a->year.points, climate->points.pointCount);
      EXPECT_EQ(months.count, a->year.zones.count);
      if (c.mode == PlotMode::MonthlyMeans) {
        EXPECT_EQ(hourPoints, 0);
      } else {
        EXPECT_EQ(hourPoints, a->year.points);
        EXPECT_EQ(hours.count, a->year.zones.count);
      }
      EXPECT_EQ(cells.count, hours.count);
    }
  }
}

}  // namespace
}  // namespace termalis
