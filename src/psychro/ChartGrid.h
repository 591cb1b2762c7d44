#pragma once

#include <array>

#include "draw/DrawingSurface.h"

namespace termalis {

// Chart units: x to the right, y downward, origin top-left. The chart area
// spans x 30..530 (0..50 °C) and y 330..0 (0..30 g/kg).

// x of a whole dry-bulb temperature [°C]: 10 units per degree from x = 30.
int ChartX(int t);
// x of a temperature read from a table: 30 + round(10 t), ties to even.
int ChartXOf(double t);
// y of a humidity ratio [kg/kg]: 330 - round(11000 w), ties to even.
int ChartY(double w);
// The chart area as a rectangle, its edges included: what the curves, the
// points and the zones are drawn inside.
inline constexpr Rect ChartFrame{30, 0, 531, 331};

// y of a table's curve point, 330 - round(11 (1000 w)): the grid's curves are
// mapped this way, which may differ from ChartY by the rounding of 1000 w.
int CurveY(double w);

// Curve tables of the psychrometric grid for one pressure. Indices start at 1
// like the curves they number; slot 0 is unused.
struct ChartGridTables {
  // [r][c]: humidity ratio [kg/kg] at 10 r % and c - 1 °C; r = 10 is saturation.
  std::array<std::array<double, 52>, 11> relHumidityCurve{};
  // Wet-bulb lines k = 1..9 for 0, 5, ..., 40 °C wet bulb.
  std::array<double, 10> wetBulbStart{};       // humidity ratio on the saturation curve
  std::array<double, 10> wetBulbEnd{};         // dry bulb at zero humidity, or 100 when past 50 °C
  std::array<double, 10> wetBulbEdge{};        // humidity ratio at 50 °C, when the end is 100
  std::array<double, 31> dewPointEnd{};        // dew point [°C] of k g/kg, k = 1..30
  bool gridTablesReady = false;
};

// The marker in wetBulbEnd of a line that leaves the chart at 50 °C.
inline constexpr double WetBulbLeavesAtRightEdge = 100.0;

// Fills the tables for pressure pressurePa [Pa] and sets gridTablesReady.
void ComputeChartGridTables(ChartGridTables& tables, double pressurePa);

// The chart's three fonts: F1 for the humidity axis title (read upward),
// F2 horizontal, F3 along the wet-bulb lines.
inline constexpr FontRequest ChartFontF1{15, 7, 905};
inline constexpr FontRequest ChartFontF2{15, 7, 0};
inline constexpr FontRequest ChartFontF3{15, 7, 450};

// Draws the psychrometric grid from the tables, labelled with the whole
// pressure pressureKPa; leaves F2 selected. Draws nothing with tables not ready.
void DrawChartGrid(DrawingSurface& surface, const ChartGridTables& tables, int pressureKPa);

}  // namespace termalis
