// The real EPW files of data/epw against their fixed-column conversions.

#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimateCheck.h"
#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

namespace termalis {
namespace {

using test::DataFile;

// One sample EPW, the fixed-column file converted from it, and the place its header must give.
// Both paths are relative to the folder that DataFile looks in.
struct RealClimate {
  const char* epw;
  const char* converted;
  // From the LOCATION line (data/README.md).
  const char* placeName;
  // Compared for exact equality, so they must be written with the same decimals as in the EPW
  // header.
  double latitude, longitude, elevationM;
};

const RealClimate RealClimates[] = {
    {"epw/SAO_PAULO.epw", "SAO_PAULO.TRY", "Sao.Paulo-Congonhas.AP, SP, BRA", -23.627, -46.655, 801.9},
    {"epw/MANAUS.epw", "MANAUS.TRY", "Manaus-Gomes.Intl.AP, AM, BRA", -3.039, -60.05, 80.5},
    {"epw/TUCSON.epw", "TUCSON.TRY", "Davis Monthan Afb, AZ, USA", 32.17, -110.88, 809.0},
};

// The order does not matter to the tests: each mode is loaded afresh into a ClimateData of its
// own.
const PlotMode AllModes[] = {PlotMode::AllHours, PlotMode::SpecifiedDaysAndHours,
                             PlotMode::DailyMaxMinForMonths, PlotMode::MonthlyMeans,
                             PlotMode::MaxMinOfFixedDays};

// Loads one file in one mode. The result comes back through `result`, so that the calling test can
// assert on the status and stop there; an ASSERT cannot be used in a function that returns a
// value.
std::unique_ptr<ClimateData> Load(const std::string& path, PlotMode mode, LoadResult& result) {
  auto climate = std::make_unique<ClimateData>();
  // Hours 8 to 18 of every day and all twelve months, so the modes that take a window or a month
  // range still draw on the whole year.
  test::FixedPlotParameters source{DayHourWindow{1, 12, 1, 31, 8, 18}, MonthRange{1, 12}};
  result = LoadClimate(path, mode, source, *climate);
  return climate;
}

TEST(EpwRealFiles, GiveTheSamePercentagesAsTheirConversionsInEveryZone) {
  for (const RealClimate& c : RealClimates) {
    for (const PlotMode mode : AllModes) {
      SCOPED_TRACE(std::string(c.epw) + " mode " + std::to_string(static_cast<int>(mode)));
      LoadResult epwLoad, fixedLoad;
      const auto epw = Load(DataFile(c.epw), mode, epwLoad);
      const auto fixed = Load(DataFile(c.converted), mode, fixedLoad);
      // Both loads must succeed first: two failed loads could agree on having no points.
      ASSERT_EQ(epwLoad.status, LoadStatus::Ok) << epwLoad.message;
      ASSERT_EQ(fixedLoad.status, LoadStatus::Ok) << fixedLoad.message;
      EXPECT_EQ(epwLoad.kind, ClimateFileKind::Epw);
      EXPECT_EQ(fixedLoad.kind, ClimateFileKind::FixedColumn);
      EXPECT_EQ(epw->monthlyMeansPlotted, fixed->monthlyMeansPlotted);
      // Percentages are shares of the points, so a differing number of points is caught here
      // before it can hide in the rounding.
      ASSERT_EQ(epw->points.pointCount, fixed->points.pointCount);
      const ZonePercentages a = AnalyseZones(epw->points).year.percent;
      const ZonePercentages b = AnalyseZones(fixed->points).year.percent;
      for (int k = 0; k < PercentageCount; ++k) {
        // Allows a tenth of a percentage point; the next test asks for equal points, bit for bit.
        EXPECT_NEAR(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)], 0.1)
            << PercentageEntries()[static_cast<std::size_t>(k)].key << std::setprecision(15);
      }
    }
  }
}

TEST(EpwRealFiles, GiveTheSamePointsAsTheirConversions) {
  // The wet bulb is computed as the converter did and held in tenths, so
  // every point is the same to the last bit, month included; none of these
  // three climates has an hour below -9.9 °C, where a conversion clamps.
  for (const RealClimate& c : RealClimates) {
    for (const PlotMode mode : AllModes) {
      SCOPED_TRACE(std::string(c.epw) + " mode " + std::to_string(static_cast<int>(mode)));
      LoadResult epwLoad, fixedLoad;
      const auto epw = Load(DataFile(c.epw), mode, epwLoad);
      const auto fixed = Load(DataFile(c.converted), mode, fixedLoad);
      // Must be an ASSERT: the loop indexes both sets of points by the count of the first.
      ASSERT_EQ(epw->points.pointCount, fixed->points.pointCount);
      for (int i = 0; i < epw->points.pointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Stops at the first point that differs, which keeps one systematic difference from
        // printing thousands of failures.
        ASSERT_EQ(epw->points.dryBulb[k], fixed->points.dryBulb[k]) << "point " << i << std::setprecision(15);
        ASSERT_EQ(epw->points.humidityRatio[k], fixed->points.humidityRatio[k])
            << "point " << i << std::setprecision(15);
        ASSERT_EQ(epw->points.month[k], fixed->points.month[k]) << "point " << i;
      }
    }
  }
}

// Used only for the message of a failed check, where it shows what the health found.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(EpwRealFiles, AreHealthyAndNameTheirPlace) {
  for (const RealClimate& c : RealClimates) {
    SCOPED_TRACE(c.epw);
    const ClimateCheck epw = CheckClimateYear(ReadClimateYear(DataFile(c.epw)));
    EXPECT_EQ(epw.status, LoadStatus::Ok);
    EXPECT_EQ(epw.kind, ClimateFileKind::Epw);
    EXPECT_TRUE(epw.health.clean()) << Joined(SummariseClimateHealth(epw.health, epw.kind));
    // 8 header lines and 8760 rows.
    EXPECT_EQ(epw.health.lines, 8768);
    EXPECT_EQ(epw.health.leapDayRowsDropped, 0);
    // City, state and country joined by a comma and a blank; the dots within the city's name are
    // kept.
    EXPECT_EQ(epw.location.placeName(), c.placeName);
    EXPECT_EQ(epw.location.latitude, c.latitude);
    EXPECT_EQ(epw.location.longitude, c.longitude);
    EXPECT_EQ(epw.location.elevationM, c.elevationM);

    const ClimateCheck fixed = CheckClimateYear(ReadClimateYear(DataFile(c.converted)));
    EXPECT_EQ(fixed.kind, ClimateFileKind::FixedColumn);
    // The conversion must be as healthy as its source, or the comparisons above would be between
    // damaged years.
    EXPECT_TRUE(fixed.health.clean());
    EXPECT_EQ(fixed.health.lines, 8760);
  }
}

}  // namespace
}  // namespace termalis
