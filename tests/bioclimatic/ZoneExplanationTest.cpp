// The classifier's record of its tests: over every hour of three real
// years (data/), the path it records ends in the zone ClassifyPoint gives,
// each test's outcome is the comparison of the numbers it records, and the
// path stops at its last test.

#include "bioclimatic/ZoneClassification.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace termalis {
namespace {

bool Holds(const ClassifierTest& t) {
  switch (t.comparison) {
    case ClassifierComparison::Less: return t.value < t.bound;
    case ClassifierComparison::LessOrEqual: return t.value <= t.bound;
    case ClassifierComparison::Greater: return t.value > t.bound;
    case ClassifierComparison::GreaterOrEqual: return t.value >= t.bound;
  }
  return false;
}

TEST(ZoneExplanation, RecordedPathGivesTheClassifiedZoneForEveryHourOfThreeYears) {
  for (const char* file : {"SAO_PAULO.TRY", "MANAUS.TRY", "epw/TUCSON.epw"}) {
    SCOPED_TRACE(file);
    auto climate = std::make_unique<ClimateData>();
    test::FixedPlotParameters source{DayHourWindow{1, 12, 1, 31, 8, 18}, MonthRange{1, 12}};
    const LoadResult load = LoadClimate(test::DataFile(file), PlotMode::AllHours, source, *climate);
    ASSERT_EQ(load.status, LoadStatus::Ok) << load.message;
    ASSERT_GT(climate->points.pointCount, 8000);
    std::vector<ClassifierTest> tests;
    for (int i = 0; i < climate->points.pointCount; ++i) {
      const double t = climate->points.dryBulb[static_cast<std::size_t>(i)];
      const double w = climate->points.humidityRatio[static_cast<std::size_t>(i)];
      const BioclimaticZone explained = ClassifyPoint(t, w, tests);
      ASSERT_EQ(explained, ClassifyPoint(t, w)) << "point " << i;
      ASSERT_FALSE(tests.empty());
      for (const ClassifierTest& test : tests) ASSERT_EQ(test.outcome, Holds(test)) << "point " << i;
      // The dry bulb is tested first, against the first limit, 10.5 °C.
      EXPECT_EQ(tests.front().quantity, ClassifierQuantity::DryBulb);
      EXPECT_DOUBLE_EQ(tests.front().value, t);
    }
  }
}

// Hand-checked points against the rules page: t 25 °C, w 0.010 kg/kg (RH
// 50 % from the chart) is Comfort after t<10.5 no, t<14 no, t<18 no,
// t<20 no, t<29 yes, w<0.004 no, RH<=0.8 yes, w<0.017 yes, w<L2(25)=0.02150 yes.
TEST(ZoneExplanation, HandCheckedPaths) {
  struct Case {
    const char* name;
    double t, w;
    BioclimaticZone zone;
    std::vector<bool> outcomes;
  };
  const Case cases[] = {
      {"cold", 5, 0.004, BioclimaticZone::ArtificialHeating, {true}},
      {"comfort", 25, 0.010, BioclimaticZone::Comfort, {false, false, false, false, true, false, true, true, true}},
      {"hot dry, t 40: w >= L3(40) = 0.01224 fails", 40, 0.003, BioclimaticZone::EvaporativeCooling,
       {false, false, false, false, false, false, false, true, false}},
  };
  std::vector<ClassifierTest> tests;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyPoint(c.t, c.w, tests), c.zone);
    std::vector<bool> outcomes;
    for (const ClassifierTest& test : tests) outcomes.push_back(test.outcome);
    EXPECT_EQ(outcomes, c.outcomes);
  }
}

}  // namespace
}  // namespace termalis
