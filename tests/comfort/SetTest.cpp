#include "comfort/Set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CsvRows.h"
#include "psychro/Psychro.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

constexpr double StillAir = 1e-6;

TEST(ComputeSet, WorkedCases) {
  // Worked cases of the two-node model, to the digits they are quoted with.
  const struct {
    const char* name;
    double ta, tr, var, rh, icl, m;
    double set, percentage;
  } cases[] = {
      {"0.5 clo seated at 25 °C", 25, 25, 0.1, 50, 0.0775, 58, 23.97, 12.3},
      {"lying at 20 °C: activity raised to 0.86 met", 20, 20, 0.15, 50, 0.155, 46, 18.89, 90.2},
      {"light activity at 28 °C, 70 %", 28, 28, 0.5, 70, 0.0465, 93, 25.91, 5.30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SetResult r = ComputeSet(c.ta, c.tr, c.var, c.rh, c.icl, c.m);
    EXPECT_TRUE(r.converged);
    EXPECT_NEAR(r.set, c.set, 5e-3);
    EXPECT_NEAR(PpdFromSet(r.set), c.percentage, 5e-2);
  }
  const SetResult seated = ComputeSet(25, 25, 0.1, 50, 0.0775, 58);
  EXPECT_NEAR(seated.tsk, 33.30, 5e-3);
  EXPECT_NEAR(seated.tcr, 36.64, 5e-3);
}

TEST(ComputeSet, ActivityAtTheThresholdHasNoActivityConvection) {
  // M = 0.85 · 58.2: the activity term is 0, so the search's standard
  // environment has radiation only; the result must still be a number.
  const SetResult r = ComputeSet(25, 25, 0.1, 50, 0.0775, 0.85 * 58.2);
  EXPECT_TRUE(r.converged);
  EXPECT_TRUE(std::isfinite(r.set));
}

TEST(ComputeSet, EndsOnExtremeAndInvalidInputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Heavy clothing in hot still air (the case where the PMV loop cycles) still gives a SET.
  EXPECT_TRUE(ComputeSet(57, 62, StillAir, 50, 4 * 0.155, 165).converged);
  const struct {
    const char* name;
    double ta, tr, var, rh, icl, m;
  } cases[] = {
      {"air temperature NaN", nan, 25, 0.1, 50, 0.0775, 58},
      {"air temperature infinite", inf, 25, 0.1, 50, 0.0775, 58},
      {"radiant temperature infinite", 25, inf, 0.1, 50, 0.0775, 58},
      {"velocity infinite", 25, 25, inf, 50, 0.0775, 58},
      {"velocity negative", 25, 25, -1, 50, 0.0775, 58},
      {"humidity NaN", 25, 25, 0.1, nan, 0.0775, 58},
      {"clothing infinite", 25, 25, 0.1, 50, inf, 58},
      {"rate infinite", 25, 25, 0.1, 50, 0.0775, inf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SetResult r = ComputeSet(c.ta, c.tr, c.var, c.rh, c.icl, c.m);
    EXPECT_FALSE(r.converged);
    EXPECT_LT(r.searchSteps, SetSearchStepLimit);
  }
}

// The same bits, where a value that is not a number may carry either sign:
// which of two such operands the processor passes on follows the order the
// compiler gives them.
::testing::AssertionResult SameBits(const SetResult& expected, const SetResult& actual) {
  const auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
  };
  if (same(expected.set, actual.set) && same(expected.tsk, actual.tsk) &&
      same(expected.tcr, actual.tcr) && same(expected.pwet, actual.pwet) &&
      expected.searchSteps == actual.searchSteps && expected.converged == actual.converged) {
    return ::testing::AssertionSuccess();
  }
  char text[400];
  std::snprintf(text, sizeof text,
                "expected set %.17g tsk %.17g tcr %.17g pwet %.17g steps %d converged %d, "
                "got set %.17g tsk %.17g tcr %.17g pwet %.17g steps %d converged %d",
                expected.set, expected.tsk, expected.tcr, expected.pwet, expected.searchSteps,
                expected.converged, actual.set, actual.tsk, actual.tcr, actual.pwet,
                actual.searchSteps, actual.converged);
  return ::testing::AssertionFailure() << text;
}

void ExpectSameAsOneAtATime(const std::vector<SetInputs>& points) {
  std::vector<SetResult> results(points.size());
  ComputeSetMany(points, results);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SetInputs& p = points[i];
    EXPECT_TRUE(SameBits(ComputeSet(p.ta, p.tr, p.var, p.rh, p.icl, p.m), results[i]))
        << "point " << i << " of " << points.size() << ": " << p.ta << " " << p.tr << " " << p.var
        << " " << p.rh << " " << p.icl << " " << p.m;
  }
}

