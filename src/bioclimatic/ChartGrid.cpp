/*
 * Converts temperatures and humidity ratios to chart units and fills the curve tables for one
 * pressure. The tables have to be computed before the chart is drawn, and gridTablesReady tells
 * readers that they are.
 */
#include "bioclimatic/ChartGrid.h"

#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis {

int ChartX(int t) { return 30 + 10 * t; }

int ChartXOf(double t) { return 30 + static_cast<int>(RoundHalfEven(10.0 * t)); }

// y falls as the humidity ratio rises: 0.010 kg/kg gives 330 - 110 = 220.
int ChartY(double w) { return 330 - static_cast<int>(RoundHalfEven(11000.0 * w)); }

// Multiplies in two steps, so near a half it can round differently from ChartY.
int CurveY(double w) { return 330 - static_cast<int>(RoundHalfEven(11.0 * (1000.0 * w))); }

void ComputeChartGridTables(ChartGridTables& tables, double pressurePa) {
  // Lowered first and raised last, so half-filled tables don't count as ready.
  tables.gridTablesReady = false;
  for (int r = 1; r <= 10; ++r) {
    double t = 0.0;
    for (int c = 1; c <= 51; ++c, t += 1.0) {
      tables.relHumidityCurve[r][c] = HumidityRatioFromRelHumidity(t, 10.0 * r, pressurePa);
    }
  }
  for (int k = 1; k <= 9; ++k) {
    const double twb = 5 * (k - 1);
    tables.wetBulbStart[k] = HumidityRatioFromWetBulb(twb, twb, pressurePa);
    const double ws = SaturationHumidityRatio(twb, pressurePa);
    // 2.301 rather than the 2.381 of the wet-bulb relation: the drawn lines
    // end a little to the right of W = 0, as the chart has always drawn them.
    tables.wetBulbEnd[k] = (2501.0 - 2.301 * twb) * ws + twb;
    // The line would leave past 50 °C: the end becomes a marker and wetBulbEdge, set only here,
    // holds its height at the right edge.
    if (tables.wetBulbEnd[k] > 50.0) {
      tables.wetBulbEnd[k] = WetBulbLeavesAtRightEdge;
      tables.wetBulbEdge[k] = HumidityRatioFromWetBulb(50.0, twb, pressurePa);
    }
  }
  double start = 10.0;
  for (int k = 1; k <= 30; ++k, start += 1.5) {
    tables.dewPointEnd[k] = DewPointFromHumidityRatio(k / 1000.0, pressurePa, start);
  }
  tables.gridTablesReady = true;
}

}  // namespace termalis
