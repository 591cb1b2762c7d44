#include "standards/Ashrae55.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

#include "comfort/CsvRows.h"
#include "support/TestFiles.h"

namespace termalis::standards {
namespace {

double Num(const std::map<std::string, std::string>& row, const char* key) { return std::stod(row.at(key)); }

// ASHRAE 55-2017's SET validation table (38 rows, one decimal), as
// data/reference/set_reference.csv carries it with its source. The 2013
// table in the same file belongs to the older code, which gave the
// activity's convection to the standard environment alone: 29.7 °C at 2 met
// and 36.0 at 4 (that form gives 29.71 and 35.92) where 2017 has 25.9 and
// 30.5. It is not checked.
TEST(Ashrae55Set, ReproducesThe2017ValidationTable) {
  const auto rows = test::ReadCsvRows(test::DataFile("reference/set_reference.csv"));
  int checked = 0;
  for (const auto& row : rows) {
    if (row.at("source_table").find("2017") == std::string::npos) continue;
    SCOPED_TRACE("row " + row.at("row"));
    const SetResult r = ComputeAshrae55Set(Num(row, "ta_C"), Num(row, "tr_C"), Num(row, "v_m_s"),
                                           Num(row, "rh_pct"), Num(row, "met"), Num(row, "clo"));
    EXPECT_TRUE(r.converged);
    EXPECT_NEAR(r.set, Num(row, "set_expected_C"), 0.05) << std::setprecision(15) << r.set;
    ++checked;
  }
  EXPECT_EQ(checked, 38);
}

TEST(Ashrae55Set, SeatedRadiatesLessThanStanding) {
  // Radiant-heavy surroundings: a cold room seen by less of a seated body
  // leaves its SET higher.
  const double standing = ComputeAshrae55Set(25, 10, 0.15, 50, 1, 0.5).set;
  const double seated = ComputeAshrae55Set(25, 10, 0.15, 50, 1, 0.5, 0, 101.325, Posture::Sitting).set;
  EXPECT_GT(seated, standing + 0.1);
}

TEST(Ashrae55Inputs, RelativeAirSpeedAndDynamicClothing) {
  const struct {
    double v, clo, met, vr, cloDynamic;
  } cases[] = {
      {0.1, 1.0, 1.0, 0.1, 1.0},
      {0.1, 1.0, 1.2, 0.16, 1.0},  // clothing only above 1.2 met
      {0.1, 1.0, 1.5, 0.25, 0.6 + 0.4 / 1.5},
      {0.5, 0.5, 2.0, 0.8, 0.4},
      {0.2, 0.5, 0.8, 0.2, 0.5},  // no speed added below 1 met
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.met);
    EXPECT_NEAR(Ashrae55RelativeAirSpeed(c.v, c.met), c.vr, 1e-12);
    EXPECT_NEAR(Ashrae55DynamicClothing(c.clo, c.met), c.cloDynamic, 1e-12);
  }
}

TEST(Ashrae55CoolingEffect, MatchesTheSetInStillAir) {
  // At 1 met the activity adds no convection, so the public SET is the one
  // the cooling effect equates: SET(ta − CE, tr − CE, 0.1) = SET(ta, tr, v).
  const struct {
    double ta, tr, v, rh, clo;
  } cases[] = {
      {26, 26, 0.5, 50, 0.5}, {29, 31, 1.2, 60, 0.5}, {24, 24, 0.3, 40, 1.0}, {32, 32, 2.0, 50, 0.3}};
  double last = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ta);
    const CoolingEffect ce = ComputeAshrae55CoolingEffect(c.ta, c.tr, c.v, c.rh, 1.0, c.clo);
    ASSERT_TRUE(ce.applied);
    ASSERT_TRUE(ce.converged);
    EXPECT_GT(ce.ce, 0.0);
    EXPECT_NEAR(ComputeAshrae55Set(c.ta - ce.ce, c.tr - ce.ce, 0.1, c.rh, 1.0, c.clo).set,
                ComputeAshrae55Set(c.ta, c.tr, c.v, c.rh, 1.0, c.clo).set, 0.02);
  }
  for (double v : {0.3, 0.5, 0.8, 1.2}) {
    const double ce = ComputeAshrae55CoolingEffect(26, 26, v, 50, 1.1, 0.5).ce;
    EXPECT_GT(ce, last) << v;
    last = ce;
  }
  // pythermalcomfort's documented example, as a peer's value: 1.68 K.
  EXPECT_NEAR(ComputeAshrae55CoolingEffect(25, 25, 0.3, 50, 1.2, 0.5).ce, 1.68, 0.005);
}

