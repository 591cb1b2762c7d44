/*
 * Checks the comfort calculation at three levels: from the typed texts, from numeric inputs, and
 * for many rows at once. The fixture tests start from entries that pass, change a few and run the
 * calculation, which also writes to the shared values and may ask the clothing question. The later
 * tests feed the same inputs to EvaluateComfort and EvaluateComfortRows and demand the same
 * refusals and exactly equal figures from both. The order of the checks is part of what is tested,
 * since only the first failing one gives its message.
 */
#include "comfort/ComfortCalculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "psychro/Psychro.h"
#include "support/CoreFakes.h"

namespace termalis {
namespace {

using test::ClothingAnswer;

// A calculation that passes every check: 0.5 clo, 25 °C, 0.1 m/s, 50 % RH, 58 W/m².
class ComfortCalculationTest : public ::testing::Test {
protected:
  // The tests below change only what they are about, so these entries must go on passing every
  // check; otherwise an earlier refusal would hide the one expected.
  ComfortCalculationTest() {
    entries.clothingText = "0.5";
    entries.airTemperatureText = "25";
    entries.radiantTemperatureText = "25";
    entries.airVelocityText = "0.1";
    entries.measure = HumidityMeasure::RelativeHumidity;
    entries.humidityText = "50";
    // The rate is not one of the typed entries: it comes in through the shared values, which the
    // calculation also writes to.
    shared.MetabolicRate = 58;
  }

  // Each call works on the same members, so shared values and the count of questions carry over
  // from one run to the next within a test.
  CalculationResult run() { return RunComfortCalculation(entries, shared, questions); }

