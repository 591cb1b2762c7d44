#pragma once

#include <string>

#include "comfortzone/ComfortGrid.h"
#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis {

// Draws the comfort-zone chart: the zone's cells in olive, the grid over them
// and the captions of the zone's conditions. Nothing before the tables are ready.
void DrawComfortChart(DrawingSurface& surface, const ChartGridTables& tables,
                      const ComfortGrid& grid, const ComfortZoneInputs& inputs);

// The four captions, top to bottom: clothing, air velocity, activity, PMV limit.
struct ComfortChartCaptions {
  std::string clothing, velocity, activity, pmvLimit;
};
ComfortChartCaptions MakeComfortChartCaptions(const ComfortZoneInputs& inputs);

}  // namespace termalis
