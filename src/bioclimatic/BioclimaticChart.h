#pragma once

#include "bioclimatic/ChartGrid.h"
#include "draw/DrawingSurface.h"

namespace termalis {

struct ClimateData;

// What the bioclimatic chart shows: the program-wide tables and climate, and
// whether the zones have been asked for.
struct BioclimaticChartView {
  const ChartGridTables& tables;
  const ClimateData& climate;
  bool zonesShown = false;
};

// Draws the whole bioclimatic chart: grid, points, hour count and, when
// asked for, the zone outlines with their legend. Nothing before the tables are ready.
void PaintBioclimaticChart(DrawingSurface& surface, const BioclimaticChartView& view);

}  // namespace termalis
