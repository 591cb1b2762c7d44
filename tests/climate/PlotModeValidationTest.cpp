/*
 * Checks how the text of the two range dialogs becomes either an error message or a set of
 * numbers. Tables of six or two strings go through the validators, where an empty optional means
 * the input is accepted, and separate checks convert such fields into a window or a month range.
 * Both steps rest on reading a field as a whole number: text that is not purely digits counts as 0
 * and so falls below the lower limit of 1. When several fields are wrong, the earliest check in
 * dialog order decides the message.
 */
#include "climate/PlotModeValidation.h"

#include <gtest/gtest.h>

namespace termalis {
namespace {

struct DayHourCase {
  const char* name;
  std::array<std::string, 6> fields;  // months, days, hours: initial then final
  std::optional<std::string> message;
};

// Months are judged before days, and days, including their order, before hours. A day's upper
// limit follows its own month: final day 31 is refused for April although the initial month is
// January. The order of the days matters only within one month, so 20 to 10 is refused for March
// but accepted from March to April.
TEST(ValidateDayHourWindow, ReportsTheFirstFailingCheck) {
  const std::optional<std::string> ok;
  // The leading zeros row uses 09 and 08 because neither is a valid octal number: a parser that
  // took the base from the prefix would read 0 and refuse them.
  const DayHourCase cases[] = {
      {"a valid window", {"1", "1", "1", "1", "1", "24"}, ok},
      {"initial month 13", {"13", "12", "1", "1", "1", "24"}, "Mês inicial entre 1 e 12"},
      {"empty initial month", {"", "12", "1", "1", "1", "24"}, "Mês inicial entre 1 e 12"},
      {"a letter reads as 0", {"1a", "12", "1", "1", "1", "24"}, "Mês inicial entre 1 e 12"},
      {"final month 0", {"1", "0", "1", "1", "1", "24"}, "Mês final entre 1 e 12"},
      {"final month 13", {"1", "13", "1", "1", "1", "24"}, "Mês final entre 1 e 12"},
      {"months 10 to 9", {"10", "9", "1", "1", "1", "24"}, "Mês inicial maior que mês final"},
      {"months 9 to 10", {"9", "10", "1", "1", "1", "24"}, ok},
      {"30 February", {"2", "2", "30", "28", "1", "24"},
       "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {"empty initial day", {"2", "2", "", "28", "1", "24"},
       "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {"31 April as final day", {"1", "4", "1", "31", "1", "24"},
       "Dia final entre 1 e 28/30/31 dependendo do mês"},
      {"31 to 31 January", {"1", "1", "31", "31", "1", "24"}, ok},
      {"days 20 to 10 of one month", {"3", "3", "20", "10", "1", "24"}, "Dia inicial maior que dia final"},
      {"20 March to 10 April", {"3", "4", "20", "10", "1", "24"}, ok},
      {"initial hour 0", {"1", "1", "1", "1", "0", "24"}, "Hora inicial entre 1 e 24"},
      {"empty final hour", {"1", "1", "1", "1", "1", ""}, "Hora final entre 1 e 24"},
      {"final hour 25", {"1", "1", "1", "1", "1", "25"}, "Hora final entre 1 e 24"},
      {"hours 20 to 15", {"1", "1", "1", "1", "20", "15"}, "Hora inicial maior que hora final"},
      {"hours 15 to 20", {"1", "1", "1", "1", "15", "20"}, ok},
      {"equal hours", {"1", "1", "1", "1", "12", "12"}, ok},
      {"leading zeros", {"09", "10", "01", "31", "08", "18"}, ok},
      {"everything wrong: the months first", {"", "", "", "", "", ""}, "Mês inicial entre 1 e 12"},
      {"days and hours wrong: the day first", {"5", "5", "40", "1", "30", "1"},
       "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {"day order before the hours", {"5", "5", "9", "1", "30", "1"}, "Dia inicial maior que dia final"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValidateDayHourWindow(c.fields), c.message);
  }
}

TEST(ValidateDayHourWindow, FieldsBecomeTheWindowInDialogOrder) {
  // Six different values, so that two fields swapped in the conversion cannot go unnoticed.
  const DayHourWindow w = DayHourWindowFromFields({"09", "10", "1", "31", "8", "18"});
  EXPECT_EQ(w.initialMonth, 9);
  EXPECT_EQ(w.finalMonth, 10);
  EXPECT_EQ(w.initialDay, 1);
  EXPECT_EQ(w.finalDay, 31);
  EXPECT_EQ(w.initialHour, 8);
  EXPECT_EQ(w.finalHour, 18);
}

// Equal months are a valid range of one month. With 13 and 0 both fields are wrong, and the
// message names the initial one.
TEST(ValidateMonthRange, ReportsTheFirstFailingCheck) {
  const std::optional<std::string> ok;
  const struct {
    const char* name;
    std::array<std::string, 2> fields;
    std::optional<std::string> message;
  } cases[] = {
      {"1 to 12", {"1", "12"}, ok},
      {"12 to 12", {"12", "12"}, ok},
      {"9 to 10", {"9", "10"}, ok},
      {"empty initial month", {"", "5"}, "Mês inicial entre 1 e 12"},
      {"initial month 13 and final month 0", {"13", "0"}, "Mês inicial entre 1 e 12"},
      {"final month 0", {"1", "0"}, "Mês final entre 1 e 12"},
      {"final month 13", {"1", "13"}, "Mês final entre 1 e 12"},
      {"10 to 9", {"10", "9"}, "Mês inicial maior que mês final"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValidateMonthRange(c.fields), c.message);
  }
  const MonthRange r = MonthRangeFromFields({"03", "11"});
  EXPECT_EQ(r.initialMonth, 3);
  EXPECT_EQ(r.finalMonth, 11);
}

TEST(DialogFieldValue, ReadsTheDigitsAsAWholeNumber) {
  EXPECT_EQ(DialogFieldValue(""), 0);
  EXPECT_EQ(DialogFieldValue("7"), 7);
  EXPECT_EQ(DialogFieldValue("07"), 7);
  EXPECT_EQ(DialogFieldValue("24"), 24);
  // A trailing blank or a sign spoils the whole field; the digit beside it is not salvaged.
  EXPECT_EQ(DialogFieldValue("1 "), 0);
  EXPECT_EQ(DialogFieldValue("-1"), 0);
  // Twenty digits exceed a 64-bit integer. The result must stay above the largest limit, 24, so
  // that the range checks refuse it instead of seeing a wrapped value that happens to fit.
  EXPECT_GT(DialogFieldValue("99999999999999999999"), 24);
}

}  // namespace
}  // namespace termalis
