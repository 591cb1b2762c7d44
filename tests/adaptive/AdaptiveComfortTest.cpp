#include "adaptive/AdaptiveComfort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace termalis {
namespace {

// Exact to the arithmetic of doubles: every value below is a short sum.
constexpr double Tolerance = 1e-9;

// A year whose day d (1 to 365) holds the temperature dayValue(d) all day.
template <typename F>
HourlyDryBulbs DailyYear(F dayValue) {
  HourlyDryBulbs year;
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    year.dryBulb[static_cast<std::size_t>(h)] = dayValue(h / 24 + 1);
    year.hasValue[static_cast<std::size_t>(h)] = true;
  }
  return year;
}

const AdaptiveOptions Ashrae{AdaptiveModel::Ashrae55, 7, 0};
const AdaptiveOptions En{AdaptiveModel::En16798, 7, 0};

const AdaptiveBand& Band(AdaptiveModel model, std::string_view key) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(model);
  for (int b = 0; b < info.bandCount; ++b) {
    if (info.bands[static_cast<std::size_t>(b)].key == key) return info.bands[static_cast<std::size_t>(b)];
  }
  ADD_FAILURE() << "no band " << key;
  return info.bands[0];
}

// Days 1 to 7 at 10, 12, ..., 22 °C, every other day at 20 °C: day 8's
// means by hand.
TEST(AdaptiveMeans, HandComputedDays) {
  const auto daily = DailyMeans(DailyYear([](int d) { return d <= 7 ? 8.0 + 2 * d : 20.0; }));
  struct Case {
    const char* name;
    AdaptiveOptions options;
    int day;  // 1 to 365
    double mean, comfort;
  };
  const Case cases[] = {
      // (10 + 12 + 14 + 16 + 18 + 20 + 22) / 7 = 112 / 7 = 16; 0.31 * 16 + 17.8 = 22.76
      {"ASHRAE 55, 7 days, day 8", Ashrae, 8, 16.0, 22.76},
      // (22 + 0.8*20 + 0.6*18 + 0.5*16 + 0.4*14 + 0.3*12 + 0.2*10) / 3.8
      //   = (22 + 16 + 10.8 + 8 + 5.6 + 3.6 + 2) / 3.8 = 68 / 3.8 = 17.894736842...;
      // 0.33 * 68 / 3.8 + 18.8 = 24.705263157...
      {"EN 16798-1, day 8", En, 8, 68 / 3.8, 0.33 * 68 / 3.8 + 18.8},
      // Days 1 to 9 before day 10, 10 days back reaching day 365 (20 °C):
      // (20 + 10 + 12 + ... + 22 + 20 + 20) / 10 = (112 + 60) / 10 = 17.2
      {"ASHRAE 55, 10 days, day 10", {AdaptiveModel::Ashrae55, 10, 0}, 10, 17.2, 0.31 * 17.2 + 17.8},
      // Day 1 takes days 359 to 365 of the same year: all 20 °C.
      {"ASHRAE 55, day 1 wraps", Ashrae, 1, 20.0, 24.0},
      // Day 4: days 3, 2, 1 (14, 12, 10) and 365 to 362 (20):
      // (14 + 0.8*12 + 0.6*10 + (0.5 + 0.4 + 0.3 + 0.2) * 20) / 3.8 = (14 + 9.6 + 6 + 28) / 3.8 = 57.6 / 3.8
      {"EN 16798-1, day 4 wraps", En, 4, 57.6 / 3.8, 0.33 * 57.6 / 3.8 + 18.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto means = OutdoorMeans(daily, c.options);
    ASSERT_TRUE(means[static_cast<std::size_t>(c.day - 1)].has_value());
    const double mean = *means[static_cast<std::size_t>(c.day - 1)];
    EXPECT_NEAR(mean, c.mean, Tolerance);
    EXPECT_NEAR(ComfortTemperature(c.options.model, mean), c.comfort, Tolerance);
  }
}

// A day without any hour is left out of the days after it, the others'
// weights keeping their ratios.
TEST(AdaptiveMeans, ADayWithoutValuesIsLeftOut) {
  HourlyDryBulbs year = DailyYear([](int d) { return d <= 7 ? 8.0 + 2 * d : 20.0; });
  for (int h = 6 * 24; h < 7 * 24; ++h) year.hasValue[static_cast<std::size_t>(h)] = false;  // day 7
  const auto daily = DailyMeans(year);
  EXPECT_FALSE(daily[6].has_value());
  // (10 + ... + 20) / 6 = 90 / 6 = 15
  EXPECT_NEAR(*OutdoorMeans(daily, Ashrae)[7], 15.0, Tolerance);
  // (0.8*20 + 0.6*18 + 0.5*16 + 0.4*14 + 0.3*12 + 0.2*10) / 2.8 = 46 / 2.8
  EXPECT_NEAR(*OutdoorMeans(daily, En)[7], 46 / 2.8, Tolerance);
  const AdaptiveResult result = AnalyseAdaptiveComfort(year, Ashrae);
  EXPECT_EQ(result.year.withoutValue, 24);
  EXPECT_EQ(result.year.analysed(), 8760 - 24);
  EXPECT_EQ(result.months[0].withoutValue, 24);
}

TEST(AdaptiveMeans, NoDayWithValuesGivesNoMeanAndNoClassification) {
  HourlyDryBulbs year;  // no hour has a value
  year.hasValue[100] = true;  // one hour of day 5
  year.dryBulb[100] = 25;
  const AdaptiveResult result = AnalyseAdaptiveComfort(year, Ashrae);
  EXPECT_FALSE(result.outdoorMeans[4].has_value());  // day 5: days 4 to 1 and 365 to 363 are empty
  EXPECT_TRUE(result.outdoorMeans[5].has_value());   // day 6 has day 5 before it
  EXPECT_EQ(result.year.withoutMean, 1);
  EXPECT_EQ(result.year.analysed(), 0);
  EXPECT_EQ(VerdictShare(result.year, 0, HourVerdict::Within), 0);
}

// The limits at and beside the ends of each model's range: the limit that
// the standard does not define there is absent, never made up.
TEST(AdaptiveLimits, AtTheEdgesOfTheApplicabilityRanges) {
  struct Case {
    const char* name;
    AdaptiveModel model;
    std::string_view band;
    double mean;
    std::optional<double> lower, upper;
  };
  const double below = std::nextafter(10.0, 0.0);
  const Case cases[] = {
      // 0.31 * 10 + 17.8 = 20.9; ± 3.5 and ± 2.5
      {"ASHRAE 80 % at 10", AdaptiveModel::Ashrae55, "80", 10.0, 17.4, 24.4},
      {"ASHRAE 90 % at 10", AdaptiveModel::Ashrae55, "90", 10.0, 18.4, 23.4},
      {"ASHRAE just below 10", AdaptiveModel::Ashrae55, "80", below, std::nullopt, std::nullopt},
      // 0.31 * 33.5 + 17.8 = 28.185
      {"ASHRAE 80 % at 33.5", AdaptiveModel::Ashrae55, "80", 33.5, 24.685, 31.685},
      {"ASHRAE just above 33.5", AdaptiveModel::Ashrae55, "80", std::nextafter(33.5, 40.0), std::nullopt,
       std::nullopt},
      // θ_rm = 10: no limit (the ranges are open)
      {"EN I at 10", AdaptiveModel::En16798, "I", 10.0, std::nullopt, std::nullopt},
      // 0.33 * 12 + 18.8 = 22.76: the upper limit alone
      {"EN I at 12", AdaptiveModel::En16798, "I", 12.0, std::nullopt, 24.76},
      // 0.33 * 15 + 18.8 = 23.75: still no lower limit at 15
      {"EN III at 15", AdaptiveModel::En16798, "III", 15.0, std::nullopt, 27.75},
      // 0.33 * 20 + 18.8 = 25.4: both
      {"EN I at 20", AdaptiveModel::En16798, "I", 20.0, 22.4, 27.4},
      {"EN II at 20", AdaptiveModel::En16798, "II", 20.0, 21.4, 28.4},
      {"EN III at 20", AdaptiveModel::En16798, "III", 20.0, 20.4, 29.4},
      // 0.33 * 30 + 18.8 = 28.7 would be the comfort temperature; θ_rm = 30 is outside
      {"EN II at 30", AdaptiveModel::En16798, "II", 30.0, std::nullopt, std::nullopt},
      {"EN II just below 30", AdaptiveModel::En16798, "II", std::nextafter(30.0, 0.0), 24.7, 31.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BandLimits limits = LimitsAt(c.model, Band(c.model, c.band), c.mean);
    ASSERT_EQ(limits.lower.has_value(), c.lower.has_value());
    ASSERT_EQ(limits.upper.has_value(), c.upper.has_value());
    if (c.lower) {
      EXPECT_NEAR(*limits.lower, *c.lower, 1e-6);
    }
    if (c.upper) {
      EXPECT_NEAR(*limits.upper, *c.upper, 1e-6);
    }
  }
}

TEST(AdaptiveLimits, HoursAtAndBesideTheLimits) {
  const double tpma = 16;  // t_cmf 22.76: 80 % from 19.26 to 26.26
  const BandLimits a80 = LimitsAt(AdaptiveModel::Ashrae55, Band(AdaptiveModel::Ashrae55, "80"), tpma);
  struct Case {
    const char* name;
    AdaptiveOptions options;
    std::string_view band;
    double mean, operative;
    HourVerdict verdict;
  };
  const Case cases[] = {
      {"at the upper limit", Ashrae, "80", tpma, *a80.upper, HourVerdict::Within},
      {"just above it", Ashrae, "80", tpma, std::nextafter(*a80.upper, 40.0), HourVerdict::TooHot},
      {"at the lower limit", Ashrae, "80", tpma, *a80.lower, HourVerdict::Within},
      {"just below it", Ashrae, "80", tpma, std::nextafter(*a80.lower, 0.0), HourVerdict::TooCold},
      {"outside the range", Ashrae, "80", 9.9, 20, HourVerdict::OutOfRange},
      // 26.26 + 1.2 = 27.46 at 0.6 m/s
      {"27 °C, still air", Ashrae, "80", tpma, 27, HourVerdict::TooHot},
      {"27 °C at 0.6 m/s", {AdaptiveModel::Ashrae55, 7, 0.6}, "80", tpma, 27, HourVerdict::Within},
      {"27.5 °C at 0.6 m/s", {AdaptiveModel::Ashrae55, 7, 0.6}, "80", tpma, 27.5, HourVerdict::TooHot},
      {"27.5 °C at 0.9 m/s (+1.8)", {AdaptiveModel::Ashrae55, 7, 0.9}, "80", tpma, 27.5, HourVerdict::Within},
      {"28.4 °C at 1.2 m/s (+2.2)", {AdaptiveModel::Ashrae55, 7, 1.2}, "80", tpma, 28.4, HourVerdict::Within},
      // t_pma 10: 80 % upper 24.4; raised to 26.6 at 1.2 m/s, only above 25 °C
      {"25 °C at 1.2 m/s is not raised", {AdaptiveModel::Ashrae55, 7, 1.2}, "80", 10, 25, HourVerdict::TooHot},
      {"25.1 °C at 1.2 m/s is", {AdaptiveModel::Ashrae55, 7, 1.2}, "80", 10, 25.1, HourVerdict::Within},
      // θ_rm 12: category I upper 24.76, no lower limit
      {"EN below the upper limit, no lower one", En, "I", 12, 5, HourVerdict::NoLowerLimit},
      {"EN above the upper limit, no lower one", En, "I", 12, 25, HourVerdict::TooHot},
      {"EN at 10", En, "I", 10, 20, HourVerdict::OutOfRange},
      {"EN cold", En, "I", 20, 22, HourVerdict::TooCold},
      {"EN within", En, "I", 20, 25, HourVerdict::Within},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyHour(c.options, Band(c.options.model, c.band), c.mean, c.operative), c.verdict);
  }
}

// Every day the same: every mean is that temperature, and every hour of the
// year falls on the analytical side of each band.
TEST(AdaptiveYear, AConstantYearGivesTheAnalyticalAnswer) {
  struct Case {
    const char* name;
    AdaptiveOptions options;
    double temperature;
    std::vector<HourVerdict> perBand;  // widest first
  };
  const Case cases[] = {
      // t_cmf = 0.31 * 24 + 17.8 = 25.24: 80 % 21.74-28.74, 90 % 22.74-27.74
      {"ASHRAE 24 °C", Ashrae, 24, {HourVerdict::Within, HourVerdict::Within}},
      // t_cmf = 0.31 * 12 + 17.8 = 21.52: 80 % from 18.02, 90 % from 19.02
      {"ASHRAE 12 °C", Ashrae, 12, {HourVerdict::TooCold, HourVerdict::TooCold}},
      // t_cmf = 0.31 * 30 + 17.8 = 27.1: 80 % up to 30.6, 90 % up to 29.6
      {"ASHRAE 30 °C", Ashrae, 30, {HourVerdict::Within, HourVerdict::TooHot}},
      {"ASHRAE 35 °C", Ashrae, 35, {HourVerdict::OutOfRange, HourVerdict::OutOfRange}},
      {"ASHRAE 5 °C", Ashrae, 5, {HourVerdict::OutOfRange, HourVerdict::OutOfRange}},
      // θ_c = 0.33 * 24 + 18.8 = 26.72: I from 23.72, II from 22.72, III from 21.72
      {"EN 24 °C", En, 24, {HourVerdict::Within, HourVerdict::Within, HourVerdict::Within}},
      // θ_c = 0.33 * 12 + 18.8 = 22.76: upper limits only
      {"EN 12 °C", En, 12, {HourVerdict::NoLowerLimit, HourVerdict::NoLowerLimit, HourVerdict::NoLowerLimit}},
      // θ_c = 0.33 * 18 + 18.8 = 24.74: III from 19.74, II from 20.74, I from 21.74
      {"EN 18 °C", En, 18, {HourVerdict::TooCold, HourVerdict::TooCold, HourVerdict::TooCold}},
      {"EN 30 °C", En, 30, {HourVerdict::OutOfRange, HourVerdict::OutOfRange, HourVerdict::OutOfRange}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdaptiveResult result = AnalyseAdaptiveComfort(DailyYear([&](int) { return c.temperature; }), c.options);
    for (const auto& mean : result.outdoorMeans) EXPECT_NEAR(mean.value_or(-999), c.temperature, Tolerance);
    EXPECT_EQ(result.year.analysed(), 8760);
    ASSERT_EQ(static_cast<int>(c.perBand.size()), AdaptiveModelInfoOf(c.options.model).bandCount);
    for (std::size_t b = 0; b < c.perBand.size(); ++b) {
      EXPECT_EQ(result.year.bands[b][c.perBand[b]], 8760) << "band " << b;
      EXPECT_EQ(VerdictShare(result.year, static_cast<int>(b), c.perBand[b]), 100.0);
      EXPECT_EQ(result.months[1].bands[b][c.perBand[b]], 672) << "February, band " << b;
    }
  }
}

TEST(AdaptiveYear, TheMonthsAddUpToTheYear) {
  // A year with a yearly and a daily swing, crossing every range of both models.
  HourlyDryBulbs year;
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    year.dryBulb[static_cast<std::size_t>(h)] =
        20 + 14 * std::sin(2 * M_PI * h / 8760.0) + 6 * std::sin(2 * M_PI * h / 24.0);
    year.hasValue[static_cast<std::size_t>(h)] = h % 97 != 0;
  }
  for (const AdaptiveOptions& options : {Ashrae, En, AdaptiveOptions{AdaptiveModel::Ashrae55, 30, 1.2}}) {
    const AdaptiveResult result = AnalyseAdaptiveComfort(year, options);
    AdaptivePeriod sum;
    for (const AdaptivePeriod& month : result.months) {
      sum.hours += month.hours;
      sum.withoutValue += month.withoutValue;
      sum.withoutMean += month.withoutMean;
      for (int b = 0; b < MaxAdaptiveBands; ++b) {
        EXPECT_EQ(month.bands[static_cast<std::size_t>(b)].total(), b < AdaptiveModelInfoOf(options.model).bandCount
                                                                         ? month.analysed()
                                                                         : 0);
        for (int v = 0; v < HourVerdictCount; ++v) {
          sum.bands[static_cast<std::size_t>(b)].count[static_cast<std::size_t>(v)] +=
              month.bands[static_cast<std::size_t>(b)].count[static_cast<std::size_t>(v)];
        }
      }
    }
    EXPECT_EQ(sum.hours, 8760);
    EXPECT_EQ(result.months[0].hours, 744);
    EXPECT_EQ(sum.withoutValue, result.year.withoutValue);
    EXPECT_EQ(sum.withoutMean, result.year.withoutMean);
    for (int b = 0; b < MaxAdaptiveBands; ++b) {
      EXPECT_EQ(sum.bands[static_cast<std::size_t>(b)].count, result.year.bands[static_cast<std::size_t>(b)].count);
    }
    // This year crosses every verdict the model can give.
    for (int v = 0; v < HourVerdictCount; ++v) {
      if (options.model == AdaptiveModel::Ashrae55 && v == static_cast<int>(HourVerdict::NoLowerLimit)) continue;
      EXPECT_GT(result.year.bands[0].count[static_cast<std::size_t>(v)], 0) << v;
    }
  }
}

TEST(AdaptiveOptions, AirSpeedsOfTheStandardOnly) {
  EXPECT_EQ(AirSpeedRaise(0.0), 0.0);
  EXPECT_EQ(AirSpeedRaise(0.6), 1.2);
  EXPECT_EQ(AirSpeedRaise(0.9), 1.8);
  EXPECT_EQ(AirSpeedRaise(1.2), 2.2);
  EXPECT_FALSE(AirSpeedRaise(0.8).has_value());
}

}  // namespace
}  // namespace termalis