// The bisection the cooling effect used before its secant search: 0 to 40 K
// halved down to 0.0005 K, the midpoint kept.
double BisectedCoolingEffect(double ta, double tr, double v, double rh, double met, double clo) {
  const double target = ComputeAshrae55CoolingEffectSet(ta, tr, v, rh, met, clo).set;
  const auto gap = [&](double ce) {
    return ComputeAshrae55CoolingEffectSet(ta - ce, tr - ce, 0.1, rh, met, clo).set - target;
  };
  double lo = 0.0, hi = 40.0;
  if (gap(lo) <= 0) return 0.0;
  while (hi - lo > 0.0005) {
    const double mid = 0.5 * (lo + hi);
    (gap(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Rooms where the moving air's SET is met once: the same cooling effect as
// the bisection's. Where the still-air body sweats at its wettedness limit,
// the model's hour ends on an oscillation and the SET jumps by tenths of a
// kelvin between neighbouring temperatures, so the SETs meet more than once:
// there the search must end on one of those meetings, not on the bisection's.
TEST(Ashrae55CoolingEffect, AgreesWithTheBisectionOnAGridOfRooms) {
  int regular = 0, points = 0;
  for (double ta : {20.0, 23.0, 26.0, 29.0, 32.0})
    for (double dr : {-2.0, 0.0, 3.0})
      for (double v : {0.3, 0.6, 1.0, 1.6})
        for (double rh : {30.0, 50.0, 70.0})
          for (double met : {1.0, 1.2, 1.6})
            for (double clo : {0.3, 0.6, 1.0}) {
              SCOPED_TRACE(::testing::Message() << ta << " " << ta + dr << " " << v << " " << rh << " " << met
                                                << " " << clo);
              const CoolingEffect ce = ComputeAshrae55CoolingEffect(ta, ta + dr, v, rh, met, clo);
              ASSERT_TRUE(ce.converged);
              const double old = BisectedCoolingEffect(ta, ta + dr, v, rh, met, clo);
              ++points;
              const SetResult atOld = ComputeAshrae55CoolingEffectSet(ta - old, ta + dr - old, 0.1, rh, met, clo);
              if (atOld.wettedness < 0.6) {
                EXPECT_NEAR(ce.ce, old, 0.001);
                ++regular;
                continue;
              }
              const double target = ComputeAshrae55CoolingEffectSet(ta, ta + dr, v, rh, met, clo).set;
              const auto gap = [&](double x) {
                return ComputeAshrae55CoolingEffectSet(ta - x, ta + dr - x, 0.1, rh, met, clo).set - target;
              };
              const bool meets = std::fabs(gap(ce.ce)) < 1e-4 || (gap(ce.ce - 0.0005) > 0) != (gap(ce.ce + 0.0005) > 0);
              EXPECT_TRUE(meets) << ce.ce;
            }
  EXPECT_EQ(points, 1620);
  EXPECT_GT(regular, 1400);
}

TEST(Ashrae55CoolingEffect, ItsSetLeavesOutOnlyTheActivitysConvection) {
  const struct {
    double met;
    bool same;
  } cases[] = {{0.8, true}, {1.0, true}, {1.2, false}, {2.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.met);
    const double withActivity = ComputeAshrae55Set(25, 25, 0.15, 50, c.met, 0.5).set;
    const double without = ComputeAshrae55CoolingEffectSet(25, 25, 0.15, 50, c.met, 0.5).set;
    if (c.same) {
      EXPECT_DOUBLE_EQ(without, withActivity);
    } else {
      // Less convection in the standard environment: a higher SET.
      EXPECT_GT(without, withActivity + 0.1);
    }
  }
}

// Still air is 0.1 m/s: above it, however little, the air cools (the 2023
// edition's code, which pythermalcomfort and the CBE tool follow).
TEST(Ashrae55CoolingEffect, NoneInStillAirAndSomeJustAboveIt) {
  for (double v : {0.0, 0.05, 0.1}) {
    const CoolingEffect ce = ComputeAshrae55CoolingEffect(28, 28, v, 50, 1.0, 0.5);
    EXPECT_FALSE(ce.applied) << v;
    EXPECT_EQ(ce.ce, 0.0) << v;
  }
  double before = 0;
  for (double v : {0.15, 0.2, 0.3}) {
    const CoolingEffect ce = ComputeAshrae55CoolingEffect(28, 28, v, 50, 1.0, 0.5);
    EXPECT_TRUE(ce.applied) << v;
    EXPECT_GT(ce.ce, before) << v;
    before = ce.ce;
  }
}

TEST(Ashrae55Limits, AirSpeedWithoutOccupantControl) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double to, met, clo, limit;
  } cases[] = {
      {22.0, 1.1, 0.5, 0.20}, {23.0, 1.1, 0.5, 0.20}, {24.0, 1.1, 0.5, 50.49 - 4.4047 * 24 + 0.096425 * 576},
      {25.5, 1.1, 0.5, 0.8},  {28.0, 1.1, 0.5, 0.8},  {24.0, 1.3, 0.5, inf},  // active occupants: no limit
      {24.0, 1.1, 0.7, inf},                                                  // warmly dressed: no limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const double limit = Ashrae55UncontrolledAirSpeedLimit(c.to, c.met, c.clo);
    if (std::isinf(c.limit)) {
      EXPECT_EQ(limit, c.limit);
    } else {
      EXPECT_NEAR(limit, c.limit, 1e-9);
    }
  }
  EXPECT_DOUBLE_EQ(Ashrae55OperativeTemperature(20, 30, 0.1), 25.0);
  EXPECT_DOUBLE_EQ(Ashrae55OperativeTemperature(20, 30, 0.4), 24.0);
  EXPECT_DOUBLE_EQ(Ashrae55OperativeTemperature(20, 30, 0.8), 23.0);
}

TEST(Ashrae55Assessment, Verdicts) {
  const struct {
    const char* name;
    double ta, tr, v, rh, met, clo;
    bool control, elevated, compliant;
  } cases[] = {
      {"still air, neutral", 24, 24, 0.05, 50, 1.1, 0.6, true, false, true},
      {"still air, warm", 28, 28, 0.05, 50, 1.1, 0.5, true, false, false},
      // 0.15 m/s at 1.1 met is 0.18 m/s relative to the body: above still
      // air, and past the SET's floor of convection, it cools a little.
      {"0.15 m/s and the body's own movement", 24, 24, 0.15, 50, 1.1, 0.6, true, true, true},
      {"a fan makes the warm room comfortable", 28, 28, 0.8, 50, 1.1, 0.5, true, true, true},
      {"at the limit without control", 28, 28, 0.8, 50, 1.1, 0.5, false, true, true},
      {"above the limit without control", 28, 28, 0.9, 50, 1.1, 0.5, false, true, false},
      {"the same speed with control", 28, 28, 0.9, 50, 1.1, 0.5, true, true, true},
      {"elevated speed too cool", 24, 24, 0.3, 50, 1.1, 0.5, true, true, false},
      {"below 1 met is outside the method", 24, 24, 0.1, 50, 0.9, 0.6, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ashrae55Assessment a = AssessAshrae55(c.ta, c.tr, c.v, c.rh, c.met, c.clo, c.control);
    EXPECT_EQ(a.elevatedAirSpeed, c.elevated);
    EXPECT_EQ(a.compliant, c.compliant) << std::setprecision(15) << a.pmv;
    EXPECT_EQ(a.coolingEffect > 0, c.elevated);
    EXPECT_TRUE(std::isfinite(a.pmv));
  }
  EXPECT_TRUE(std::isnan(AssessAshrae55(24, 24, 0.1, 50, 0.9, 0.6, true, true).pmv));
}

}  // namespace
}  // namespace termalis::standards
