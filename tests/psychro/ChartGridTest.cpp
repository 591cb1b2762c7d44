/*
 * Computes the chart's grid tables at a given pressure and compares the curves and line ends with
 * known positions. The tables hold humidity ratios in kg/kg and temperatures in °C; most checks
 * convert these to whole chart units first, so a difference shows up as it would on the drawing.
 * The last test compares raw table values at two pressures instead.
 */
#include "psychro/ChartGrid.h"

#include <gtest/gtest.h>

#include "psychro/Psychro.h"

namespace termalis {
namespace {

// GoogleTest builds a new fixture for each test, so every one starts from freshly computed tables.
class ChartGridAtStandardPressure : public ::testing::Test {
protected:
  void SetUp() override { ComputeChartGridTables(tables, StandardPressurePa); }
  ChartGridTables tables;
};

TEST(ChartMapping, MapsTemperatureAndHumidityToChartUnits) {
  EXPECT_EQ(ChartX(0), 30);
  EXPECT_EQ(ChartX(50), 530);
  // 30 + 10 * 14.2 = 172.
  EXPECT_EQ(ChartXOf(14.2), 172);
  EXPECT_EQ(ChartY(0.0), 330);
  EXPECT_EQ(ChartY(0.030), 0);
  EXPECT_EQ(ChartY(0.010), 220);
  // 11000 * 0.0005 = 5.5 rounds to the even 6.
  EXPECT_EQ(ChartY(0.0005), 324);
}

TEST_F(ChartGridAtStandardPressure, CurvesPassThroughTheChartsReferencePoints) {
  const struct {
    const char* name;
    // Row r stands for 10 * r percent relative humidity and column c for c - 1 °C: {5, 51} is 50 %
    // at 50 °C. A negative y lies above the chart's top edge at y = 0.
    int r, c, y;
  } points[] = {
      {"saturation at 0 °C", 10, 1, 289},   {"saturation at 10 °C", 10, 11, 246},
      {"saturation at 20 °C", 10, 21, 169}, {"saturation at 30 °C", 10, 31, 31},
      {"saturation at 50 °C", 10, 51, -618}, {"10 % at 0 °C", 1, 1, 326},
      {"10 % at 50 °C", 1, 51, 246},        {"50 % at 0 °C", 5, 1, 309},
      {"50 % at 50 °C", 5, 51, -113},
  };
  for (const auto& p : points) {
    EXPECT_EQ(CurveY(tables.relHumidityCurve[p.r][p.c]), p.y) << p.name;
  }
  // The saturation curve leaves the top of the chart between 31 and 32 °C
  // (13 and -7 units).
  EXPECT_EQ(CurveY(tables.relHumidityCurve[10][32]), 13);
  EXPECT_EQ(CurveY(tables.relHumidityCurve[10][33]), -7);
  EXPECT_TRUE(tables.gridTablesReady);
}

TEST_F(ChartGridAtStandardPressure, HumidityLinesEndOnTheSaturationCurve) {
  // Saturated air at 0 °C holds about 3.7 g/kg (y = 289), so the lines of 1 to 3 g/kg meet
  // saturation below 0 °C, left of the chart's edge at x = 30.
  for (int g = 1; g <= 3; ++g) EXPECT_LT(ChartXOf(tables.dewPointEnd[g]), 30) << g << " g/kg";
  EXPECT_EQ(ChartXOf(tables.dewPointEnd[4]), 37);
  EXPECT_EQ(ChartXOf(tables.dewPointEnd[10]), 172);
  EXPECT_EQ(ChartXOf(tables.dewPointEnd[30]), 346);
}

TEST_F(ChartGridAtStandardPressure, WetBulbLinesRunFromSaturationToTheirEnds) {
  const struct {
    int k;
    int startX, startY, endX, endY;
  } lines[] = {
      {1, 30, 289, 124, 330},   // 0 °C
      {4, 180, 213, 442, 330},  // 15 °C
      {5, 230, 169, 530, 304},  // 20 °C leaves at the right edge
      {9, 430, -207, 530, -158},  // 40 °C
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.k);
    const int twb = 5 * (l.k - 1);
    EXPECT_EQ(ChartX(twb), l.startX);
    EXPECT_EQ(ChartY(tables.wetBulbStart[l.k]), l.startY);
    int x1 = ChartXOf(tables.wetBulbEnd[l.k]);
    int y1 = 330;
    // A line normally ends on the bottom axis, where the air is dry. One that would get there
    // beyond 50 °C is cut at x = 530 and takes its height from the edge table: for 20 °C, y = 304,
    // about 2.4 g/kg.
    if (x1 > 530) {
      x1 = 530;
      y1 = ChartY(tables.wetBulbEdge[l.k]);
    }
    EXPECT_EQ(x1, l.endX);
    EXPECT_EQ(y1, l.endY);
  }
}

TEST(ChartGridTables, FollowThePressure) {
  ChartGridTables low;
  ComputeChartGridTables(low, 50000);
  ChartGridTables standard;
  ComputeChartGridTables(standard, StandardPressurePa);
  // Lower pressure: more water per kg of dry air at saturation, a higher curve.
  EXPECT_GT(low.relHumidityCurve[10][21], standard.relHumidityCurve[10][21]);
  EXPECT_NEAR(low.relHumidityCurve[10][21], SaturationHumidityRatio(20, 50000), 1e-15);
  // At lower pressure the same humidity ratio means a lower vapour pressure, hence a lower dew
  // point.
  EXPECT_LT(low.dewPointEnd[10], standard.dewPointEnd[10]);
}

}  // namespace
}  // namespace termalis
