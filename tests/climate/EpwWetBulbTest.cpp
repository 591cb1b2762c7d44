// The wet bulb of an EPW hour against the plain bisection it replaced: the
// tenths every climate year is read in must not change.

#include "climate/EpwPsychrometrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

namespace termalis {
namespace {

// The reference: halving [-100 °C, t] to 1e-7 K, as EPW hours were solved
// until Newton's steps took over.
std::optional<double> BisectedWetBulb(double t, double pw, double p) {
  if (!std::isfinite(t) || !std::isfinite(pw) || !std::isfinite(p) || t <= -100.0) return std::nullopt;
  pw = std::min(pw, EpwSaturationPressure(t));
  if (!(p > pw)) return std::nullopt;
  const double v = std::max(pw, 0.0);
  const double w = 0.621945 * v / (p - v);
  double low = -100.0;
  double high = t;
  if (EpwHumidityRatioFromWetBulb(t, high, p) <= w) return t;
  for (int i = 0; i < 200; ++i) {
    const double middle = 0.5 * (low + high);
    if (EpwHumidityRatioFromWetBulb(t, middle, p) > w) {
      high = middle;
    } else {
      low = middle;
    }
    if (high - low < 1e-7) return 0.5 * (low + high);
  }
  return std::nullopt;
}

// An EPW gives temperatures in tenths and pressures in whole pascals; the
// sweeps take their values on the same grid, in tenths of a degree.
struct Sweep {
  const char* name;
  int tLow, tHigh, tStep;  // dry bulb, tenths of °C
  int aboveLow, aboveHigh, aboveStep;  // dew point above the dry bulb (tenths), or relative humidity (%)
  bool relativeHumidity;
};

// Climates from polar to desert, dew points up to 2 K above the dry bulb
// (taken as saturated), relative humidity for rows without a dew point, at
// pressures from 5500 m up to below sea level; and, densely, the air near
// freezing, where the humidity ratio jumps between the forms over ice and
// over water and an hour can have a wet bulb on either side.
const Sweep Sweeps[] = {
    {"every climate", -450, 550, 3, -450, 20, 3, false},
    {"near freezing", -30, 60, 1, -90, 5, 1, false},
    {"relative humidity", -450, 550, 5, 0, 100, 1, true},
};
const double Pressures[] = {50000.0, 61000.0, 75000.0, 88000.0, 92076.0, 101325.0, 110000.0};

TEST(EpwWetBulb, RoundsToTheSameTenthsAsTheBisectionByVapourPressureOrDewPoint) {
  // The wet bulbs agree to the bisection's tolerance (1e-7 K), and their
  // tenths are equal. Off this grid, a wet bulb within that tolerance of a
  // rounding boundary (a dry bulb of 0.45 °C in saturated air, say) may round
  // either way, as the bisection's own tenth then depends on where its
  // halvings stopped; inputs in tenths leave no such case.
  long long cases = 0;
  for (const Sweep& sweep : Sweeps) {
    SCOPED_TRACE(sweep.name);
    for (int tt = sweep.tLow; tt <= sweep.tHigh; tt += sweep.tStep) {
      const double t = tt / 10.0;
      for (int a = sweep.aboveLow; a <= sweep.aboveHigh; a += sweep.aboveStep) {
        const double pw = sweep.relativeHumidity ? a / 100.0 * EpwWaterSaturationPressure(t)
                                                 : EpwWaterSaturationPressure((tt + a) / 10.0);
        for (const double p : Pressures) {
          const auto expected = BisectedWetBulb(t, pw, p);
          const auto actual = EpwWetBulb(t, pw, p);
          ++cases;
          const auto where = [&] {
            std::ostringstream text;
            text << std::setprecision(15) << "t " << t << " " << (sweep.relativeHumidity ? "rh " : "dew point ")
                 << (sweep.relativeHumidity ? a : (tt + a) / 10.0) << " p " << p << ": "
                 << (actual ? *actual : NAN) << " against " << (expected ? *expected : NAN);
            return text.str();
          };
          ASSERT_EQ(actual.has_value(), expected.has_value()) << where();
          if (!expected) continue;
          ASSERT_NEAR(*actual, *expected, 1e-7) << where();
          ASSERT_EQ(TenthsHalfAwayFromZero(*actual), TenthsHalfAwayFromZero(*expected)) << where();
          if (sweep.relativeHumidity) continue;
          // An EPW row gives the dew point itself: its solution starts
          // between the dew point and the dry bulb, and must end the same.
          const auto fromDewPoint = EpwWetBulbFromDewPoint(t, (tt + a) / 10.0, p);
          ASSERT_TRUE(fromDewPoint) << where();
          ASSERT_NEAR(*fromDewPoint, *expected, 1e-7) << where();
          ASSERT_EQ(TenthsHalfAwayFromZero(*fromDewPoint), TenthsHalfAwayFromZero(*expected)) << where();
        }
      }
    }
  }
  EXPECT_GT(cases, 500'000);
}

TEST(EpwWetBulb, KeepsTheBisectionsSideOfFreezingWhereBothHaveAWetBulb) {
  // Air just above freezing whose humidity ratio lies inside the jump at
  // 0 °C: the form over ice gives a wet bulb below 0 °C, the form over water
  // one above; the bisection came to the first (-0.0717 °C, -0.1 in tenths).
  const double t = 1.08, pw = EpwWaterSaturationPressure(-1.51), p = 92000.0;
  const double w = 0.621945 * pw / (p - pw);
  ASSERT_GT(EpwHumidityRatioFromWetBulb(t, -1e-9, p), w);
  ASSERT_LE(EpwHumidityRatioFromWetBulb(t, 0.0, p), w);
  const auto expected = BisectedWetBulb(t, pw, p);
  ASSERT_TRUE(expected);
  EXPECT_NEAR(*expected, -0.0717343, 1e-6);
  const auto actual = EpwWetBulb(t, pw, p);
  ASSERT_TRUE(actual);
  EXPECT_NEAR(*actual, *expected, 1e-7);
}

TEST(EpwWetBulb, RefusesWhatTheBisectionRefused) {
  const struct {
    const char* name;
    double t, pw, p;
  } cases[] = {
      {"dry bulb not a number", std::nan(""), 1000.0, 101325.0},
      {"vapour pressure not finite", 20.0, INFINITY, 101325.0},
      {"pressure below the vapour's", 25.0, 1000.0, 500.0},
      {"dry bulb at the bracket's end", -100.0, 1.0, 101325.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(BisectedWetBulb(c.t, c.pw, c.p));
    EXPECT_FALSE(EpwWetBulb(c.t, c.pw, c.p));
  }
  EXPECT_FALSE(EpwWetBulbFromDewPoint(25.0, std::nan(""), 101325.0));
  EXPECT_FALSE(EpwWetBulbFromDewPoint(25.0, 20.0, 1000.0));
}

}  // namespace
}  // namespace termalis