  ComfortEntries entries;
  ComfortValues shared;
  // Answers Yes to the question about missing clothing and counts in asked how often it was put.
  ClothingAnswer questions{true};
};

TEST_F(ComfortCalculationTest, ComputesBothModelsFromTheEntries) {
  const CalculationResult r = run();
  ASSERT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
  EXPECT_EQ(r.message, "");
  // Clothing was given, so there was nothing to ask.
  EXPECT_EQ(questions.asked, 0);
  const ComfortEvaluation& e = r.evaluation;
  // The shared value is converted from clo to m²K/W: 0.5 x 0.155 = 0.0775, the figure passed to
  // ComputePmv below. The evaluation keeps the 0.5 as typed.
  EXPECT_DOUBLE_EQ(shared.ClothingInsulation, 0.5 * 0.155);
  EXPECT_DOUBLE_EQ(shared.AirVelocity, 0.1);
  EXPECT_EQ(e.clothingValue, 0.5);
  // The wet bulb is filled in only when it is the measure entered; for the other two it stays 0.
  EXPECT_EQ(e.twb, 0.0);
  EXPECT_DOUBLE_EQ(e.pv, SaturationPressure(25) * 0.5);
  const PmvResult pmv = ComputePmv(25, 25, 0.1, e.pv, 0.0775, 58);
  EXPECT_DOUBLE_EQ(e.pmv, pmv.pmv);
  EXPECT_DOUBLE_EQ(e.ppd, ComputePpd(pmv.pmv));
  EXPECT_NEAR(e.set, 23.97, 5e-3);  // the model's worked case
  EXPECT_DOUBLE_EQ(e.setPpd, PpdFromSet(e.set));
}

TEST_F(ComfortCalculationTest, ConvertsEachHumidityMeasure) {
  entries.measure = HumidityMeasure::VapourPressure;
  entries.humidityText = "1500";
  CalculationResult r = run();
  ASSERT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
  // The measure entered is taken over unchanged, hence the exact comparison, and the relative
  // humidity is derived from it at the air temperature of 25 °C.
  EXPECT_EQ(r.evaluation.pv, 1500);
  EXPECT_DOUBLE_EQ(r.evaluation.rh, RelHumidityFromVapourPressure(1500, 25));
  EXPECT_EQ(r.evaluation.twb, 0.0);

  entries.measure = HumidityMeasure::WetBulb;
  entries.humidityText = "18";
  r = run();
  ASSERT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
  EXPECT_EQ(r.evaluation.twb, 18);
  // With a wet bulb both other measures are derived, at standard pressure since the entries hold
  // no pressure of their own.
  EXPECT_DOUBLE_EQ(r.evaluation.pv, VapourPressureFromWetBulb(25, 18, StandardPressurePa));
  EXPECT_DOUBLE_EQ(r.evaluation.rh, RelHumidityFromWetBulb(25, 18, StandardPressurePa));
}

TEST_F(ComfortCalculationTest, RefusesEntriesOutsideTheirRanges) {
  using M = HumidityMeasure;
  // The upper limits belong to the ranges: 2500 Pa, 40 °C, 100 %, 16 clo and a rate of 200 all
  // pass. Zero does not pass as a vapour pressure, and an empty wet bulb, which reads as zero, is
  // refused likewise. A rate of 0 has its own message, while 39 gets the one for the range.
  const struct {
    const char* name;
    M measure;
    const char* humidity;
    const char* clothing;
    double rate;
    const char* message;  // empty: accepted
  } cases[] = {
      {"no humidity measure", M::None, "50", "0.5", 58,
       "Entre com Pressão de Vapor, Temperatura de Bulbo Úmido ou Umidade Relativa"},
      {"vapour pressure 0", M::VapourPressure, "0", "0.5", 58,
       "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa"},
      {"vapour pressure 2600", M::VapourPressure, "2600", "0.5", 58,
       "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa"},
      {"vapour pressure 2500", M::VapourPressure, "2500", "0.5", 58, ""},
      {"wet bulb 40.5", M::WetBulb, "40.5", "0.5", 58,
       "O valor da Temperatura de Bulbo Úmido deve estar entre 0 e 40 °C"},
      {"wet bulb empty", M::WetBulb, "", "0.5", 58,
       "O valor da Temperatura de Bulbo Úmido deve estar entre 0 e 40 °C"},
      {"wet bulb 40", M::WetBulb, "40", "0.5", 58, ""},
      {"relative humidity 100.5", M::RelativeHumidity, "100.5", "0.5", 58,
       "O valor da Umidade Relativa deve estar entre 0 e 100%"},
      {"relative humidity 100", M::RelativeHumidity, "100", "0.5", 58, ""},
      {"17 clo", M::RelativeHumidity, "50", "17", 58, "Resistência Térmica das Roupas muito alta"},
      {"16 clo", M::RelativeHumidity, "50", "16", 58, ""},
      {"no activity", M::RelativeHumidity, "50", "0.5", 0, "Especifique a Atividade"},
      {"rate 39", M::RelativeHumidity, "50", "0.5", 39, "Metabolismo fora da faixa"},
      {"rate 201", M::RelativeHumidity, "50", "0.5", 201, "Metabolismo fora da faixa"},
      {"rate 40", M::RelativeHumidity, "50", "0.5", 40, ""},
      {"rate 200", M::RelativeHumidity, "50", "0.5", 200, ""},
      {"rate 116", M::RelativeHumidity, "50", "0.5", 116, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All four values are set in each pass, because the entries and shared values keep what the
    // case before put there.
    entries.measure = c.measure;
    entries.humidityText = c.humidity;
    entries.clothingText = c.clothing;
    shared.MetabolicRate = c.rate;
    const CalculationResult r = run();
    if (*c.message == '\0') {
      // Computed means more than passing the input checks: the vote must also have settled and lie
      // on its scale, even at 16 clo.
      EXPECT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
    } else {
      EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
      EXPECT_EQ(r.message, c.message);
    }
  }
}

TEST_F(ComfortCalculationTest, HumidityIsCheckedBeforeTheClothingQuestion) {
  entries.clothingText = "";
  entries.measure = HumidityMeasure::None;
  // Both the missing measure and the missing clothing could stop this run; no question asked
  // proves that the humidity check came first.
  const CalculationResult r = run();
  EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
  EXPECT_EQ(questions.asked, 0);
}

TEST_F(ComfortCalculationTest, MissingClothingAsksFirst) {
  entries.clothingText = "";
  // A separate object that answers No, so its count stays apart from that of the fixture's.
  ClothingAnswer no{false};
  CalculationResult r = RunComfortCalculation(entries, shared, no);
  EXPECT_EQ(no.asked, 1);
  EXPECT_EQ(r.outcome, CalculationOutcome::Declined);
  // The user has just declined, so there is nothing to report: the outcome alone tells this from a
  // refusal, which has a message.
  EXPECT_EQ(r.message, "");

  r = run();  // Yes: computed without clothing
  EXPECT_EQ(questions.asked, 1);
  ASSERT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
  // Going on without clothing means an insulation of exactly 0, and the vote is the one ComputePmv
  // gives for that 0.
  EXPECT_EQ(shared.ClothingInsulation, 0.0);
  EXPECT_DOUBLE_EQ(r.evaluation.pmv, ComputePmv(25, 25, 0.1, r.evaluation.pv, 0, 58).pmv);
}

TEST_F(ComfortCalculationTest, SharedValuesAreSetEvenWhenRefused) {
  // The first nine characters are "1.2345678", point included, so the final 9 is lost and
  // 1.2345678 x 0.155 is what gets stored.
  entries.clothingText = "1.23456789";  // nine characters are read
  entries.airVelocityText = "";
  entries.measure = HumidityMeasure::None;
  const CalculationResult r = run();
  // The missing measure refuses the run, yet the insulation and velocity have already been written
  // by then. Moving those writes behind the checks would break this.
  EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
  EXPECT_DOUBLE_EQ(shared.ClothingInsulation, 1.2345678 * 0.155);
  EXPECT_EQ(shared.AirVelocity, 1e-6);  // an empty velocity means still air
  EXPECT_EQ(shared.MetabolicRate, 58);
}

TEST_F(ComfortCalculationTest, TextThatIsNotANumberReadsAsZero) {
  // The second point spoils the whole text: it does not read as 2.5, the number it starts with.
  entries.airTemperatureText = "2.5.";  // 0 °C
  entries.radiantTemperatureText = "-";
  entries.airVelocityText = ".";
  const CalculationResult r = run();
  // The evaluation carries the temperatures as read even though the run ends in a refusal.
  EXPECT_EQ(r.evaluation.ta, 0.0);
  EXPECT_EQ(r.evaluation.tr, 0.0);
  EXPECT_EQ(shared.AirVelocity, 1e-6);
  // Zero temperatures are finite and pass the input checks, so it is the vote, far too cold at 0.5
  // clo, that stops the run.
  EXPECT_EQ(r.message, "Valor de PMV fora da faixa");
}

TEST_F(ComfortCalculationTest, AVoteOutsideTheScaleShowsNoResults) {
  entries.clothingText = "1";
  entries.airTemperatureText = "37";
  entries.radiantTemperatureText = "37";
  shared.MetabolicRate = 116;
  const CalculationResult r = run();
  // The vote itself stays in the evaluation, but the percentage that would follow from it is not
  // computed and remains 0.
  EXPECT_GT(r.evaluation.pmv, 3.0);
  EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
  EXPECT_EQ(r.message, "Valor de PMV fora da faixa");
  EXPECT_EQ(r.evaluation.ppd, 0.0);
}

TEST_F(ComfortCalculationTest, AVoteThatDidNotSettleIsRefused) {
  // The surface temperature cycles here: its last pass is no result.
  entries.clothingText = "4";
  entries.airTemperatureText = "57";
  entries.radiantTemperatureText = "62";
  entries.airVelocityText = "0";
  shared.MetabolicRate = 165;
  const CalculationResult r = run();
  EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
  // The unsettled vote has its own message, different from the one for a vote outside the scale.
  EXPECT_EQ(r.message, PmvNotComputedMessage);
}

TEST_F(ComfortCalculationTest, NumbersBeyondRangeAreRefusedNotShown) {
  // Regression: a vote that is not a number passed the range test as if it
  // lay within -3..3, and then such values were refused only by the model
  // that could not settle on them. "1e999" reads as infinity; "-1" is a
  // velocity the dialog's filter forbids but a typed entry may carry.
  const struct {
    const char* name;
    // A pointer to member, so that one loop can replace a different text in each case.
    std::string ComfortEntries::*field;
    const char* text;
    const char* message;
  } cases[] = {
      {"air temperature", &ComfortEntries::airTemperatureText, "1e999", AirTemperatureNotFiniteRefusal},
      {"air temperature below", &ComfortEntries::airTemperatureText, "-1e999", AirTemperatureNotFiniteRefusal},
      {"radiant temperature", &ComfortEntries::radiantTemperatureText, "1e999",
       RadiantTemperatureNotFiniteRefusal},
      {"air velocity", &ComfortEntries::airVelocityText, "1e999", VelocityNotFiniteRefusal},
      {"negative air velocity", &ComfortEntries::airVelocityText, "-1", NegativeVelocityRefusal},
      {"humidity", &ComfortEntries::humidityText, "1e999",
       "O valor da Umidade Relativa deve estar entre 0 e 100%"},
      {"clothing", &ComfortEntries::clothingText, "1e999", ClothingNotFiniteRefusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy: the fixture's entries stay good, and each case has just one bad text.
    ComfortEntries typed = entries;
    typed.*c.field = c.text;
    const CalculationResult r = RunComfortCalculation(typed, shared, questions);
    EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
    EXPECT_EQ(r.message, c.message);
  }
}

TEST_F(ComfortCalculationTest, ARateThatIsNotANumberIsRefused) {
  // NaN compares false with every bound, so a test written as "below 40 or above 200" would let it
  // through. Nor does it equal 0, so the message is that of the range and not that of a missing
  // activity.
  shared.MetabolicRate = std::nan("");
  const CalculationResult r = run();
  EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
  EXPECT_EQ(r.message, "Metabolismo fora da faixa");
}

// The checks before the models, in their order, whatever models are asked
// for: each case fails one or more checks, and the first one's refusal is
// the one given.
TEST(ComfortModelsTest, EachModelAloneRefusesWhatBothRefuseInTheSameOrder) {
  using M = HumidityMeasure;
  const ComfortInputs ok{.ta = 25, .tr = 25, .airVelocity = 0.1, .measure = M::RelativeHumidity,
                         .humidity = 50, .clothingClo = 0.5, .metabolicRate = 58};
  // Returns a changed copy of the good inputs, so cases cannot affect each other. It takes any
  // callable, which lets each case state just its difference.
  const auto with = [&](auto change) {
    ComfortInputs in = ok;
    change(in);
    return in;
  };
  // The full order is: ta, tr, va and clo finite; va and clo not negative; a measure chosen and
  // its humidity in range; clothing not too high; activity given; rate in range. A humidity that
  // is NaN waits for its own range check, so when clothing is NaN as well the clothing refusal is
  // given.
  const struct {
    const char* name;
    ComfortInputs inputs;
    const char* message;
  } cases[] = {
      {"no measure", with([](auto& in) { in.measure = M::None; }), NoHumidityMeasureRefusal},
      {"no measure before too much clothing", with([](auto& in) { in.measure = M::None, in.clothingClo = 20; }),
       NoHumidityMeasureRefusal},
      {"vapour pressure 0", with([](auto& in) { in.measure = M::VapourPressure, in.humidity = 0; }),
       VapourPressureRefusal},
      {"vapour pressure NaN", with([](auto& in) { in.measure = M::VapourPressure, in.humidity = NAN; }),
       VapourPressureRefusal},
      {"wet bulb 41 before no activity",
       with([](auto& in) { in.measure = M::WetBulb, in.humidity = 41, in.metabolicRate = 0; }), WetBulbRefusal},
      {"relative humidity 101", with([](auto& in) { in.humidity = 101; }), RelativeHumidityRefusal},
      {"relative humidity NaN before 17 clo", with([](auto& in) { in.humidity = NAN, in.clothingClo = 17; }),
       RelativeHumidityRefusal},
      {"17 clo before no activity", with([](auto& in) { in.clothingClo = 17, in.metabolicRate = 0; }),
       ClothingTooHighRefusal},
      {"clothing NaN", with([](auto& in) { in.clothingClo = NAN; }), ClothingNotFiniteRefusal},
      // The values no field can hold come first: not finite, ta to clo, then negative.
      {"ta NaN before tr NaN", with([](auto& in) { in.ta = NAN, in.tr = NAN; }), AirTemperatureNotFiniteRefusal},
      {"tr infinite before va NaN", with([](auto& in) { in.tr = INFINITY, in.airVelocity = NAN; }),
       RadiantTemperatureNotFiniteRefusal},
      {"va infinite before clothing NaN", with([](auto& in) { in.airVelocity = -INFINITY, in.clothingClo = NAN; }),
       VelocityNotFiniteRefusal},
      {"clothing NaN before a negative va", with([](auto& in) { in.clothingClo = NAN, in.airVelocity = -1; }),
       ClothingNotFiniteRefusal},
      {"negative va before negative clothing", with([](auto& in) { in.airVelocity = -1, in.clothingClo = -1; }),
       NegativeVelocityRefusal},
      {"negative clothing before no measure", with([](auto& in) { in.clothingClo = -0.01, in.measure = M::None; }),
       NegativeClothingRefusal},
      {"relative humidity NaN before clothing NaN",
       with([](auto& in) { in.humidity = NAN, in.clothingClo = NAN; }), ClothingNotFiniteRefusal},
      {"no activity", with([](auto& in) { in.metabolicRate = 0; }), NoActivityRefusal},
      {"rate 39", with([](auto& in) { in.metabolicRate = 39; }), MetabolicRateRefusal},
      {"rate NaN", with([](auto& in) { in.metabolicRate = NAN; }), MetabolicRateRefusal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These checks concern the inputs and not the models, so the choice of models must not change
    // the refusal.
    for (const ComfortModels models : {ComfortModels::Both, ComfortModels::Pmv, ComfortModels::Set}) {
      SCOPED_TRACE(static_cast<int>(models));
      ClothingAnswer questions{true};
      const CalculationResult r = EvaluateComfort(c.inputs, questions, models);
      EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
      EXPECT_EQ(r.message, c.message);
      ComfortRow row;
      // A single input and a single result are passed as ranges of length one.
      EvaluateComfortRows({&c.inputs, 1}, models, {&row, 1});
      // A refusal of 0 means computed and n stands for entry n - 1 of the table, so 1 is its first
      // message. Without this ASSERT a 0 would index far outside the table.
      ASSERT_GT(row.refusal, 0);
      EXPECT_STREQ(CalculationRefusals[static_cast<std::size_t>(row.refusal - 1)], c.message);
      // A refused row holds NaN in all four figures, so it cannot be mistaken for a result.
      EXPECT_TRUE(std::isnan(row.pmv) && std::isnan(row.ppd) && std::isnan(row.set) && std::isnan(row.setPpd));
    }
  }
}

// Each input alone at values no field of the dialog can hold, the others
// ordinary: the refusal of the first check it fails, or none of the checks
// of the inputs (nullptr), when only the models may still refuse.
TEST(ComfortModelsTest, HostileValuesOfEachInputGetTheirOwnRefusal) {
  using M = HumidityMeasure;
  // Huge but finite: it passes the checks for finite numbers and can be stopped only by a range or
  // by the models.
  constexpr double Huge = 1e300;
  const ComfortInputs ok{.ta = 25, .tr = 25, .airVelocity = 0.1, .measure = M::RelativeHumidity,
                         .humidity = 50, .clothingClo = 0.5, .metabolicRate = 58};
  // The order is fixed by the tables below: messages[v] belongs to values[v].
  const double values[] = {-1, 0, NAN, INFINITY, -INFINITY, Huge};
  // Humidity has no separate refusal for values that are not finite; its range check catches them
  // with the same message. For clothing the two differ: infinity is not finite, while 1e300 is
  // merely too high.
  const struct {
    const char* name;
    double ComfortInputs::*input;
    M measure;
    std::array<const char*, 6> messages;  // for each of values
  } cases[] = {
      {"ta", &ComfortInputs::ta, M::RelativeHumidity,
       {nullptr, nullptr, AirTemperatureNotFiniteRefusal, AirTemperatureNotFiniteRefusal,
        AirTemperatureNotFiniteRefusal, nullptr}},
      {"tr", &ComfortInputs::tr, M::RelativeHumidity,
       {nullptr, nullptr, RadiantTemperatureNotFiniteRefusal, RadiantTemperatureNotFiniteRefusal,
        RadiantTemperatureNotFiniteRefusal, nullptr}},
      {"va", &ComfortInputs::airVelocity, M::RelativeHumidity,
       {NegativeVelocityRefusal, nullptr, VelocityNotFiniteRefusal, VelocityNotFiniteRefusal,
        VelocityNotFiniteRefusal, nullptr}},
      {"rh", &ComfortInputs::humidity, M::RelativeHumidity,
       {RelativeHumidityRefusal, RelativeHumidityRefusal, RelativeHumidityRefusal, RelativeHumidityRefusal,
        RelativeHumidityRefusal, RelativeHumidityRefusal}},
      {"pv", &ComfortInputs::humidity, M::VapourPressure,
       {VapourPressureRefusal, VapourPressureRefusal, VapourPressureRefusal, VapourPressureRefusal,
        VapourPressureRefusal, VapourPressureRefusal}},
      {"twb", &ComfortInputs::humidity, M::WetBulb,
       {WetBulbRefusal, WetBulbRefusal, WetBulbRefusal, WetBulbRefusal, WetBulbRefusal, WetBulbRefusal}},
      {"clo", &ComfortInputs::clothingClo, M::RelativeHumidity,
       {NegativeClothingRefusal, nullptr, ClothingNotFiniteRefusal, ClothingNotFiniteRefusal,
        ClothingNotFiniteRefusal, ClothingTooHighRefusal}},
      {"met", &ComfortInputs::metabolicRate, M::RelativeHumidity,
       {MetabolicRateRefusal, NoActivityRefusal, MetabolicRateRefusal, MetabolicRateRefusal, MetabolicRateRefusal,
        MetabolicRateRefusal}},
  };
  // What may come back where no input check objects: an empty message for a computed result, or a
  // refusal by one of the models.
  const std::vector<std::string> modelsOwn = {"", PmvNotComputedMessage, SetNotComputedMessage, PmvRangeRefusal};
  for (const auto& c : cases) {
    for (std::size_t v = 0; v < std::size(values); ++v) {
      SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(values[v]));
      ComfortInputs in = ok;
      in.measure = c.measure;
      // The 50 of the good inputs is a relative humidity, so the other measures get an ordinary
      // value of their own.
      if (c.measure == M::VapourPressure) in.humidity = 1500;
      if (c.measure == M::WetBulb) in.humidity = 18;
      // Has to be the last change, because for pv and twb the input under test is the humidity set
      // just above.
      in.*c.input = values[v];
      ClothingAnswer yes{true};
      const CalculationResult r = EvaluateComfort(in, yes);
      ComfortRow row;
      EvaluateComfortRows({&in, 1}, ComfortModels::Both, {&row, 1});
      // The row's number must lead to the very message of the single calculation, with 0 matching
      // the empty one.
      EXPECT_EQ(row.refusal == 0 ? std::string() : CalculationRefusals[static_cast<std::size_t>(row.refusal - 1)],
                r.message);
      if (c.messages[v]) {
        EXPECT_EQ(r.outcome, CalculationOutcome::Refused);
        EXPECT_EQ(r.message, c.messages[v]);
      } else {
        EXPECT_NE(std::find(modelsOwn.begin(), modelsOwn.end(), r.message), modelsOwn.end()) << r.message;
      }
    }
  }
}

// The models' own checks are those of the models asked for; the rows give
// the figures of the single calculation to the bit, and ask no question.
TEST(ComfortModelsTest, RowsGiveTheFiguresOfTheCalculationOfTheModelsAskedFor) {
  using M = HumidityMeasure;
  // Too warm for the scale of the vote, yet the SET can still be computed, so the refusal depends
  // on the models asked for.
  const ComfortInputs hot{.ta = 45, .tr = 45, .airVelocity = 0.1, .measure = M::RelativeHumidity,
                          .humidity = 50, .clothingClo = 0.5, .metabolicRate = 60};
  // The surface temperature cycles here (see AVoteThatDidNotSettleIsRefused).
  const ComfortInputs cycling{.ta = 57, .tr = 62, .airVelocity = 0, .measure = M::RelativeHumidity,
                              .humidity = 50, .clothingClo = 4, .metabolicRate = 165};
  // No clothing at all: the one input here for which the single calculation asks its question.
  const ComfortInputs bare{.ta = 28, .tr = 29, .airVelocity = 0, .measure = M::WetBulb,
                           .humidity = 21, .clothingClo = 0, .metabolicRate = 70};
  const ComfortInputs office{.ta = 24, .tr = 26, .airVelocity = 0.2, .measure = M::VapourPressure,
                             .humidity = 1400, .clothingClo = 1, .metabolicRate = 70};
  // The messages in the cases below follow this order.
  const std::vector<ComfortInputs> inputs = {hot, cycling, bare, office};
  const struct {
    ComfortModels models;
    std::vector<const char*> messages;  // nullptr: computed
  } cases[] = {
      {ComfortModels::Both, {PmvRangeRefusal, PmvNotComputedMessage, nullptr, nullptr}},
      {ComfortModels::Pmv, {PmvRangeRefusal, PmvNotComputedMessage, nullptr, nullptr}},
      {ComfortModels::Set, {nullptr, nullptr, nullptr, nullptr}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.models));
    std::vector<ComfortRow> rows(inputs.size());
    EvaluateComfortRows(inputs, c.models, rows);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      SCOPED_TRACE(k);
      ClothingAnswer no{false};
      ClothingAnswer yes{true};
      // For the row without clothing the answer No shows that the question is really put; the
      // others are never asked, so their answer does not matter.
      const CalculationResult one = EvaluateComfort(inputs[k], inputs[k].clothingClo == 0 ? no : yes, c.models);
      if (inputs[k].clothingClo == 0) {
        EXPECT_EQ(one.outcome, CalculationOutcome::Declined);  // the dialog asks; the rows go on
      }
      // Yes makes the single calculation go on without clothing, which is what the rows do
      // unasked, so the two can be compared.
      const CalculationResult r = EvaluateComfort(inputs[k], yes, c.models);
      if (c.messages[k]) {
        EXPECT_EQ(r.message, c.messages[k]);
        // A row wrongly computed would have refusal 0 and no entry in the table; the messages
        // expected here all belong to refused rows.
        EXPECT_STREQ(CalculationRefusals[static_cast<std::size_t>(rows[k].refusal - 1)], c.messages[k]);
        continue;
      }
      ASSERT_EQ(r.outcome, CalculationOutcome::Computed) << r.message;
      EXPECT_EQ(rows[k].refusal, 0);
      // Both sets the two flags, while asking for one model leaves the other false.
      const bool pmv = c.models != ComfortModels::Set, set = c.models != ComfortModels::Pmv;
      // Figures of a model not asked for are NaN and not 0, which could pass for a real vote.
      EXPECT_EQ(std::isnan(rows[k].pmv), !pmv);
      EXPECT_EQ(std::isnan(rows[k].set), !set);
      if (pmv) {
        // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ, so that even a difference in the last
        // bit fails.
        EXPECT_EQ(rows[k].pmv, r.evaluation.pmv);
        EXPECT_EQ(rows[k].ppd, r.evaluation.ppd);
      }
      if (set) {
        EXPECT_EQ(rows[k].set, r.evaluation.set);
        EXPECT_EQ(rows[k].setPpd, r.evaluation.setPpd);
      }
    }
  }
}

// Many rows at once: blocks, the SETs computed side by side, a person kept
// from one row to the next. Whatever the mix of people, refusals and models,
// each row is the single calculation's, to the bit.
TEST(ComfortModelsTest, ManyRowsAreEachTheSingleCalculation) {
  using M = HumidityMeasure;
  // A fixed seed gives the same rows in each run. The draws are reduced with % because the
  // standard fixes the generator's sequence but not that of its distributions.
  std::mt19937 random(2612);
  std::vector<ComfortInputs> inputs;
  for (int k = 0; k < 700; ++k) {
    // The temperature runs from 10.0 to 39.9 °C in tenths and the humidity from 5 to 104 %, so a
    // few rows fail the humidity check. Initialisers in braces are evaluated in order, which keeps
    // the draws in a fixed sequence.
    ComfortInputs in{.ta = 10.0 + static_cast<double>(random() % 300) / 10.0, .tr = 0, .airVelocity = 0,
                     .measure = M::RelativeHumidity, .humidity = static_cast<double>(5 + random() % 100),
                     .clothingClo = 0.5, .metabolicRate = 70};
    // The radiant temperature lies from 2 degrees below to 2 above that of the air. It needs the
    // finished ta, so it is set afterwards.
    in.tr = in.ta + static_cast<double>(random() % 5) - 2.0;
    // Runs of one person, then another; now and then a row the checks or the models refuse.
    if ((k / 37) % 3 == 1) in = {.ta = in.ta, .tr = in.tr, .airVelocity = 0.3, .measure = M::VapourPressure,
                                 .humidity = 1500, .clothingClo = 1.2, .metabolicRate = 110};
    // These changes come after the choice of person, which replaces the whole input and would undo
    // them. Row 60 shows both: 60 / 37 = 1 makes it the second person, and 60 % 53 = 7 then gives
    // it the refused rate of 250.
    if (k % 53 == 7) in.metabolicRate = 250;
    if (k % 61 == 3) in.ta = in.tr = 60;
    // Rows 5, 52, 99 and so on have no clothing, putting rows that would raise the question in the
    // middle of the others.
    if (k % 47 == 5) in.clothingClo = 0;
    inputs.push_back(in);
  }
  // The rows carry on without clothing, so the single calculation must be told Yes to match them.
  ClothingAnswer yes{true};
  for (const ComfortModels models : {ComfortModels::Both, ComfortModels::Pmv, ComfortModels::Set}) {
    SCOPED_TRACE(static_cast<int>(models));
    std::vector<ComfortRow> rows(inputs.size());
    EvaluateComfortRows(inputs, models, rows);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      SCOPED_TRACE(k);
      const CalculationResult r = EvaluateComfort(inputs[k], yes, models);
      if (r.outcome != CalculationOutcome::Computed) {
        // ASSERT ends the test at the first row that differs; with 700 rows and three choices of
        // models, one fault could otherwise fill the output.
        ASSERT_GT(rows[k].refusal, 0);
        ASSERT_EQ(CalculationRefusals[static_cast<std::size_t>(rows[k].refusal - 1)], r.message);
        // A refused row has no figures to compare.
        continue;
      }
      ASSERT_EQ(rows[k].refusal, 0);
      if (models != ComfortModels::Set) {
        // Exact equality is the point: a row must not depend on its neighbours, on its place in a
        // block or on what was kept from the row before.
        ASSERT_EQ(rows[k].pmv, r.evaluation.pmv);
        ASSERT_EQ(rows[k].ppd, r.evaluation.ppd);
      }
      if (models != ComfortModels::Pmv) {
        ASSERT_EQ(rows[k].set, r.evaluation.set);
        ASSERT_EQ(rows[k].setPpd, r.evaluation.setPpd);
      }
    }
  }
}

}  // namespace
}  // namespace termalis