TEST(ComputeSetMany, GivesTheBitsOfComputeSetOnEveryPoint) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Points that end the search at once, run it to its limit, search far or
  // start below the pole of the pressure formula, each beside ordinary lanes.
  const SetInputs hostile[] = {
      {nan, 25, 0.1, 50, 0.0775, 58},
      {25, 25, 0.1, nan, 0.0775, 58},
      {inf, 25, 0.1, 50, 0.0775, 58},
      {25, -inf, 0.1, 50, 0.0775, 58},
      {25, 25, inf, 50, 0.0775, 58},
      {25, 25, 0.1, 50, inf, 58},
      {25, 25, 0.1, 50, 0.0775, inf},
      {25, 25, 0.1, 50, 0.0775, 1e6},
      {25, 25, 0, 50, 0.0775, 58},
      {25, 25, -1, 50, 0.0775, 58},
      {25, 25, 0.1, 50, 0.0775, 0},
      {-200, -200, 0.1, 50, 0.0775, 58},
      {57, 62, 1e-6, 50, 4 * 0.155, 165},
      {14.6722, 98.7867, 2.55915, 102.261, 0.0862847, 451.086},  // some 11 500 steps
      {206.03130431326696, -82.725418057560915, 2.600089543358691, 53.672206629241295,
       1.9083995386314025, 80.185242337482975},  // never turns within the limit
  };
  std::vector<SetInputs> points;
  std::size_t nextHostile = 0;
  for (double ta = -10; ta <= 50; ta += 5) {
    for (double rh : {0.0, 30.0, 60.0, 100.0}) {
      for (double var : {0.05, 0.2, 1.5}) {
        for (double icl : {0.0, 0.0775, 0.31}) {
          for (double m : {46.0, 58.0, 116.0, 232.0}) {
            points.push_back({ta, ta + 3, var, rh, icl, m});
            if (points.size() % 37 == 0) points.push_back(hostile[nextHostile++ % std::size(hostile)]);
          }
        }
      }
    }
  }
  for (const SetInputs& p : hostile) points.push_back(p);
  // Whole blocks of lanes, a tail and nothing at all, from the same points.
  for (std::size_t n : {0, 1, 2, 7, 8, 9, 15, 17}) {
    SCOPED_TRACE(n);
    ExpectSameAsOneAtATime(std::vector<SetInputs>(points.begin(), points.begin() + n));
  }
  ExpectSameAsOneAtATime(points);
  ExpectSameAsOneAtATime(std::vector<SetInputs>(std::end(points) - std::size(hostile), std::end(points)));

  // The comfort grid's 1 500 cells at 101 kPa, 0.5 clo, 70 W/m².
  std::vector<SetInputs> cells;
  for (int t = 0; t < 50; ++t) {
    for (int row = 0; row < 30; ++row) {
      const double w = 0.0005 + 0.001 * row;
      const double rh = std::min(100.0, 100.0 * RelHumidityFromHumidityRatio(t, w, 101000));
      cells.push_back({double(t), double(t), 0.1, rh, 0.0775, 70});
    }
  }
  ExpectSameAsOneAtATime(cells);
}

