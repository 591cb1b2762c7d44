/*
 * Checks that months are numbered from 1, and that the numbers just outside 1 to 12 give an empty
 * text.
 */
#include "bioclimatic/MonthlyBreakdown.h"

#include <gtest/gtest.h>

namespace termalis {
namespace {

TEST(MonthAbbreviation, NamesTheMonthsInPortuguese) {
  EXPECT_STREQ(MonthAbbreviation(1), "Jan");
  EXPECT_STREQ(MonthAbbreviation(2), "Fev");
  EXPECT_STREQ(MonthAbbreviation(5), "Mai");
  EXPECT_STREQ(MonthAbbreviation(12), "Dez");
  EXPECT_STREQ(MonthAbbreviation(0), "");
  EXPECT_STREQ(MonthAbbreviation(13), "");
}

}  // namespace
}  // namespace termalis
