/*
 * Tests the PMV model against worked cases, its own limits and published reference tables. The
 * model comes in three forms: six values at once, a person and a surface prepared beforehand, and
 * many points in one call. The six-value form is the yardstick, and the other two must repeat its
 * results, pass counts and convergence flags. Infinite, NaN and cycling inputs are included
 * because the surface temperature is found by iteration and may not settle.
 */
#include "comfort/Pmv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "CsvRows.h"
#include "psychro/Psychro.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// The same value that the comfort calculation puts in place of an empty velocity.
constexpr double StillAir = 1e-6;

TEST(ComputePmv, WorkedCases) {
  // Worked cases of the model, to the digits they are quoted with.
  const struct {
    const char* name;
    // Temperatures are in °C, vapour pressure in Pa, insulation in m²·K/W (0.0775 is 0.5 clo) and
    // the rate in W/m².
    double ta, tr, var, pa, icl, m;
    double pmv, ppd, tcl, hc, fcl;
    int passes;
  } cases[] = {
      {"0.5 clo seated at 25 °C", 25, 25, 0.1, 1500, 0.0775, 58, -0.440, 9.04, 30.37, 3.826, 1.1, 3},
      {"1 clo office at 22 °C", 22, 22, 0.1, 1300, 0.155, 70, 0.076, 5.12, 26.89, 3.826, 1.15, 3},
      {"lying at 20 °C: sweating term negative", 20, 20, 0.15, 1200, 0.155, 46, -1.993, 76.4, 25.63,
       4.686, 1.15, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PmvResult r = ComputePmv(c.ta, c.tr, c.var, c.pa, c.icl, c.m);
    EXPECT_TRUE(r.converged);
    // The exact number of passes is pinned, so a changed starting value or stopping rule is
    // noticed even if the vote stays within its tolerance.
    EXPECT_EQ(r.passes, c.passes);
    EXPECT_NEAR(r.pmv, c.pmv, 5e-4);
    EXPECT_NEAR(ComputePpd(r.pmv), c.ppd, 5e-2);
    EXPECT_NEAR(r.tcl, c.tcl, 5e-3);
    EXPECT_NEAR(r.hc, c.hc, 5e-4);
    // The quoted factors are rounded: 1 + 1.29 · 0.0775 = 1.099975 is given as 1.1, which is why
    // the tolerance is 1e-4.
    EXPECT_NEAR(r.fcl, c.fcl, 1e-4);
  }
}

TEST(ComputePmv, ClothingAreaFactorSwitchesAboveTheBoundary) {
  EXPECT_DOUBLE_EQ(ComputePmv(25, 25, 0.1, 1500, 0.078, 58).fcl, 1.0 + 1.29 * 0.078);
  EXPECT_DOUBLE_EQ(ComputePmv(25, 25, 0.1, 1500, 0.0781, 58).fcl, 1.05 + 0.645 * 0.0781);
  EXPECT_DOUBLE_EQ(ComputePmv(25, 25, 0.1, 1500, 0.0, 58).fcl, 1.0);
}

TEST(ComputePmv, InStillAirNaturalConvectionGoverns) {
  // The forced-convection coefficient of 10⁻⁶ m/s (0.0121) never wins.
  const PmvResult still = ComputePmv(25, 25, StillAir, 1500, 0.0775, 58);
  const PmvResult none = ComputePmv(25, 25, 0.0, 1500, 0.0775, 58);
  EXPECT_TRUE(still.converged);
  EXPECT_EQ(still.pmv, none.pmv);
  EXPECT_EQ(still.hc, none.hc);
  EXPECT_GT(still.hc, 1.0);
}

TEST(ComputePmv, SettlesOverTheOrdinaryRange) {
  // Up to 3 clo from -20 to 60 °C the surface temperature settles well within 15 passes.
  for (double t = -20; t <= 60; t += 5) {
    for (double clo : {0.0, 0.5, 1.0, 2.0, 3.0}) {
      for (double var : {StillAir, 0.2, 1.0}) {
        for (double m : {46.0, 70.0, 116.0, 200.0}) {
          const PmvResult r = ComputePmv(t, t, var, 1000, clo * 0.155, m);
          // The assertion ends the test at the first combination that does not settle, and the
          // streamed values say which of the 1020 it was.
          ASSERT_TRUE(r.converged) << "t " << t << " clo " << clo << " var " << var << " m " << m;
          EXPECT_LE(r.passes, 15) << "t " << t << " clo " << clo << " var " << var << " m " << m;
        }
      }
    }
  }
}

// The loop stops at PmvPassLimit and returns the values of its last pass, so a caller must check
// converged before using the vote.
TEST(ComputePmv, ACyclingSurfaceTemperatureIsReportedAsNotConverged) {
  // Heavy clothing in still air whose surface comes to lie at the air
  // temperature: the loop swings without settling.
  const PmvResult r = ComputePmv(57, 62, StillAir, 1500, 4 * 0.155, 165);
  EXPECT_FALSE(r.converged);
  EXPECT_EQ(r.passes, PmvPassLimit);
}

// Such inputs must stop before the pass limit and be flagged as not converged, so they do not cost
// a full run of the loop. A velocity of -1 is an ordinary finite number but ends the same way.
TEST(ComputePmv, InputsThatAreNotNumbersEndAtOnce) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double ta, tr, var, pa, icl, m;
  } cases[] = {
      {"air temperature NaN", nan, 25, 0.1, 1500, 0.0775, 58},
      {"air temperature infinite", inf, 25, 0.1, 1500, 0.0775, 58},
      {"radiant temperature infinite", 25, inf, 0.1, 1500, 0.0775, 58},
      {"velocity infinite", 25, 25, inf, 1500, 0.0775, 58},
      {"velocity negative", 25, 25, -1, 1500, 0.0775, 58},
      {"clothing infinite", 25, 25, 0.1, 1500, inf, 58},
      {"rate NaN", 25, 25, 0.1, 1500, 0.0775, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PmvResult r = ComputePmv(c.ta, c.tr, c.var, c.pa, c.icl, c.m);
    EXPECT_FALSE(r.converged);
    EXPECT_LT(r.passes, PmvPassLimit);
  }
}

