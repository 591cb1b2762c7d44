/*
 * Compares a climate health's problem ranges with an expected list, position by position.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climate/ClimateHealth.h"

namespace termalis::test {

// The health's ranges are exactly these, in order.
inline void ExpectRanges(const ClimateHealth& health, const std::vector<ClimateProblemRange>& expected) {
  // A fatal size mismatch returns here, so the loop below never indexes past the shorter list.
  ASSERT_EQ(health.ranges.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("range " + std::to_string(i));
    EXPECT_EQ(health.ranges[i].problem, expected[i].problem);
    EXPECT_EQ(health.ranges[i].first, expected[i].first);
    EXPECT_EQ(health.ranges[i].last, expected[i].last);
  }
}

}  // namespace termalis::test
