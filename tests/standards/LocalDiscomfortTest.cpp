/*
 * Pins the local discomfort functions to values worked by hand. Percent dissatisfied, category and
 * the outside-range flag are checked separately, since a result can lie out of range and still
 * carry a number and a category. The draught and asymmetry tests walk tables of cases, the floor
 * test searches for a minimum, and the ankle draft test first takes its PMV from
 * ComputeIso7730Pmv.
 */
#include "standards/LocalDiscomfort.h"

#include <gtest/gtest.h>

#include <cmath>

#include "standards/Iso7730.h"

namespace termalis::standards {
namespace {

TEST(DraughtRate, EquationAndItsClamps) {
  const struct {
    const char* name;
    double ta, v, tu, dr;
    LocalCategory category;
    bool outside;
  } cases[] = {
      // 14 × 0.1^0.62 × (0.37 × 0.15 × 40 + 3.14), worked apart from the code.
      {"20 °C, 0.15 m/s, 40 %", 20, 0.15, 40, 18.0008, LocalCategory::B, false},
      {"below 0.05 m/s no draught", 22, 0.03, 40, 0.0, LocalCategory::A, false},
      {"capped at 100 %", 0, 3.0, 60, 100.0, LocalCategory::OutsideC, true},
      {"above 34 °C no draught", 35, 0.3, 40, 0.0, LocalCategory::A, true},
  };
  // Both zero cases depend on a clamp: at 0.03 m/s the base of the power is 0.03 - 0.05, below
  // zero, and at 35 °C the factor 34 - 35 turns negative. Uncapped, the 100 % case would come to
  // about 4600 %.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LocalDiscomfort r = ComputeDraughtRate(c.ta, c.v, c.tu);
    EXPECT_NEAR(r.percentDissatisfied, c.dr, 5e-4);
    EXPECT_EQ(r.category, c.category);
    EXPECT_EQ(r.outsideRange, c.outside);
  }
  // Leaving the turbulence out must give exactly what passing 40 % gives.
  EXPECT_EQ(ComputeDraughtRate(22, 0.1).percentDissatisfied,
            ComputeDraughtRate(22, 0.1, 40).percentDissatisfied);
}

TEST(VerticalDifference, TableA1LimitsLandInTheirCategories) {
  // ISO 7730:2005 Annex A: head-to-ankle differences below 2, 3 and 4 K for
  // A, B and C, and PD below 3, 5 and 10 %.
  EXPECT_EQ(ComputeVerticalDifferencePd(1.99).category, LocalCategory::A);
  EXPECT_EQ(ComputeVerticalDifferencePd(2.99).category, LocalCategory::B);
  EXPECT_EQ(ComputeVerticalDifferencePd(3.99).category, LocalCategory::C);
  EXPECT_EQ(ComputeVerticalDifferencePd(5.0).category, LocalCategory::OutsideC);
  // 8 K itself already counts as outside the range.
  EXPECT_TRUE(ComputeVerticalDifferencePd(8.0).outsideRange);
}

TEST(FloorTemperature, FewestDissatisfiedNearTwentyFourDegrees) {
  double best = 100, at = 0;
  // The exponent of the floor equation is a parabola with its top at 0.118 / (2 × 0.0025) = 23.6
  // °C. Adding 0.1 repeatedly gathers rounding error, so the check on the place allows about one
  // step either way.
  for (double t = 15; t <= 35; t += 0.1) {
    const double pd = ComputeFloorTemperaturePd(t).percentDissatisfied;
    if (pd < best) best = pd, at = t;
  }
  EXPECT_NEAR(at, 23.6, 0.1);
  EXPECT_NEAR(best, 5.5, 0.05);
  EXPECT_EQ(ComputeFloorTemperaturePd(24).category, LocalCategory::A);
  // About 12.6 % at 18 °C: past the 10 % limit that A and B share, under the 15 % of C.
  EXPECT_EQ(ComputeFloorTemperaturePd(18).category, LocalCategory::C);
  EXPECT_EQ(ComputeFloorTemperaturePd(33).category, LocalCategory::OutsideC);
}

// The end of a range counts as outside, and the ranges differ: 23 K is out for a warm ceiling but
// in for a warm wall. The warm wall equation gives about -1.1 at 0 K, hence its clamp to zero.
TEST(RadiantAsymmetry, EachSurfaceItsCurveAndRange) {
  // Each equation worked apart from the code at a point of its curve.
  const struct {
    const char* name;
    RadiantAsymmetry kind;
    double delta, pd;
    bool outside;
  } cases[] = {
      {"warm ceiling, none", RadiantAsymmetry::WarmCeiling, 0, 0.0201, false},
      {"warm ceiling at its range", RadiantAsymmetry::WarmCeiling, 23, 70.67, true},
      {"cool wall 10 K", RadiantAsymmetry::CoolWall, 10, 4.07, false},
      {"cool wall at its range", RadiantAsymmetry::CoolWall, 15, 19.23, true},
      {"cool ceiling 14 K", RadiantAsymmetry::CoolCeiling, 14, 5.069, false},
      {"warm wall, none: not below zero", RadiantAsymmetry::WarmWall, 0, 0.0, false},
      {"warm wall 23 K", RadiantAsymmetry::WarmWall, 23, 3.92, false},
      {"warm wall at its range", RadiantAsymmetry::WarmWall, 35, 9.511, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LocalDiscomfort r = ComputeRadiantAsymmetryPd(c.kind, c.delta);
    // The margin grows with the value, from 0.001 at 0 to about 0.008 at 70.67, to leave room for
    // the rounding of the larger expected figures.
    EXPECT_NEAR(r.percentDissatisfied, c.pd, 0.001 + 1e-4 * c.pd);
    EXPECT_EQ(r.outsideRange, c.outside);
  }
  EXPECT_EQ(ComputeRadiantAsymmetryPd(RadiantAsymmetry::CoolWall, 10).category, LocalCategory::A);
  // 5.069 % just exceeds the 5 % limit shared by A and B, so the result goes straight to C.
  EXPECT_EQ(ComputeRadiantAsymmetryPd(RadiantAsymmetry::CoolCeiling, 14).category, LocalCategory::C);
}

TEST(AnkleDraft, PercentDissatisfiedAndVerdict) {
  // pythermalcomfort's documented example (25 °C, 0.2 m/s, 50 %, 1.2 met,
  // 0.5 clo, 0.3 m/s at the ankles): 18.5 %, acceptable.
  const double pmv = ComputeIso7730Pmv(25, 25, 0.2, 50, 1.2, 0.5).pmv;
  const AnkleDraft peer = ComputeAnkleDraft(0.3, pmv, 0.2);
  EXPECT_NEAR(peer.percentDissatisfied, 18.5, 0.05);
  EXPECT_TRUE(peer.acceptable);
  EXPECT_TRUE(peer.outsideRange);  // 0.2 m/s is already elevated
  // Neutral, 0.3 m/s: 100 / (1 + e^1.665).
  const AnkleDraft neutral = ComputeAnkleDraft(0.3, 0.0, 0.1);
  EXPECT_NEAR(neutral.percentDissatisfied, 15.91, 0.01);
  EXPECT_FALSE(neutral.outsideRange);
  // The exponent is -2.58 + 3.05 × 0.4 + 1.06 × 0.3 = -1.042, about 26 % dissatisfied and over the
  // 20 % limit; a cooler PMV raises the figure.
  EXPECT_FALSE(ComputeAnkleDraft(0.4, -0.3, 0.1).acceptable);
}

}  // namespace
}  // namespace termalis::standards
