#include "psychro/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace termalis {
namespace {

constexpr double P = StandardPressurePa;

TEST(SaturationPressure, MatchesTheReferenceValuesOfTheModel) {
  // Values stated with the model's own equations (two decimals).
  const struct {
    double t, expected, tolerance;
  } cases[] = {
      {-10.0, 259.90, 0.005}, {0.0, 610.80, 0.005},     {20.0, 2336.56, 0.005},
      {50.0, 12335.27, 0.005}, {100.0, 101325.3, 0.05}, {-0.001, 611.10, 0.005},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SaturationPressure(c.t), c.expected, c.tolerance) << "T = " << c.t;
  }
}

TEST(SaturationPressure, AgreesWithTheHandbookWithinTheModelsBand) {
  // ASHRAE Handbook of Fundamentals 2017, ch. 1 table 3 (via psychrolib's tests);
  // the model lies 0.06 % to 0.12 % below the handbook over water.
  const struct {
    double t, handbook, relativeTolerance;
  } cases[] = {
      {-20.0, 103.24, 3e-4}, {-5.0, 401.74, 3e-4}, {5.0, 872.6, 1.5e-3},
      {25.0, 3169.7, 1.5e-3}, {50.0, 12351.3, 1.5e-3},
  };
  for (const auto& c : cases) {
    const double ps = SaturationPressure(c.t);
    EXPECT_NEAR(ps / c.handbook, 1.0, c.relativeTolerance) << "T = " << c.t << " ps = " << ps;
  }
}

TEST(HumidityRatio, WetBulbAndRelativeHumidityFormsAgreeAtSaturation) {
  for (double t = 0.0; t <= 50.0; t += 2.5) {
    SCOPED_TRACE(t);
    const double ws = SaturationHumidityRatio(t, P);
    EXPECT_DOUBLE_EQ(HumidityRatioFromWetBulb(t, t, P), ws);
    EXPECT_NEAR(HumidityRatioFromRelHumidity(t, 100.0, P), ws, 1e-15);
    EXPECT_NEAR(RelHumidityFromHumidityRatio(t, ws, P), 1.0, 1e-12);
    EXPECT_NEAR(RelHumidityFromWetBulb(t, t, P), 100.0, 1e-9);
  }
}

TEST(HumidityRatio, AgreesWithTheHandbook) {
  // psychrolib's test values. The handbook's saturation humidity ratio carries
  // the enhancement factor, which the model leaves out: it lies about 0.5 %
  // lower (5 °C: 0.005398 against 0.005425), the tolerance psychrolib uses too.
  EXPECT_NEAR(SaturationHumidityRatio(5, P) / 0.005425, 1.0, 6e-3);
  EXPECT_NEAR(SaturationHumidityRatio(25, P) / 0.020173, 1.0, 6e-3);
  EXPECT_NEAR(HumidityRatioFromWetBulb(30, 25, 95461) / 0.0192281274241, 1.0, 1.5e-3);
  EXPECT_NEAR(HumidityRatioFromWetBulb(40, 20, P), 0.0065, 1e-4);
}

TEST(VapourPressure, FromRelativeHumidityIgnoresThePressure) {
  EXPECT_EQ(VapourPressureFromRelHumidity(25, 60, 101325), VapourPressureFromRelHumidity(25, 60, 50000));
  EXPECT_NEAR(VapourPressureFromRelHumidity(25, 80, 0) / 2535.76, 1.0, 1.5e-3);
}

TEST(VapourPressure, RoundTripsThroughHumidityRatioAndRelativeHumidity) {
  for (double t : {0.0, 12.5, 25.0, 40.0}) {
    for (double rh : {10.0, 50.0, 90.0}) {
      const double pv = VapourPressureFromRelHumidity(t, rh, P);
      const double w = HumidityRatioFromRelHumidity(t, rh, P);
      EXPECT_NEAR(VapourPressureFromHumidityRatio(w, P), pv, 1e-9 * pv);
      EXPECT_NEAR(RelHumidityFromVapourPressure(pv, t), rh, 1e-9);
      EXPECT_NEAR(RelHumidityFromHumidityRatio(t, w, P), rh / 100.0, 1e-12);
    }
  }
  const double w = HumidityRatioFromWetBulb(30, 22, P);
  EXPECT_NEAR(VapourPressureFromWetBulb(30, 22, P), VapourPressureFromHumidityRatio(w, P), 1e-9);
}

TEST(DewPoint, SearchesDownwardOnAGridOfThreeTenths) {
  EXPECT_NEAR(DewPointFromHumidityRatio(0.010, P, 25.0), 14.2, 1e-9);
  // Saturated air: the first grid point tried is the answer.
  EXPECT_NEAR(DewPointFromHumidityRatio(SaturationHumidityRatio(20, P), P, 20.0), 19.7, 1e-9);
}

TEST(DewPoint, StaysWithinOneGridStepOfTheTrueRootOverTheChart) {
  for (int g = 4; g <= 30; ++g) {
    const double w = g / 1000.0;
    const double tdp = DewPointFromHumidityRatio(w, P, 10.0 + 1.5 * (g - 1));
    const double pv = VapourPressureFromHumidityRatio(w, P);
    // The result's saturation pressure brackets pv within one 0.3 K step.
    EXPECT_LT(SaturationPressure(tdp - 0.3), pv) << "g = " << g;
    EXPECT_GT(SaturationPressure(tdp + 0.3), pv) << "g = " << g;
  }
}