TEST(ComputePmv, OnePersonAndOneSurfaceServeEveryVapourPressure) {
  // The comfort grid takes the person once and the surface once a column:
  // each vote must keep the bits of the six-value form.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Comparing bytes tells 0.0 from -0.0 and accepts a NaN that has the same bits, where == would
  // do neither.
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (double var : {0.0, 0.1, 1.5, inf}) {
    for (double icl : {0.0, 0.078, 0.155, 0.3875, nan}) {
      for (double m : {40.0, 58.15, 116.0, 200.0}) {
        // The person depends on velocity, clothing and rate, the surface also on the two
        // temperatures. Vapour pressure enters only with the vote, so each is built one loop level
        // outside the values it does not depend on and then reused.
        const PmvPerson person = MakePmvPerson(var, icl, m);
        for (double t : {-10.0, 0.0, 22.0, 35.0, 49.0, inf}) {
          const PmvSurface surface = ComputePmvSurface(person, t, t + 2);
          for (double pa : {0.0, 800.0, 2500.0, 4700.0, nan}) {
            const PmvResult expected = ComputePmv(t, t + 2, var, pa, icl, m);
            const PmvResult r = ComputePmv(person, surface, pa);
            ASSERT_TRUE(same(r.pmv, expected.pmv) && same(r.tcl, expected.tcl) &&
                        same(r.hc, expected.hc) && same(r.fcl, expected.fcl) &&
                        r.passes == expected.passes && r.converged == expected.converged)
                << "var " << var << " icl " << icl << " m " << m << " t " << t << " pa " << pa
                << ": " << std::setprecision(17) << r.pmv << " against " << expected.pmv;
          }
        }
      }
    }
  }
}

