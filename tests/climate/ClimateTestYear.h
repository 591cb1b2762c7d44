#pragma once

#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"
#include "climate/ClimatePoints.h"
#include "psychro/Psychro.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iomanip>
#include <string>

namespace termalis::test {

inline int DayOfLine(int line) { return (line - 1) / 24 + 1; }
inline int HourOfLine(int line) { return (line - 1) % 24 + 1; }
inline int FirstLineOfDay(int day) { return (day - 1) * 24 + 1; }

// Line n of the test year tells where it came from: the dry bulb is 10 °C
// plus its hour (11.0 to 34.0 °C, so each day is hottest at hour 24 and
// coldest at hour 1) and the wet bulb is its day of the year in tenths
// (0.1 to 36.5 °C). No two lines give the same point.
inline ClimateRecord YearLine(int line) {
  return {(100 + 10 * HourOfLine(line)) / 10.0, DayOfLine(line) / 10.0};
}

inline std::string YearLineText(int line) {
  char text[32];
  std::snprintf(text, sizeof text, "%5d%3d%3d\r\n", DayOfLine(line), 100 + 10 * HourOfLine(line),
                DayOfLine(line));
  return text;
}

// The first `lines` lines of the test year.
inline std::string YearText(int lines = 8760) {
  std::string text;
  for (int n = 1; n <= lines; ++n) text += YearLineText(n);
  return text;
}

// Point i must be the conversion of (t, twb); exact, as the same conversion makes both.
inline void ExpectPoint(const ClimatePoints& points, int i, double t, double twb) {
  ASSERT_LT(i, points.pointCount);
  const auto k = static_cast<std::size_t>(i);
  const float w = static_cast<float>(HumidityRatioFromWetBulb(t, twb, ClimatePressure));
  EXPECT_EQ(points.dryBulb[k], static_cast<float>(t))
      << "point " << i << std::setprecision(15) << ": dry bulb " << points.dryBulb[k]
      << " expected " << t;
  EXPECT_EQ(points.humidityRatio[k], w)
      << "point " << i << std::setprecision(15) << ": humidity ratio " << points.humidityRatio[k]
      << " expected " << w << " (t " << t << ", twb " << twb << ")";
}

// Point i must come from line n of the test year.
inline void ExpectPointFromLine(const ClimatePoints& points, int i, int line) {
  SCOPED_TRACE("line " + std::to_string(line));
  const ClimateRecord r = YearLine(line);
  ExpectPoint(points, i, r.dryBulb, r.wetBulb);
}

}  // namespace termalis::test
