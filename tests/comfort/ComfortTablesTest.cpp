/*
 * Checks the clothing and activity tables and the functions that turn choices made in them into
 * numbers and text. Ticked garments are summed in m²·K/W and shown in clo with three decimals, and
 * that shown text is what the calculation goes on with. A chosen activity gives a metabolic rate,
 * which is displayed as a whole number. Both tables rely on a row's position matching its control
 * id.
 */
#include "comfort/ComfortTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace termalis {
namespace {

// Turns control ids into positions: 1102 sets element 1. Because at() checks the position, a wrong
// id fails the test instead of writing outside the array; an id below 1101 wraps to a huge index
// and is caught as well.
GarmentTicks Ticks(std::initializer_list<int> controlIds) {
  GarmentTicks ticks{};
  for (int id : controlIds) ticks.at(static_cast<std::size_t>(id - 1101)) = true;
  return ticks;
}

// Code that turns an id into a position by subtracting 1101 or 1201 depends on this order, so a
// row inserted in the middle would shift the ones after it.
TEST(ComfortTables, RowsFollowTheirControlIds) {
  for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
    EXPECT_EQ(ClothingTable[k].controlId, 1101 + static_cast<int>(k));
  }
  for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
    EXPECT_EQ(ActivityTable[k].controlId, 1201 + static_cast<int>(k));
  }
  // Six garments are written to the results file under another name.
  int renamed = 0;
  // Making one side a std::string compares the text and not the two pointers. The result, true or
  // false, adds 1 or 0.
  for (const Garment& g : ClothingTable) renamed += std::string(g.label) != g.fileLabel;
  EXPECT_EQ(renamed, 6);
  EXPECT_STREQ(ClothingTable[1109 - 1101].fileLabel, "Camisa Manga Curta");
  EXPECT_STREQ(ClothingTable[1106 - 1101].label, "Cuecão Longo");
}

TEST(ClothingSum, ShowsTheChecklistInCloWithThreeDecimals) {
  // Two garments of equal value must add up: together they give 0.103, where counting the value
  // once would give about 0.052. The full list comes to 0.675 / 0.155 = 4.3548, shown as 4.355.
  const struct {
    const char* name;
    GarmentTicks ticks;
    const char* text;
  } cases[] = {
      // 0.096 m²·K/W = 0.61935 clo.
      {"everyday outfit", Ticks({1102, 1108, 1109, 1118, 1121}), "0.619"},
      {"nothing ticked", GarmentTicks{}, "0.000"},
      {"rows of equal value both count", Ticks({1104, 1105}), "0.103"},
      {"all 21 (0.675 m²·K/W)", [] { GarmentTicks t; t.fill(true); return t; }(), "4.355"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClothingSumText(c.ticks), c.text);
  }
}

// The sum 0.096 is shown as 0.619 clo, and converting that back gives 0.619 · 0.155 = 0.095945,
// not 0.096. The calculation has to agree with the figure on the screen, so the rounding is kept.
TEST(ClothingSum, TheValueUsedIsTheOneShownNotTheRawSum) {
  const GarmentTicks outfit = Ticks({1102, 1108, 1109, 1118, 1121});
  EXPECT_NEAR(ClothingSum(outfit), 0.096, 1e-15);
  EXPECT_DOUBLE_EQ(ClothingValueFromChecklist(outfit), 0.619);
  EXPECT_NE(ClothingValueFromChecklist(outfit) * InsulationPerClo, ClothingSum(outfit));
  EXPECT_EQ(ClothingValueFromChecklist(GarmentTicks{}), 0.0);
}

// The text is cut to the given length first and then read as a whole. What remains must be one
// number: "1.2.3" gives 0, not 1.2. Leading blanks are accepted.
TEST(ClothingField, ReadsOnlyItsFirstCharacters) {
  const struct {
    const char* text;
    std::size_t maxCharacters;
    double expected;
  } cases[] = {
      {"1.2", 9, 1.2},
      {"1.23456789", 9, 1.2345678},
      {"123456789", 8, 12345678},
      {"", 9, 0},
      {".", 9, 0},
      {"1.2.3", 9, 0},
      {"  0.5", 9, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ClothingValueFromFieldText(c.text, c.maxCharacters), c.expected);
  }
}

// With several rows chosen the lowest position wins, whatever order they were set in: rows 0 and 6
// give the 46 of row 0. No choice gives 0, which the calculation refuses as a missing activity.
TEST(Activity, TheFirstChosenRowGivesTheRate) {
  ActivityChoice none{};
  EXPECT_EQ(ActivityRate(none), 0.0);
  ActivityChoice standing{};
  standing[2] = true;  // De Pé Relaxado
  ActivityChoice office{};
  office[3] = true;  // Atividade de Escritório
  EXPECT_EQ(ActivityRate(standing), 70.0);
  EXPECT_EQ(ActivityRate(office), 70.0);
  ActivityChoice two{};
  two[6] = two[0] = true;
  EXPECT_EQ(ActivityRate(two), 46.0);
}

// Cuts towards zero without rounding, so 199.99 shows as 199 and -0.5 as 0 without a sign.
// Infinity and NaN have no integer value, and converting them would be undefined behaviour, so
// they get dashes.
TEST(Activity, RateTextIsTheTruncatedInteger) {
  const struct {
    double rate;
    const char* text;
  } cases[] = {
      {46, "46"}, {165, "165"}, {58.2, "58"}, {199.99, "199"}, {0, "0"}, {-0.5, "0"}, {-7.9, "-7"},
      {std::numeric_limits<double>::infinity(), "---"}, {std::nan(""), "---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(ActivityRateText(c.rate), c.text);
  }
}

}  // namespace
}  // namespace termalis
