/*
 * Fixes how the program turns text into numbers and back. ReadNumber answers 0 to text it cannot
 * read, while the field readers return an empty optional, so a typed zero stays distinct from an
 * error there. FormatTenths cuts off digits where FormatFixed rounds as printf does. The tests
 * also hold reading and writing independent of the C locale, and cover rounding of ties and the
 * recognition of exact tenths.
 */
#include "common/NumberText.h"
#include "common/Tenths.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace termalis {
namespace {

struct ReadCase {
  const char* name;
  const char* text;
  double expected;
};

// Blanks may lead but not trail, and a point needs digits on both sides. Rejected texts come back
// as 0, so a caller cannot tell them from a typed zero.
TEST(ReadNumber, AcceptsOnlyACompleteNumber) {
  const ReadCase cases[] = {
      {"digits", "235", 235.0},
      {"leading blanks", "  5", 5.0},
      {"negative", "-12", -12.0},
      {"explicit plus", "+5", 5.0},
      {"fraction", "1.25", 1.25},
      {"exponent", "1e2", 100.0},
      {"exponent with sign", "25E-1", 2.5},
      {"fraction and exponent", "-1.5e+1", -15.0},
      {"minus zero", "-0", 0.0},
      {"empty", "", 0.0},
      {"only blanks", "   ", 0.0},
      {"trailing blank", "5  ", 0.0},
      {"leading point", ".5", 0.0},
      {"trailing point", "5.", 0.0},
      {"lone minus", "-", 0.0},
      {"lone point", ".", 0.0},
      {"two points", "1.2.3", 0.0},
      {"letters", "12x", 0.0},
      {"nan", "nan", 0.0},
      {"inf", "inf", 0.0},
      {"hex", "0x10", 0.0},
      {"exponent without digits", "1e", 0.0},
      {"tab is not a blank", "\t5", 0.0},
      {"comma is not a point", "1,5", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadNumber(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(ReadNumber, NulByteInsideTheTextMakesItNotANumber) {
  // The explicit length keeps the NUL inside the view. The literal is split because \02 written
  // together would be a single octal escape.
  EXPECT_EQ(ReadNumber(std::string_view("1\0" "2", 3)), 0.0);
}

// Too large a number is not treated as unreadable: it becomes an infinity with its sign, and a
// caller's range check has to catch it. Too small a number becomes 0.
TEST(ReadNumber, OutOfRangeValuesBecomeInfinityOrZero) {
  EXPECT_EQ(ReadNumber("1e308"), 1e308);
  EXPECT_EQ(ReadNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e-999"), 0.0);
  EXPECT_EQ(ReadNumber("0.0001e-400"), 0.0);
}

// The window system sets the C library's locale from the desktop; under
// pt_BR its decimal separator is a comma, and the texts the program writes
// and reads back must not follow it. The test command generates the locale.
TEST(NumberTexts, IgnoreTheLocaleDecimalSeparator) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, since the next setlocale call may overwrite the text the pointer refers to.
  const std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr)
      << "the pt_BR.UTF-8 locale is not installed (locale-gen pt_BR.UTF-8)";
  char probe[8];
  // Shows that the comma really is in force. With a locale that kept the point, the expectations
  // below would pass without testing anything.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << "the locale's separator is not a comma: the test shows nothing";
  EXPECT_EQ(ReadNumber("1.5"), 1.5);
  EXPECT_EQ(ReadNumber("1,5"), 0.0);
  EXPECT_EQ(FormatFixed(0.813, 5, 3), "0.813");
  EXPECT_EQ(FormatFixed(25.0, 6, 2), " 25.00");
  EXPECT_EQ(FormatTenths(12.97), "12.9");
  // The locale belongs to the whole process, so it must be put back for the tests that follow. The
  // checks above are EXPECTs, which do not return early and skip this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Digits past the first decimal are dropped, not rounded: 12.97 gives 12.9, and 1096 * 100 / 8760
// = 12.511 gives 12.5, the same as 1095 hours would.
TEST(FormatTenths, TruncatesBothParts) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {12.97, "12.9"}, {0.04, "0.0"}, {100.0, "100.0"}, {12.5, "12.5"},
      {-1.99, "-1.9"}, {-1.0, "-1.0"}, {-0.44, "0.4"}, {0.0, "0.0"},
      {9.04, "9.0"},   {1095.0 * 100 / 8760, "12.5"}, {1096.0 * 100 / 8760, "12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTenths(c.value), c.expected) << "value " << c.value;
  }
}

// Without a special case, NaN or infinity would have to be converted to an integer on the way,
// which C++ leaves undefined.
TEST(FormatTenths, NeverShowsANonFiniteValueAsANumber) {
  EXPECT_EQ(FormatTenths(std::numeric_limits<double>::quiet_NaN()), "---");
  EXPECT_EQ(FormatTenths(std::numeric_limits<double>::infinity()), "---");
}

// The width is a minimum: 25.00 is padded to six characters, while 12345.678 at width 4 is written
// in full. The last digit is rounded, giving 12345.7 where FormatTenths would cut to 12345.6.
TEST(FormatFixed, WritesLikePrintfWidthAndPrecision) {
  EXPECT_EQ(FormatFixed(25.0, 6, 2), " 25.00");
  EXPECT_EQ(FormatFixed(1500.0, 6, 1), "1500.0");
  EXPECT_EQ(FormatFixed(-0.44, 4, 1), "-0.4");
  EXPECT_EQ(FormatFixed(9.04, 4, 1), " 9.0");
  EXPECT_EQ(FormatFixed(12345.678, 4, 1), "12345.7");
}

// More lenient than ReadNumber about blanks on either side, tabs, .5 and 777., but stricter about
// size: 1e999 is refused here and does not become infinity.
TEST(ReadDecimalField, AcceptsDecimalNumbersInFullAndNothingElse) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"24.0", 24.0},        {"-3.3", -3.3},        {" 26.00 ", 26.0},     {"\t5.6", 5.6},
      {"+5", 5.0},           {"101325", 101325.0},  {"1e2", 100.0},        {"2.5E-1", 0.25},
      {".5", 0.5},           {"777.", 777.0},       {"-0", -0.0},          {"", std::nullopt},
      {"   ", std::nullopt}, {"abc", std::nullopt}, {"24.0x", std::nullopt}, {"2 4", std::nullopt},
      {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
      {"0x10", std::nullopt}, {"--5", std::nullopt}, {"+-5", std::nullopt}, {"-", std::nullopt},
      {"+", std::nullopt},   {".", std::nullopt},   {"e5", std::nullopt},  {"5e", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto value = ReadDecimalField(c.text);
    // Once both sides agree on having a value, the comparison below can dereference both.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_EQ(*value, *c.value);
    }
  }
  // Bytes that are not text at all.
  EXPECT_FALSE(ReadDecimalField(std::string("2\0" "4", 3)));
  EXPECT_FALSE(ReadDecimalField("\xFF\xFE"));
}

TEST(ReadDecimalField, GivesTheCorrectlyRoundedDoubleOfEveryPlainDecimal) {
  // Plain decimals are read without from_chars; the double must be the very
  // one from_chars gives (correctly rounded), to the bit, sign of zero
  // included, from one digit to beyond the fifteen the short way takes.
  std::mt19937_64 random(2212);
  std::vector<std::string> texts = {"0.1", "-0.0", "0.000000000000001", "999999999999999", "9999999999999999",
                                    "1234567.89012345", "0.30000000000000004", "92473", "-45.3", "24.00"};
  // The generator has a fixed seed, so a failing text comes up again in the next run.
  for (int n = 0; n < 20000; ++n) {
    // Gives 1 to 18 digits, on both sides of the fifteen up to which the short way is taken.
    const int digits = 1 + static_cast<int>(random() % 18);
    std::string text = random() % 2 ? "-" : "";
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      // The point is written before digit number point, so 3 digits with point 1 give the form
      // 1.23. The values 0 and digits produce no point at all, which keeps leading and trailing
      // points out of the texts.
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const std::string_view body = text.front() == '-' ? std::string_view(text).substr(1) : std::string_view(text);
    double expected = 0;
    std::from_chars(body.data(), body.data() + body.size(), expected);
    // The sign is applied after reading the digits; negating 0.0 gives -0.0, as wanted for the
    // text -0.0.
    if (text.front() == '-') expected = -expected;
    const auto value = ReadDecimalField(text);
    ASSERT_TRUE(value) << text;
    // Compared as bits because == takes 0.0 and -0.0 for equal and would miss a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

// Leading zeros are plain decimal, so 0024 is 24 and not octal. A plus sign is refused here,
// unlike in ReadDecimalField, and 2147483648, one past the largest 32-bit int, is refused and not
// clamped.
TEST(ReadIntegerField, AcceptsWholeNumbersWithinInt) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"1", 1},      {" 12 ", 12},           {"-3", -3},           {"1.0", std::nullopt},
      {"0024", 24},  {"12345", 12345},       {"+3", std::nullopt}, {"2147483648", std::nullopt},
      {"x", std::nullopt}, {"", std::nullopt}, {"99999999999", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ReadIntegerField(c.text), c.value);
  }
}

// The third argument caps the result: 99999 becomes 1000, and so does a run of digits too long for
// a long long. Blanks are refused anywhere, and a lone sign is no number.
TEST(ReadWholeNumber, TakesDigitsAndASignWhereAllowedAndCaps) {
  struct Case {
    const char* text;
    bool allowSign;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"12", false, 12},     {"", false, std::nullopt},   {"1 2", false, std::nullopt}, {" 1", false, std::nullopt},
      {"+5", false, std::nullopt}, {"+5", true, 5},       {"-4", true, -4},             {"-", true, std::nullopt},
      {"99999", false, 1000}, {"99999999999999999999999", true, 1000}, {"1.5", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadWholeNumber(c.text, c.allowSign, 1000), c.value);
  }
}

