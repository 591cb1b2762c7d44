#include "psychro/PointReadout.h"

#include <gtest/gtest.h>

namespace termalis {
namespace {

TEST(ReadoutTexts, AreFormattedWithTheirTenthAndWholeGrams) {
  struct Case {
    double value;
    const char* text;
  };
  const Case temperatures[] = {
      {25.0, "25.0 [°C]  "},
      {0.3, "0.3 [°C]  "},
      {49.9, "49.9 [°C]  "},
      // A tenth rounding up to 10 carries: never "0.10".
      {0.97, "1.0 [°C]  "},
      {12.96, "13.0 [°C]  "},
      {0.04, "0.0 [°C]  "},
  };
  for (const Case& c : temperatures) EXPECT_EQ(FormatReadoutTemperature(c.value), c.text) << c.value;
  const Case humidities[] = {{10.0, "10 [g/kg]  "}, {1.0 / 11, "0 [g/kg]  "}, {29.6, "30 [g/kg]  "}};
  for (const Case& c : humidities) EXPECT_EQ(FormatReadoutHumidity(c.value), c.text) << c.value;
}

// Where a click falls, in window units: the chart area is 30 < x < 530 and
// y < 330 as unsigned 16-bit values; points on or above saturation (at
// 101325 Pa) mark nothing.
TEST(ReadOutChartPoint, TellsOutsideAboveSaturationAndAPoint) {
  struct Case {
    const char* name;
    int x, y;
    bool inside;
    bool belowSaturation;
    const char* temperature;
    const char* humidity;
  };
  const Case cases[] = {
      {"25 °C, 10 g/kg", 280, 220, true, true, "25.0 [°C]  ", "10 [g/kg]  "},
      {"left edge", 30, 200, false, false, "", ""},
      {"right edge", 530, 200, false, false, "", ""},
      {"bottom edge", 280, 330, false, false, "", ""},
      {"above the window", 280, -5, false, false, "", ""},
      {"10 °C, 11.8 g/kg: above saturation", 130, 200, true, false, "", ""},
      {"0.1 °C, 30 g/kg", 31, 0, true, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto point = ReadOutChartPoint(c.x, c.y);
    ASSERT_EQ(point.has_value(), c.inside);
    if (!point) continue;
    EXPECT_EQ(point->marker, (Rect{c.x - 2, c.y - 2, c.x + 2, c.y + 2}));
    EXPECT_EQ(point->belowSaturation, c.belowSaturation);
    EXPECT_EQ(point->temperature, c.temperature);
    EXPECT_EQ(point->humidity, c.humidity);
  }
}

}  // namespace
}  // namespace termalis
