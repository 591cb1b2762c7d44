#pragma once

#include <utility>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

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

// The outline the chart draws for the zone, as the points of its lines in
// chart units, closed (the last point is the first) when the drawing closes it.
std::vector<std::pair<int, int>> ZoneOutline(BioclimaticZone zone, const ChartGridTables& tables);

}  // namespace termalis