TEST(DewPoint, RefusesInputsOnWhichTheSearchCouldNotEnd) {
  EXPECT_TRUE(std::isnan(DewPointFromHumidityRatio(0.0, P, 20.0)));
  EXPECT_TRUE(std::isnan(DewPointFromHumidityRatio(-0.01, P, 20.0)));
  EXPECT_TRUE(std::isnan(DewPointFromHumidityRatio(std::nan(""), P, 20.0)));
  EXPECT_TRUE(std::isnan(DewPointFromHumidityRatio(0.01, P, std::numeric_limits<double>::infinity())));
  // A start far above the range of the model ends in bounded time.
  EXPECT_TRUE(std::isnan(DewPointFromHumidityRatio(0.01, P, 1e12)));
}

TEST(WetBulb, FromHumidityRatioGivesBackTheWetBulbOfThatRatio) {
  // Over the chart's range, at sea level and at 1000 m (89875 Pa), every wet
  // bulb from 30 K below the dry bulb (or the driest air) up to saturation.
  // The search halves to 1e-6 K; 1e-5 K leaves room for the ratio's rounding.
  // At 0 °C the saturation pressure steps from ice (611.10 Pa just below) to
  // water (610.80 Pa), so a wet bulb of 0 °C has a twin some 0.003 K below it
  // with the same ratio: there the ratio must come back, the wet bulb within 0.005 K.
  for (const double p : {P, 89875.0}) {
    for (double t = -10; t <= 50; t += 5) {
      for (double twb = t - 30; twb <= t + 1e-9; twb += 0.5) {
        const double w = HumidityRatioFromWetBulb(t, twb, p);
        if (w < 0) continue;  // drier than dry air: no such wet bulb
        SCOPED_TRACE(testing::Message() << "p = " << p << ", t = " << t << ", wet bulb = " << twb);
        const double found = WetBulbFromHumidityRatio(t, w, p);
        EXPECT_NEAR(found, twb, std::abs(twb) < 0.01 ? 5e-3 : 1e-5);
        // The ratio grows by under 0.01 kg/kg per K of wet bulb here.
        EXPECT_NEAR(HumidityRatioFromWetBulb(t, found, p), w, 1e-8);
      }
    }
  }
  // psychrolib's test value (ASHRAE Fundamentals 2017, ch. 1): 30 °C, wet bulb
  // 25 °C at 95461 Pa hold 0.0192281274241 kg/kg; the model's ratio lies within
  // 0.15 % of it (HumidityRatio.AgreesWithTheHandbook), some 0.03 K of wet bulb.
  EXPECT_NEAR(WetBulbFromHumidityRatio(30, 0.0192281274241, 95461), 25, 0.05);
}

TEST(WetBulb, IsNoNumberForAirThatCannotBe) {
  const double saturated = SaturationHumidityRatio(20, P);
  EXPECT_NEAR(WetBulbFromHumidityRatio(20, saturated, P), 20, 1e-5);
  EXPECT_TRUE(std::isnan(WetBulbFromHumidityRatio(20, saturated * 1.01, P)));  // above saturation
  EXPECT_TRUE(std::isnan(WetBulbFromHumidityRatio(20, -0.5, P)));
  EXPECT_TRUE(std::isnan(WetBulbFromHumidityRatio(20, std::nan(""), P)));
  EXPECT_TRUE(std::isnan(WetBulbFromHumidityRatio(std::numeric_limits<double>::infinity(), 0.01, P)));
}

TEST(Enthalpy, AgreesWithTheHandbook) {
  // ASHRAE Fundamentals 2017 ch. 1 gives h = 1.006 t + W (2501 + 1.86 t)
  // kJ/kg of dry air: the heat of dry air from 0 °C, and the vapour's latent
  // heat at 0 °C (2501 kJ/kg) with its heat above it.
  const struct {
    const char* source;
    double t, w, h, tolerance;
  } cases[] = {
      // psychrolib's test value, 81316 J/kg, within the 0.03 % it states.
      {"psychrolib, 30 °C and 0.02 kg/kg", 30, 0.02, 81.316, 81.316 * 3e-4},
      {"dry air at 20 °C: 1.006 kJ/(kg K)", 20, 0, 20.12, 1e-12},
      {"dry air at -10 °C: below the 0 °C origin", -10, 0, -10.06, 1e-12},
      {"vapour at 0 °C: latent heat only", 0, 0.01, 25.01, 1e-12},
      // An hour of São Paulo's year, 28 °C and wet bulb 21 °C, as explain shows it.
      {"28 °C and 0.012718 kg/kg: 60.64 to two decimals", 28, 0.012718, 60.64, 0.005},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EnthalpyFromHumidityRatio(c.t, c.w), c.h, c.tolerance) << c.source;
  }
}

TEST(Power, FollowsTheSignRuleOfHalfTheExponent) {
  const struct {
    double x, y, expected;
  } cases[] = {
      {-2, 3, -8}, {-2, 2, 4}, {-2, -1, -0.5}, {0, -1, 0}, {0, 0, 0},
      {2, 0.5, std::sqrt(2.0)}, {-2, 4, 16}, {-2, 2.5, -5.656854249492381}, {-2, -2, 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Power(c.x, c.y), c.expected, 1e-12) << c.x << " ^ " << c.y;
  }
}

}  // namespace
}  // namespace termalis