TEST(ComputeSetMany, FillsTheShorterOfTheTwoLengths) {
  const std::vector<SetInputs> points(5, SetInputs{25, 25, 0.1, 50, 0.0775, 58});
  const SetResult untouched{-1, -1, -1, -1, -1, false};
  std::vector<SetResult> results(9, untouched);
  ComputeSetMany(points, results);
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(i < points.size() ? ComputeSet(25, 25, 0.1, 50, 0.0775, 58) : untouched,
                         results[i]));
  }
  ComputeSetMany(std::vector<SetInputs>(12, points[0]), std::span<SetResult>(results).first(3));
  EXPECT_TRUE(SameBits(untouched, results[5]));
}

TEST(PpdFromSet, FollowsItsFourPieces) {
  const struct {
    const char* name;
    double set, percentage, tolerance;
  } cases[] = {
      {"25 °C (77 °F)", 25, 4.654, 1e-3},
      {"minimum at 77.6667 °F", (77.6667 - 32) * 5 / 9, 3.48, 5e-3},
      {"10 °C: the cold side turns down again", 10, 26.255, 1e-3},
      {"35 °C: 107.4 held at 100", 35, 100, 0},
      {"join at 72 °F", (72.0 - 32) * 5 / 9, 40.0, 5e-2},
      {"join at 84 °F", (84.0 - 32) * 5 / 9, 28.0, 5e-2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(PpdFromSet(c.set), c.percentage, c.tolerance);
  }
  // The pieces meet within a few hundredths.
  for (double f : {72.0, 77.6667, 84.0}) {
    SCOPED_TRACE(f);
    const double c = (f - 32) * 5 / 9;
    EXPECT_NEAR(PpdFromSet(c - 1e-9), PpdFromSet(c + 1e-9), 0.03);
  }
}

TEST(PpdFromSet, NeverGoesBelowZero) {
  // Regression: the cold-side fit gave -526.5 % for 0 °C air, 0.5 clo and
  // 165 W/m², a SET of -2.14 °C that the calculation accepts (PMV -2.43).
  const SetResult cold = ComputeSet(0, 0, StillAir, 50, 0.0775, 165);
  ASSERT_TRUE(cold.converged);
  EXPECT_NEAR(cold.set, -2.14, 5e-3);
  EXPECT_EQ(PpdFromSet(cold.set), 0.0);
  for (double set = -40; set < 10; set += 0.5) {
    SCOPED_TRACE(set);
    EXPECT_GE(PpdFromSet(set), 0.0);
  }
  EXPECT_TRUE(std::isnan(PpdFromSet(std::nan(""))));
}

TEST(SetValidation, AgreesWithAshrae55AtLightClothingAndOneMet) {
  // The 2017 table's newer formulation agrees with this model only at 1 met
  // with 0.1 to 0.5 clo, within 0.65 K. Inputs: Icl = clo · 0.155, M = met · 58.2.
  const auto rows = test::ReadCsvRows(test::DataFile("reference/set_reference.csv"));
  int checked = 0;
  for (const auto& row : rows) {
    const double met = std::stod(row.at("met"));
    const double clo = std::stod(row.at("clo"));
    if (row.at("source_table").rfind("ASHRAE 55 2017", 0) != 0) continue;
    if (met != 1.0 || clo < 0.1 || clo > 0.5) continue;
    SCOPED_TRACE(row.at("source_table") + " row " + row.at("row"));
    const SetResult r = ComputeSet(std::stod(row.at("ta_C")), std::stod(row.at("tr_C")),
                                   std::stod(row.at("v_m_s")), std::stod(row.at("rh_pct")),
                                   clo * 0.155, met * 58.2);
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.set, std::stod(row.at("set_expected_C")), 0.65);
    ++checked;
  }
  EXPECT_GT(checked, 15) << "reference table not read";
}

}  // namespace
}  // namespace termalis
