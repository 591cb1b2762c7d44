/*
 * Checks thermal comfort under ISO 7730 and ASHRAE 55, from single persons to whole grids of the
 * comfort zone. Person builds an input, a test changes the fields it is about, and
 * EvaluateStandardComfort answers with a refusal text, or with a PMV, the limits broken and a
 * verdict. The tests keep these apart: a broken limit still leaves a PMV unless NaN was asked for.
 * The shorter EvaluateStandardPmv is held to the full evaluation, and the grid and the legend
 * share one set of zone inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "analysis/StandardComfort.h"

namespace termalis::analysis {
namespace {

// All six arguments are doubles, so two in the wrong order still compile. Fields not set here,
// such as occupantControl and the local measurements, keep the defaults of StandardComfortInput
// until a test changes them.
StandardComfortInput Person(double ta, double tr, double va, double rh, double met, double clo) {
  StandardComfortInput in;
  in.ta = ta;
  in.tr = tr;
  in.va = va;
  in.rh = rh;
  in.met = met;
  in.clo = clo;
  return in;
}

// ISO 7730:2005 Table D.1's rows (PMV printed with two decimals) and the
// categories of Table A.1 and EN 16798-1 they fall in.
TEST(StandardComfort, IsoRowsFallInTheirCategories) {
  // The verdict follows the 0.5 limit of category B and not the mere presence of a category: 0.44
  // is B and complies, while -0.55 is still C but does not.
  const struct {
    double ta, tr, va, rh, met, clo, pmv;
    const char* category;
    const char* en16798;
    bool compliant;
  } rows[] = {
      {22, 22, 0.1, 60, 1.2, 0.5, -0.75, "fora de C", "IV", false},
      {27, 27, 0.1, 60, 1.2, 0.5, 0.77, "fora de C", "IV", false},
      {27, 27, 0.3, 60, 1.2, 0.5, 0.44, "B", "II", true},
      {23.5, 25.5, 0.1, 60, 1.2, 0.5, -0.01, "A", "I", true},
      {23.5, 25.5, 0.3, 60, 1.2, 0.5, -0.55, "C", "III", false},
  };
  for (const auto& row : rows) {
    const auto r = EvaluateStandardComfort(ComfortStandard::Iso7730_2005,
                                           Person(row.ta, row.tr, row.va, row.rh, row.met, row.clo));
    SCOPED_TRACE(row.pmv);
    EXPECT_NEAR(r.pmv, row.pmv, 0.01);
    EXPECT_EQ(r.category, row.category);
    EXPECT_EQ(r.en16798Category, row.en16798);
    EXPECT_EQ(r.compliant, row.compliant);
    // This asks that the effect is absent, not that it is zero.
    EXPECT_FALSE(r.coolingEffect);
    EXPECT_TRUE(r.limitsBroken.empty());
  }
}

// A ceiling fan in a warm room: ASHRAE 55 cools the person by the SET's
// cooling effect, where ISO 7730's PMV at the same speed finds it warm.
TEST(StandardComfort, ElevatedAirSpeedCoolsByTheCoolingEffect) {
  const auto in = Person(28, 28, 0.8, 50, 1.1, 0.5);
  const auto ashrae = EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, in);
  ASSERT_TRUE(ashrae.coolingEffect);
  EXPECT_TRUE(ashrae.elevatedAirSpeed);
  EXPECT_GT(*ashrae.coolingEffect, 1.0);
  EXPECT_LT(*ashrae.coolingEffect, 5.0);
  EXPECT_TRUE(ashrae.compliant);
  EXPECT_EQ(ashrae.category, "80 %");
  const auto still = EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, Person(28, 28, 0.05, 50, 1.1, 0.5));
  EXPECT_FALSE(still.elevatedAirSpeed);
  // The same person in nearly still air has to come out clearly warmer, by more than 0.3 PMV, so
  // the fan's gain is more than rounding.
  EXPECT_GT(still.pmv, ashrae.pmv + 0.3);

  // A copy, so the person above stays as it was. Without occupant control the faster air breaks a
  // limit, and its text is looked for in the last entry, so the order of limitsBroken matters
  // here.
  auto uncontrolled = in;
  uncontrolled.occupantControl = false;
  uncontrolled.va = 1.5;
  const auto fast = EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, uncontrolled);
  EXPECT_FALSE(fast.compliant);
  ASSERT_FALSE(fast.limitsBroken.empty());
  EXPECT_NE(fast.limitsBroken.back().find("sem controle"), std::string::npos);
}

// Each call spoils one field of the person, so the text returned has a single cause.
TEST(StandardComfort, RefusesWhatNoModelTakesAndFlagsTheRanges) {
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, Person(NAN, 25, 0.1, 50, 1, 1)).refusal,
            "temperatura do ar não é um número finito");
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, Person(25, 25, 0.1, 120, 1, 1)).refusal,
            "umidade relativa deve estar entre 0 e 100 %");
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, Person(25, 25, -1, 50, 1, 1)).refusal,
            "velocidade do ar deve ser um número de 0 para cima");
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, Person(25, 25, 0.1, 50, 0, 1)).refusal,
            "metabolismo deve ser um número acima de 0");

  auto local = Person(25, 25, 0.1, 50, 1.2, 0.5);
  local.local.ankleAirSpeed = -0.1;
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, local).refusal,
            "uma velocidade local do ar não pode ser negativa");
  // Cleared first, or the negative ankle speed would still be there and could be refused in place
  // of the turbulence.
  local.local.ankleAirSpeed.reset();
  local.local.turbulenceIntensity = 140;
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, local).refusal,
            "intensidade de turbulência deve estar entre 0 e 100 %");
  // Infinity is also above 100, so this text shows that the check for a finite number comes before
  // the one for the range.
  local.local.turbulenceIntensity = INFINITY;
  EXPECT_EQ(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, local).refusal,
            "intensidade de turbulência não é um número finito");

  // 35 °C is outside ISO 7730's range for the air: computed and flagged, NaN only when asked.
  auto hot = Person(35, 35, 0.1, 50, 1.2, 0.5);
  const auto flagged = EvaluateStandardComfort(ComfortStandard::Iso7730_2005, hot);
  EXPECT_TRUE(std::isfinite(flagged.pmv));
  EXPECT_FALSE(flagged.compliant);
  ASSERT_FALSE(flagged.limitsBroken.empty());
  EXPECT_EQ(flagged.limitsBroken.front(), "temperatura do ar fora de 10 a 30 °C");
  hot.nanOutsideLimits = true;
  EXPECT_TRUE(std::isnan(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, hot).pmv));
  // The flag is still set: 35 °C turns ISO 7730's PMV into NaN but breaks no limit that would do
  // so under ASHRAE 55.
  EXPECT_TRUE(std::isfinite(EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, hot).pmv));
}

TEST(StandardComfort, LocalIndicesAreAssessedWhereMeasuredAndDecideTheVerdict) {
  auto in = Person(23.5, 25.5, 0.1, 60, 1.2, 0.5);
  // With nothing measured there is nothing to assess, and the list is empty rather than filled
  // with passing entries.
  EXPECT_TRUE(EvaluateStandardComfort(ComfortStandard::Iso7730_2005, in).local.empty());
  in.local.turbulenceIntensity = 40;
  in.local.draughtAirSpeed = 0.15;
  in.local.floorTemperature = 24;
  in.local.ankleAirSpeed = 0.1;
  const auto iso = EvaluateStandardComfort(ComfortStandard::Iso7730_2005, in);
  ASSERT_EQ(iso.local.size(), 2U);  // no ankle draft in ISO 7730
  EXPECT_EQ(iso.local[0].key, "draughtRate");
  // The 10.5 is 34 less the air's 23.5, and the 0.1 is the draught's own 0.15 less 0.05, not the
  // room's air speed. That gives 10.5 x 0.240 x 5.36 = 13.50.
  EXPECT_NEAR(iso.local[0].percentDissatisfied, 13.50, 0.01);  // 10.5 x 0.1^0.62 x (0.37 x 0.15 x 40 + 3.14)
  EXPECT_EQ(iso.local[0].category, "B");
  EXPECT_EQ(iso.local[1].key, "floorTemperature");
  EXPECT_TRUE(iso.compliant);
  const auto ashrae = EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, in);
  ASSERT_EQ(ashrae.local.size(), 3U);
  EXPECT_EQ(ashrae.local[2].key, "ankleDraft");

  // Added to a person who complied just above, so the new index alone turns the verdict. Its entry
  // comes after those of the draught and the floor, which is why back() finds it.
  in.local.coolWall = 14;  // a cold window: PD above 5 %
  const auto cold = EvaluateStandardComfort(ComfortStandard::Iso7730_2005, in);
  EXPECT_FALSE(cold.local.back().acceptable);
  EXPECT_FALSE(cold.compliant);
}

TEST(StandardComfort, TheStandardsZoneGrowsWithItsLimitAndWithAFan) {
  // The values are met, clo, va and pmvLimit in that order. Clo and the limit are both 0.5 here,
  // so swapping them would go unnoticed.
  const StandardZoneInputs office{1.1, 0.5, 0.1, 0.5};
  const auto b = ComputeStandardComfortGrid(ComfortStandard::Iso7730_2005, office, 101325);
  auto wider = office;
  wider.pmvLimit = 0.7;
  const auto c = ComputeStandardComfortGrid(ComfortStandard::Iso7730_2005, wider, 101325);
  // An empty zone would pass the comparison of cells below without showing anything.
  ASSERT_GT(b.count(), 0);
  EXPECT_GT(c.count(), b.count());
  // A larger count could hide cells that were lost. Comparing cell by cell shows that the wider
  // zone contains the whole of the narrower one. Rows and columns count from 1.
  for (int i = 1; i <= ComfortGridColumns; ++i)
    for (int j = 1; j <= ComfortGridRows; ++j) EXPECT_LE(b.cell[i][j], c.cell[i][j]);

  const auto still = ComputeStandardComfortGrid(ComfortStandard::Ashrae55_2023, office, 101325);
  auto fan = office;
  fan.va = 0.8;
  const auto moving = ComputeStandardComfortGrid(ComfortStandard::Ashrae55_2023, fan, 101325);
  // Gives the last column that holds a cell of the zone, or 0 for an empty zone, which no real
  // column can be.
  const auto warmest = [](const ComfortGrid& g) {
    int last = 0;
    for (int i = 1; i <= ComfortGridColumns; ++i)
      for (int j = 1; j <= ComfortGridRows; ++j)
        if (g.cell[i][j]) last = i;
    return last;
  };
  // These are columns and not degrees: the + 1 asks the fan to move the edge by at least two
  // columns.
  EXPECT_GT(warmest(moving), warmest(still) + 1);
}

// The PMV alone, for arrays, is the whole evaluation's to the bit: refusals,
// ranges broken with and without NaN, both standards.
TEST(StandardComfort, ThePmvAloneIsTheWholeEvaluations) {
  // The seed is fixed, so a failing k can be run again.
  std::mt19937 random(7730);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 3000; ++k) {
    // The ranges run past what the models take: air speed from -0.1, humidity from -5 to 105 and
    // metabolism from -0.1. Refused persons thus come up among the ordinary ones.
    StandardComfortInput in = Person(5 + 35 * u(random), 5 + 40 * u(random), -0.1 + 1.6 * u(random),
                                     -5 + 110 * u(random), -0.1 + 4.5 * u(random), 2.2 * u(random));
    // Remainders by 2 and by 3 bring up all four pairs of the two flags within every six rounds.
    in.nanOutsideLimits = k % 2 == 0;
    in.occupantControl = k % 3 != 0;
    for (const ComfortStandard s : ComfortStandards) {
      const StandardComfortResult whole = EvaluateStandardComfort(s, in);
      const StandardPmv alone = EvaluateStandardPmv(s, in);
      SCOPED_TRACE(std::to_string(k) + " " + std::string(ComfortStandardKey(s)));
      // NaN is not equal to itself, so whether both are NaN is compared first and the values only
      // when there is a number. Those are compared exactly, with no tolerance.
      EXPECT_EQ(std::isnan(alone.pmv), std::isnan(whole.pmv));
      if (!std::isnan(whole.pmv)) {
        EXPECT_EQ(alone.pmv, whole.pmv);
        EXPECT_EQ(alone.ppd, whole.ppd);
      }
    }
  }
}

// Keys and units have to match exactly: a shortened key or a unit in capitals gives no value, not
// a nearest guess.
TEST(StandardComfort, NamesAndUnits) {
  for (const ComfortStandard s : ComfortStandards) EXPECT_EQ(ParseComfortStandard(ComfortStandardKey(s)), s);
  EXPECT_FALSE(ParseComfortStandard("iso7730"));
  EXPECT_EQ(ParseMetUnit("met"), MetUnit::Met);
  EXPECT_EQ(ParseMetUnit("W/m2"), MetUnit::Wm2);
  EXPECT_FALSE(ParseMetUnit("MET"));
  EXPECT_DOUBLE_EQ(MetabolicRateInMet(58.15, MetUnit::Wm2), 1.0);
  EXPECT_TRUE(LooksLikeMet(1.2));
  // As W/m2, 70 is 70 / 58.15, about 1.2 met, so a figure of this size points to the other unit.
  EXPECT_FALSE(LooksLikeMet(70));
}

// The chart's legend of a standard's zone: the figures as typed, with "."
// as the chart's others, the category ISO's limit stands for, and ASHRAE
// 55's cooling effect named only where it applies (a relative air speed
// above 0.1 m/s: at 1 met, the air's own).
TEST(StandardComfort, TheZonesLegendNamesTheStandardItsLimitAndItsPerson) {
  // Figures keep at least one decimal and lose none they have: 1.0 stays 1.0 and 1.15 stays 1.15.
  // For ISO, a limit of 0.2 or 0.5 adds its category, while 1.0 matches none and adds nothing.
  const struct {
    const char* name;
    ComfortStandard standard;
    StandardZoneInputs inputs;
    const char* title;
    const char* conditions;
  } cases[] = {
      {"ASHRAE with a fan", ComfortStandard::Ashrae55_2023, {1.1, 0.5, 0.8, 0.5}, "ASHRAE 55-2023, |PMV| < 0.5",
       "1.1 met, 0.5 clo, 0.8 m/s (com efeito de resfriamento)"},
      {"ASHRAE in still air", ComfortStandard::Ashrae55_2023, {1.0, 0.61, 0.1, 0.5}, "ASHRAE 55-2023, |PMV| < 0.5",
       "1.0 met, 0.61 clo, 0.1 m/s"},
      {"ASHRAE at 0.2 m/s", ComfortStandard::Ashrae55_2023, {1.0, 0.61, 0.2, 0.5}, "ASHRAE 55-2023, |PMV| < 0.5",
       "1.0 met, 0.61 clo, 0.2 m/s (com efeito de resfriamento)"},
      {"ISO category B", ComfortStandard::Iso7730_2005, {1.2, 1.0, 0.1, 0.5},
       "ISO 7730:2005, |PMV| < 0.5 (categoria B)", "1.2 met, 1.0 clo, 0.1 m/s"},
      {"ISO category A, fast air", ComfortStandard::Iso7730_2005, {1.15, 0.5, 0.8, 0.2},
       "ISO 7730:2005, |PMV| < 0.2 (categoria A)", "1.15 met, 0.5 clo, 0.8 m/s"},
      {"ISO, no category", ComfortStandard::Iso7730_2005, {1.2, 0.5, 0.1, 1.0}, "ISO 7730:2005, |PMV| < 1.0",
       "1.2 met, 0.5 clo, 0.1 m/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> legend = StandardZoneLegend(c.standard, c.inputs);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0], c.title);
    EXPECT_EQ(legend[1], c.conditions);
  }
}

}  // namespace
}  // namespace termalis::analysis
