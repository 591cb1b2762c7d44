#include "psychro/ChartGrid.h"

#include <string>

#include "common/NumberText.h"
#include "draw/ClipSurface.h"
#include "psychro/Psychro.h"

namespace termalis {

namespace {

// A rounded coordinate as an int. Values from damaged climate lines can be
// huge or not a number; they land far outside the surface instead of
// overflowing the conversion.
int ToUnits(double rounded) {
  constexpr double farOff = 1.0e6;
  if (!(rounded > -farOff)) return static_cast<int>(-farOff);
  if (rounded > farOff) return static_cast<int>(farOff);
  return static_cast<int>(rounded);
}

}  // namespace

int ChartX(int t) { return 30 + 10 * t; }

int ChartXOf(double t) { return 30 + ToUnits(RoundHalfEven(10.0 * t)); }

int ChartY(double w) { return 330 - ToUnits(RoundHalfEven(11000.0 * w)); }

int CurveY(double w) { return 330 - ToUnits(RoundHalfEven(11.0 * (1000.0 * w))); }

void ComputeChartGridTables(ChartGridTables& tables, double pressurePa) {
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
    // end a little to the right of W = 0, where the chart's grid puts them.
    tables.wetBulbEnd[k] = (2501.0 - 2.301 * twb) * ws + twb;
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

namespace {

constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};

// The right axis and the bottom axis.
void DrawAxes(DrawingSurface& surface) {
  surface.moveTo(530, 0);
  surface.lineTo(530, 330);
  surface.lineTo(30, 330);
}

// Constant dry bulb up to saturation; none at 50 °C, where the axis stands.
void DrawDryBulbLines(DrawingSurface& inside, const ChartGridTables& tables) {
  const auto& saturation = tables.relHumidityCurve[10];
  inside.moveTo(30, 330);
  inside.lineTo(30, ChartY(saturation[1]));
  for (int t = 1; t <= 49; ++t) {
    inside.moveTo(ChartX(t), 330);
    inside.lineTo(ChartX(t), CurveY(saturation[t + 1]));
  }
}

// Constant humidity ratio from the right axis to the dew point.
void DrawHumidityRatioLines(DrawingSurface& surface, const ChartGridTables& tables) {
  for (int g = 1; g <= 30; ++g) {
    const int y = 330 - 11 * g;
    int x = ChartXOf(tables.dewPointEnd[g]);
    if (x < 30) x = 30;
    surface.moveTo(530, y);
    surface.lineTo(x, y);
  }
}

// Every 10 °C below the bottom axis and every 10 g/kg right of the right one.
void DrawTicks(DrawingSurface& surface) {
  for (int t = 0; t <= 40; t += 10) {
    surface.moveTo(ChartX(t), 330);
    surface.lineTo(ChartX(t), 335);
  }
  for (int g = 0; g <= 30; g += 10) {
    surface.moveTo(530, 330 - 11 * g);
    surface.lineTo(535, 330 - 11 * g);
  }
}

// 10 % to 100 %, the last over the ends of the dry-bulb lines.
void DrawRelativeHumidityCurves(DrawingSurface& inside, const ChartGridTables& tables) {
  for (int r = 1; r <= 10; ++r) {
    inside.moveTo(30, CurveY(tables.relHumidityCurve[r][1]));
    for (int c = 2; c <= 51; ++c) inside.lineTo(30 + 10 * (c - 1), CurveY(tables.relHumidityCurve[r][c]));
  }
}

// The pressure, the dry-bulb axis's title and both axes' numbers.
void DrawAxisLabels(DrawingSurface& surface, int pressureKPa) {
  surface.textOut(10, 10, "Pressão " + std::to_string(pressureKPa) + " [kPa]");
  surface.textOut(190, 350, "Temperatura de bulbo seco [°C]");
  surface.textOut(540, 220, "10");
  surface.textOut(540, 110, "20");
  surface.textOut(540, 0, "30");
  for (int t = 0; t <= 50; t += 10) surface.textOut(25 + 10 * t, 335, std::to_string(t));
}

// From saturation down to zero humidity, or to the right edge when they leave there.
void DrawWetBulbLines(DrawingSurface& inside, const ChartGridTables& tables) {
  for (int k = 1; k <= 9; ++k) {
    const int twb = 5 * (k - 1);
    int x1 = ChartXOf(tables.wetBulbEnd[k]);
    int y1 = 330;
    if (x1 > 530) {
      x1 = 530;
      y1 = ChartY(tables.wetBulbEdge[k]);
    }
    inside.moveTo(ChartX(twb), ChartY(tables.wetBulbStart[k]));
    inside.lineTo(x1, y1);
  }
}

void DrawWetBulbLabels(DrawingSurface& surface) {
  surface.textOut(145, 210, "Temperatura de Bulbo Úmido [°C]");
  surface.textOut(20, 278, "0");
  surface.textOut(120, 238, "10");
  surface.textOut(215, 165, "20");
  surface.textOut(315, 25, "30");
}

}  // namespace

void DrawChartGrid(DrawingSurface& surface, const ChartGridTables& tables, int pressureKPa) {
  if (!tables.gridTablesReady) return;
  surface.setPen(Black, 1);
  surface.setFont(ChartFontF1);
  surface.textOut(565, 250, "Razão de Umidade - w[g/kg]");
  DrawAxes(surface);

  // The curves stop at the frame: past 30 g/kg the saturation and the upper
  // humidity curves would run far above the chart.
  ClipSurface inside(surface, ChartFrame);
  surface.setPen(Green, 1);
  DrawDryBulbLines(inside, tables);
  DrawHumidityRatioLines(surface, tables);
  DrawTicks(surface);

  surface.setPen(Black, 1);
  DrawRelativeHumidityCurves(inside, tables);
  surface.setFont(ChartFontF2);
  DrawAxisLabels(surface, pressureKPa);

  surface.setPen(Blue, 1);
  DrawWetBulbLines(inside, tables);
  surface.setFont(ChartFontF3);
  DrawWetBulbLabels(surface);
  surface.setFont(ChartFontF2);
}

}  // namespace termalis
