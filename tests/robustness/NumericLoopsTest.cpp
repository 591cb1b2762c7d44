// The program's own iterations (the PMV surface temperature, the SET search,
// the dew-point search) end within their limits for every input, finite or
// not, and report what they could not settle instead of returning garbage.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "comfort/Pmv.h"
#include "comfort/Set.h"
#include "comfortzone/ComfortGrid.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

namespace termalis::test {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Values no field lets through but a caller of the core may pass.
constexpr std::array<double, 13> Extremes = {
    NaN, Inf, -Inf, DBL_MAX, -DBL_MAX, 1e308, -1e308, 1e5, -1e5, 0.0, -0.0,
    std::numeric_limits<double>::denorm_min(), -273.15,
};

// An ordinary case of each model's arguments: 25 °C, 0.1 m/s, 1 clo, office work.
constexpr std::array<double, 6> PmvOrdinary = {25, 25, 0.1, 1500, 0.155, 70};  // ta tr var pa icl m
constexpr std::array<double, 6> SetOrdinary = {25, 25, 0.1, 50, 0.155, 70};    // ta tr var rh icl m

std::string Describe(const std::array<double, 6>& a) {
  std::string text;
  for (const double v : a) text += std::to_string(v) + " ";
  return text;
}

// Every argument alone, and every pair of arguments, over the extremes.
template <class Check>
void OverExtremes(const std::array<double, 6>& ordinary, Check check) {
  for (std::size_t i = 0; i < ordinary.size(); ++i) {
    for (const double x : Extremes) {
      std::array<double, 6> a = ordinary;
      a[i] = x;
      check(a);
      for (std::size_t j = i + 1; j < ordinary.size(); ++j) {
        for (const double y : Extremes) {
          std::array<double, 6> b = a;
          b[j] = y;
          check(b);
        }
      }
    }
  }
}

TEST(NumericLoops, PmvSurfaceTemperatureEndsWithinItsPassesForAnyInput) {
  OverExtremes(PmvOrdinary, [](const std::array<double, 6>& a) {
    const PmvResult r = ComputePmv(a[0], a[1], a[2], a[3], a[4], a[5]);
    ASSERT_GE(r.passes, 1) << Describe(a);
    ASSERT_LE(r.passes, PmvPassLimit) << Describe(a);
    // A vote called settled is a number.
    if (r.converged) {
      ASSERT_TRUE(std::isfinite(r.pmv)) << Describe(a);
    }
  });
}

TEST(NumericLoops, SetSearchEndsWithinItsStepsForAnyInput) {
  OverExtremes(SetOrdinary, [](const std::array<double, 6>& a) {
    const SetResult r = ComputeSet(a[0], a[1], a[2], a[3], a[4], a[5]);
    ASSERT_LE(r.searchSteps, SetSearchStepLimit) << Describe(a);
    if (r.converged) {
      ASSERT_TRUE(std::isfinite(r.set)) << Describe(a);
    }
    const double percentage = PpdFromSet(r.set);
    if (std::isfinite(r.set)) {
      ASSERT_GE(percentage, 0.0) << Describe(a);
      ASSERT_LE(percentage, 100.0) << Describe(a);
    }
  });
}

TEST(NumericLoops, DewPointSearchEndsForAnyHumidityPressureAndStart) {
  for (const double w : Extremes) {
    for (const double p : Extremes) {
      for (const double start : Extremes) {
        const double dew = DewPointFromHumidityRatio(w, p, start);
        // NaN when there is no answer; otherwise a grid temperature below the start.
        if (!std::isnan(dew)) {
          EXPECT_TRUE(std::isfinite(dew)) << w << " " << p << " " << start;
          EXPECT_LE(dew, start) << w << " " << p << " " << start;
          EXPECT_GT(dew, -273.15) << w << " " << p << " " << start;
        }
      }
    }
  }
}

TEST(NumericLoops, ChartTablesAndComfortGridAtAnyPressureOrInputs) {
  for (const double pressure : Extremes) {
    SCOPED_TRACE(pressure);
    ChartGridTables tables;
    ComputeChartGridTables(tables, pressure);
    EXPECT_TRUE(tables.gridTablesReady);
    for (int k = 1; k <= 30; ++k) {
      const double dew = tables.dewPointEnd[k];
      EXPECT_TRUE(std::isnan(dew) || std::isfinite(dew)) << k;
    }
  }
  for (std::size_t i = 0; i < 5; ++i) {
    for (const double x : Extremes) {
      std::array<double, 5> v = {70, 0.155, 0.1, 0.5, 101};
      v[i] = x;
      const ComfortZoneInputs inputs{v[0], v[1], v[2], v[3], v[4]};
      const ComfortGrid grid = ComputeComfortGrid(inputs, inputs.pressureKPa * 1000.0);
      EXPECT_GE(grid.count(), 0);
      EXPECT_LE(grid.count(), ComfortGridColumns * ComfortGridRows);
    }
  }
}

}  // namespace
}  // namespace termalis::test