TEST(ComputePmvMany, GivesTheBitsOfComputePmvOnEveryPoint) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Points whose loop ends at once, runs to its limit or starts from values
  // out of any range, each beside ordinary lanes.
  const PmvInputs hostile[] = {
      {nan, 25, 0.1, 1500, 0.0775, 58},    {25, nan, 0.1, 1500, 0.0775, 58},
      {inf, 25, 0.1, 1500, 0.0775, 58},    {25, -inf, 0.1, 1500, 0.0775, 58},
      {25, 25, inf, 1500, 0.0775, 58},     {25, 25, nan, 1500, 0.0775, 58},
      {25, 25, 0, 1500, 0.0775, 58},       {25, 25, -1, 1500, 0.0775, 58},
      {25, 25, 0.1, nan, 0.0775, 58},      {25, 25, 0.1, -inf, 0.0775, 58},
      {25, 25, 0.1, 1500, inf, 58},        {25, 25, 0.1, 1500, -0.155, 58},
      {25, 25, 0.1, 1500, 0.0775, nan},    {25, 25, 0.1, 1500, 0.0775, 1e6},
      {25, 25, 0.1, 1500, 0.0775, -inf},   {-273, -273, 0.1, 0, 0.0775, 58},
      {57, 62, StillAir, 1500, 4 * 0.155, 165},  // swings to the limit
  };
  std::vector<PmvInputs> points;
  std::size_t nextHostile = 0;
  for (double ta = -20; ta <= 60; ta += 5) {
    for (double var : {0.0, StillAir, 0.2, 1.5}) {
      for (double icl : {0.0, 0.078, 0.0781, 0.155, 0.465}) {
        for (double m : {46.0, 58.15, 116.0, 232.0}) {
          // Runs of one person, as a batch of climates has them, and changes.
          for (double pa : {0.0, 1500.0, 4000.0}) points.push_back({ta, ta + 3, var, pa, icl, m});
          // Goes through the hostile points in turn and scatters them among the ordinary ones. The
          // irregular spacing puts them in different places within a block, so a lane that ends
          // early or runs to the limit is tried beside different neighbours.
          if (points.size() % 37 < 3) points.push_back(hostile[nextHostile++ % std::size(hostile)]);
        }
      }
    }
  }
  // Appended as one piece, so that the last call of this test can pick out exactly this list.
  for (const PmvInputs& p : hostile) points.push_back(p);
  // The same bits, where a value that is not a number may carry either sign:
  // which of two such operands the processor passes on follows the order the
  // compiler gives them.
  const auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
  };
  // Computes the chosen points in one call and compares each result with its own ComputePmv call.
  // It uses EXPECT, so all differing points are reported with their inputs.
  const auto expectOneAtATime = [&](std::span<const PmvInputs> chosen) {
    std::vector<PmvResult> results(chosen.size());
    ComputePmvMany(chosen, results);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      const PmvInputs& p = chosen[i];
      const PmvResult e = ComputePmv(p.ta, p.tr, p.var, p.pa, p.icl, p.m);
      const PmvResult& r = results[i];
      EXPECT_TRUE(same(r.pmv, e.pmv) && same(r.tcl, e.tcl) && same(r.hc, e.hc) && same(r.fcl, e.fcl) &&
                  r.passes == e.passes && r.converged == e.converged)
          << "point " << i << " of " << chosen.size() << ": " << p.ta << " " << p.tr << " " << p.var << " "
          << p.pa << " " << p.icl << " " << p.m << std::setprecision(17) << ": pmv " << r.pmv << " against "
          << e.pmv << ", tcl " << r.tcl << " against " << e.tcl << ", passes " << r.passes << " against "
          << e.passes;
    }
  };
  // Whole blocks of lanes, tails and nothing at all, from the same points.
  for (std::size_t n : {0, 1, 3, 4, 5, 7, 8, 9, 17}) {
    SCOPED_TRACE(n);
    expectOneAtATime(std::span(points).first(n));
  }
  expectOneAtATime(points);
  // Here no ordinary point stands beside the hostile ones, so a block may consist entirely of
  // lanes that fail.
  expectOneAtATime(std::span(points).last(std::size(hostile)));
}

// Inputs and results may differ in length, and nothing past the shorter one may be written. Five
// inputs into nine results leave index 5 at its marker of -1. Twelve inputs into a span of three
// then replace index 2, while index 3 keeps the value of the first call.
TEST(ComputePmvMany, FillsTheShorterOfTheTwoLengths) {
  const PmvResult untouched{-1, -1, -1, -1, -1, false};
  std::vector<PmvResult> results(9, untouched);
  ComputePmvMany(std::vector<PmvInputs>(5, PmvInputs{25, 25, 0.1, 1500, 0.0775, 58}), results);
  EXPECT_EQ(results[4].pmv, ComputePmv(25, 25, 0.1, 1500, 0.0775, 58).pmv);
  EXPECT_EQ(results[5].pmv, untouched.pmv);
  ComputePmvMany(std::vector<PmvInputs>(12, PmvInputs{22, 22, 0.1, 1300, 0.155, 70}),
                 std::span(results).first(3));
  EXPECT_EQ(results[2].pmv, ComputePmv(22, 22, 0.1, 1300, 0.155, 70).pmv);
  EXPECT_EQ(results[3].pmv, ComputePmv(25, 25, 0.1, 1500, 0.0775, 58).pmv);
}

