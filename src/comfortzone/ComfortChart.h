#pragma once

#include <string>
#include <vector>

#include "comfortzone/ComfortGrid.h"
#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis {

// A second zone over the chart's own, such as a published standard's: its
// cells hatched and outlined in crimson (the grid has green, blue and black
// lines), and its legend lines under the chart.
struct ComfortChartOverlay {
  ComfortGrid grid;
  std::vector<std::string> legend;
};
inline constexpr Rgb OverlayColour{190, 0, 110};
// The legend: a hatched swatch at the left, its lines beside it, one under
// the other, below the dry-bulb axis's title.
inline constexpr int OverlaySwatchX = 30, OverlayLegendX = 60, OverlayLegendY = 375, OverlayLegendLine = 18;

// Draws the comfort-zone chart: the zone's cells in olive, the overlay's
// hatch over them when given, the grid over both, the overlay's outline, the
// captions of the zone's conditions and the overlay's legend. Nothing before
// the tables are ready.
void DrawComfortChart(DrawingSurface& surface, const ChartGridTables& tables,
                      const ComfortGrid& grid, const ComfortZoneInputs& inputs,
                      const ComfortChartOverlay* overlay = nullptr);

// The four captions, top to bottom: clothing, air velocity, activity, PMV limit.
struct ComfortChartCaptions {
  std::string clothing, velocity, activity, pmvLimit;
};
ComfortChartCaptions MakeComfortChartCaptions(const ComfortZoneInputs& inputs);

}  // namespace termalis