// Only exact ties go to the even neighbour: 1.5 and 2.5 both give 2, while 2.6 goes to the nearer
// 3.
TEST(RoundHalfEven, RoundsTiesToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0.0);
  EXPECT_EQ(RoundHalfEven(1.5), 2.0);
  EXPECT_EQ(RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(RoundHalfEven(2.6), 3.0);
}

TEST(KeptTenthOf, FindsExactlyTheTenthsAsTheyAreRead) {
  // Every tenth a file can give, read as a file's reader reads it, is found;
  // the doubles next to it, and values outside the kept range, are not.
  for (int k = LowestKeptTenth; k <= HighestKeptTenth; ++k) {
    // Dividing the two exact integers gives the double nearest to the tenth, the same one a
    // correctly rounded reader gets from its decimal text.
    const double t = k / 10.0;
    ASSERT_EQ(KeptTenthOf(t), k) << t;
    // One representable step away is already too far, so the match is exact and not within a
    // tolerance. At k = 0 this step is the smallest positive double.
    ASSERT_FALSE(KeptTenthOf(std::nextafter(t, 1e9))) << t;
    ASSERT_FALSE(KeptTenthOf(std::nextafter(t, -1e9))) << t;
  }
  EXPECT_EQ(KeptTenthOf(-0.0), 0);
  // NaN, infinity and 1e300 are included because converting them to an integer unchecked would be
  // undefined.
  for (const double t : {-70.1, 70.1, 1e300, -HUGE_VAL, std::nan("")}) EXPECT_FALSE(KeptTenthOf(t)) << t;
}

}  // namespace
}  // namespace termalis