// Even a neutral vote leaves 5 % dissatisfied, and the share grows with the distance from 0 in
// either direction.
TEST(ComputePpd, IsFiveAtNeutralAndSymmetric) {
  EXPECT_DOUBLE_EQ(ComputePpd(0.0), 5.0);
  for (double pmv : {0.3, 1.0, 2.0, 3.0}) {
    SCOPED_TRACE(pmv);
    EXPECT_DOUBLE_EQ(ComputePpd(pmv), ComputePpd(-pmv));
    EXPECT_GT(ComputePpd(pmv), ComputePpd(pmv - 0.1));
  }
  EXPECT_NEAR(ComputePpd(3.0), 99.1, 0.05);
}

// Reference inputs: Icl = clo · 0.155, M = met · 58.15, pa = ps(ta) · RH/100.
PmvResult ReferencePmv(double ta, double tr, double var, double rhPct, double met, double clo) {
  return ComputePmv(ta, tr, var == 0 ? StillAir : var, SaturationPressure(ta) * rhPct / 100.0,
                    clo * 0.155, met * 58.15);
}

TEST(PmvValidation, AgreesWithIso7730TableD1) {
  const auto rows = test::ReadCsvRows(test::DataFile("reference/pmv_ppd_reference.csv"));
  int checked = 0;
  for (const auto& row : rows) {
    // Searching backwards from position 0 can only match at the start, so this keeps the rows
    // whose source begins with that text and skips the others.
    if (row.at("source_table").rfind("ISO 7730:2005 Table D.1", 0) != 0) continue;
    SCOPED_TRACE("Table D.1 row " + row.at("row"));
    // A missing column makes at() throw and a text that is no number makes stod throw, so a
    // damaged table fails the test instead of being passed over.
    const PmvResult r = ReferencePmv(std::stod(row.at("ta_C")), std::stod(row.at("tr_C")),
                                     std::stod(row.at("vr_m_s")), std::stod(row.at("rh_pct")),
                                     std::stod(row.at("met")), std::stod(row.at("clo")));
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.pmv, std::stod(row.at("pmv_expected")), 0.02);
    EXPECT_NEAR(ComputePpd(r.pmv), std::stod(row.at("ppd_expected_pct")), 1.0);
    ++checked;
  }
  // ReadCsvRows returns no rows when the file can't be opened, and the loop would then pass
  // without comparing anything. The count rules that out.
  EXPECT_EQ(checked, 13) << "reference table not read";
}

TEST(PmvValidation, AgreesWithIso7730AnnexE) {
  // At 0.8 met the table's code sets the sweating term to zero below
  // 58.15 W/m², this model keeps it: compare there with that offset.
  const auto rows = test::ReadCsvRows(test::DataFile("reference/iso7730_annexE_pmv.csv"));
  // Guards against an unread or shortened table, as the count does in the test above.
  ASSERT_GT(rows.size(), 2900u);
  for (const auto& row : rows) {
    const double top = std::stod(row.at("top_C"));
    const double met = std::stod(row.at("met"));
    // The table gives one operative temperature, used here for both air and radiant temperature.
    const PmvResult r = ReferencePmv(top, top, std::stod(row.at("vel_m_s")),
                                     std::stod(row.at("rh_pct")), met, std::stod(row.at("clo")));
    const double m = met * 58.15;
    // At 0.8 met the rate is 46.52, so the offset is about 0.0848 · 0.42 · 11.63 = 0.414, far more
    // than the tolerance of 0.1. The negative sweating term raises this model's vote by that
    // amount, so it is subtracted before comparing. From 1 met upwards the offset is 0.
    const double offset = m < 58.15 ? (0.303 * std::exp(-0.036 * m) + 0.028) * 0.42 * (58.15 - m) : 0;
    ASSERT_TRUE(r.converged) << "Annex E row " << row.at("row");
    EXPECT_NEAR(r.pmv - offset, std::stod(row.at("pmv_expected")), 0.1) << "Annex E row " << row.at("row");
  }
}

}  // namespace
}  // namespace termalis
