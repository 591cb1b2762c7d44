/*
 * Checks the short texts shown for an evaluation: the vote alone, and the list of twelve handed to
 * the results dialog. The position in that list decides which text is which, so the tests address
 * entries by index. A fixture supplies one complete evaluation with its entries, and each test
 * changes only what it is about.
 */
#include "comfort/ResultsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace termalis {
namespace {

// Digits are cut, not rounded: -1.99 gives -1.9 and 2.99 gives 2.9. A whole part of zero cannot
// carry a minus, so -0.44 and even -0.04 test that the sign is kept.
TEST(PmvText, KeepsTheSignOfVotesBetweenMinusOneAndZero) {
  const struct {
    double pmv;
    const char* text;
  } cases[] = {
      {-0.44, "-0.4"}, {-1.99, "-1.9"}, {0.076, "0.0"}, {-1.0, "-1.0"}, {0.97, "0.9"},
      {-0.04, "-0.0"}, {-0.99, "-0.9"}, {0.0, "0.0"},  {2.99, "2.9"},   {-3.0, "-3.0"},
      {std::numeric_limits<double>::quiet_NaN(), "---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pmv);
    EXPECT_EQ(PmvText(c.pmv), c.text);
  }
}

class ResultsTransferTest : public ::testing::Test {
protected:
  ResultsTransferTest() {
    evaluation.pmv = -0.44;
    evaluation.ppd = 9.04;
    evaluation.set = 23.97;
    evaluation.setPpd = 100;
    evaluation.clothingValue = 0.619;
    entries.airTemperatureText = "25";
    entries.radiantTemperatureText = "26.5";
    entries.airVelocityText = "0.1";
    entries.measure = HumidityMeasure::RelativeHumidity;
    entries.humidityText = "65";
    shared.MetabolicRate = 58.2;
  }
  ComfortEvaluation evaluation;
  ComfortEntries entries;
  ComfortValues shared;
};

// The SET of 23.97 is cut to 23.9 here, whereas the results file rounds it to 24.0. The rate of
// 58.2 loses its decimals and the clothing's 0.619 becomes 0.6.
TEST_F(ResultsTransferTest, FillsTheTwelveStaticsInOrder) {
  const ResultsTransfer expected = {"-0.4", "9.0", "23.9", "100.0", "25",  "26.5",
                                    "0.1",  "65",  "[%]",  "58",    "0.6", "Um.Rel."};
  EXPECT_EQ(BuildResultsTransfer(evaluation, entries, shared), expected);
}

TEST_F(ResultsTransferTest, NamesTheChosenHumidityMeasure) {
  const struct {
    HumidityMeasure measure;
    const char* unit;
    const char* name;
  } cases[] = {
      {HumidityMeasure::VapourPressure, "[Pa]", "Pr.Vapor"},
      {HumidityMeasure::WetBulb, "[°C]", "T.B.Úmido"},
      {HumidityMeasure::RelativeHumidity, "[%]", "Um.Rel."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entries.measure = c.measure;
    const ResultsTransfer texts = BuildResultsTransfer(evaluation, entries, shared);
    EXPECT_EQ(texts[8], c.unit);
    EXPECT_EQ(texts[11], c.name);
  }
}

TEST_F(ResultsTransferTest, ShowsTheFieldsAsTypedEvenWhenPartWasSelected) {
  // "25" in the field with "2" selected: 2 °C was computed, the field still reads 25.
  entries.airTemperatureText.assign(1, '2');
  entries.airTemperatureFieldText = "25";
  entries.airVelocityText = "0.25";
  // An empty field text falls back to the text used in the computation.
  entries.airVelocityFieldText = "";
  const ResultsTransfer texts = BuildResultsTransfer(evaluation, entries, shared);
  EXPECT_EQ(texts[4], "25");
  EXPECT_EQ(texts[6], "0.25");
}

TEST_F(ResultsTransferTest, FieldTextsKeepAtMostFourCharacters) {
  entries.humidityText = "1500.5";
  // The degree sign takes two bytes in UTF-8, so four characters are eight bytes; a limit counted
  // in bytes would leave only two signs.
  entries.radiantTemperatureText = "°°°°°°";  // never cut inside a character
  const ResultsTransfer texts = BuildResultsTransfer(evaluation, entries, shared);
  EXPECT_EQ(texts[7], "1500");
  EXPECT_EQ(texts[5], "°°°°");
}

TEST_F(ResultsTransferTest, ValuesThatAreNotNumbersShowDashes) {
  // Infinity is treated like NaN, and each value is judged on its own.
  evaluation.set = std::numeric_limits<double>::infinity();
  evaluation.setPpd = std::numeric_limits<double>::quiet_NaN();
  const ResultsTransfer texts = BuildResultsTransfer(evaluation, entries, shared);
  EXPECT_EQ(texts[2], "---");
  EXPECT_EQ(texts[3], "---");
}

}  // namespace
}  // namespace termalis
