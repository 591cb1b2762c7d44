/*
 * Calls the two checks behind the comfort chart directly, without a window: one takes the velocity
 * text with the clothing and activity values, the other the PMV limit and pressure texts of the
 * region. Each row fixes a result and its exact message. Rows with several bad entries also fix
 * which check speaks first, and a scripted answer counts how often the clothing question is put.
 */
#include "comfortzone/ComfortZoneChecks.h"

#include <gtest/gtest.h>

#include "support/CoreFakes.h"

namespace termalis {
namespace {

using test::ClothingAnswer;

// Leaves AirVelocity at its default, because the check receives the velocity as a separate text.
ComfortValues Values(double icl, double m) {
  ComfortValues values;
  values.ClothingInsulation = icl;
  values.MetabolicRate = m;
  return values;
}

// The first row has no clothing and no activity either, yet gets the velocity message with no
// question asked, so velocity comes first. The clothing bound lies between 0.31, which passes, and
// 2.1 * 0.155 = 0.3255, which is refused.
TEST(ComfortZoneButton, RefusesInTheOrderOfItsChecks) {
  const struct {
    const char* name;
    const char* velocity;
    double icl, m;
    ButtonOutcome outcome;
    const char* message;
    int questions;
  } cases[] = {
      {"velocity above 1", "1.5", 0, 0, ButtonOutcome::Refused,
       "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s", 0},
      {"infinite velocity", "1e999", 0.155, 70, ButtonOutcome::Refused,
       "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s", 0},
      {"2.1 clo is too much here", "0.1", 2.1 * 0.155, 70, ButtonOutcome::Refused,
       "Resistência Térmica das Roupas muito alta", 0},
      {"no activity", "0.1", 0.155, 0, ButtonOutcome::Refused, "Especifique a Atividade", 0},
      {"activity too light", "0.1", 0.155, 39, ButtonOutcome::Refused,
       "Metabolismo fora da faixa", 0},
      {"activity too heavy", "0.1", 0.155, 201, ButtonOutcome::Refused,
       "Metabolismo fora da faixa", 0},
      {"no clothing, Yes, then no activity", "", 0, 0, ButtonOutcome::Refused,
       "Especifique a Atividade", 1},
      {"all good, still air", "", 0.155, 70, ButtonOutcome::Accepted, "", 0},
      {"limits pass", "1", 0.31, 200, ButtonOutcome::Accepted, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComfortValues values = Values(c.icl, c.m);
    // Made anew for each row, so asked counts this row's questions alone.
    ClothingAnswer yes(true);
    const ComfortZoneButtonCheck result = CheckComfortZoneButton(c.velocity, values, yes);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(yes.asked, c.questions);
  }
}

// A No ends in Declined, distinct from Refused, which lets a caller stop without showing a
// message.
TEST(ComfortZoneButton, KeepsAVelocityOfZeroAndStopsOnNo) {
  ComfortValues values = Values(0, 70);
  ClothingAnswer no(false);
  EXPECT_EQ(CheckComfortZoneButton("0", values, no).outcome, ButtonOutcome::Declined);
  EXPECT_EQ(values.AirVelocity, 0.0);
  EXPECT_EQ(no.asked, 1);
}

// Both ranges include their ends. With limit 5 and an empty pressure both entries are wrong, and
// the PMV message wins.
TEST(ComfortRegion, AcceptsLimitsZeroToThreeAndPressures50To200) {
  const struct {
    const char* limit;
    const char* pressure;
    const char* refusal;
  } cases[] = {
      {"3", "101", nullptr},   {"3.1", "101", "PMV fora da faixa"},
      {"", "101", nullptr},    {"0.5", "50", nullptr},
      {"0.5", "200", nullptr}, {"0.5", "49", "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
      {"0.5", "201", "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
      {"0.5", "", "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
      {"5", "", "PMV fora da faixa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + " / " + c.pressure);
    const ComfortRegionCheck check = CheckComfortRegion(c.limit, c.pressure);
    if (c.refusal) {
      ASSERT_TRUE(check.refusal.has_value());
      EXPECT_EQ(*check.refusal, c.refusal);
    } else {
      // The streamed refusal is evaluated only if the expectation fails, that is, when there is a
      // value to dereference.
      EXPECT_FALSE(check.refusal.has_value()) << *check.refusal;
    }
  }
}

}  // namespace
}  // namespace termalis
