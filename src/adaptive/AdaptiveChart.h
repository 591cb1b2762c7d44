#pragma once

#include <string>

#include "adaptive/AdaptiveComfort.h"
#include "draw/DrawingSurface.h"

namespace termalis {

// The adaptive comfort chart, AdaptiveChartWidth x AdaptiveChartHeight chart
// units: x the day's outdoor mean (prevailing or running), y the hour's dry
// bulb taken as operative temperature; the bands shaded where the model
// defines them, the year's hours as points coloured by month.
inline constexpr int AdaptiveChartWidth = 600;
inline constexpr int AdaptiveChartHeight = 480;

struct AdaptiveChartView {
  const HourlyDryBulbs& hours;
  const AdaptiveResult& result;
  std::string caption;  // the file or place, under the title; may be empty
};

// The report's own: the y axis fitted to the points and the bands (in 5 K
// steps) instead of at least -10 to 50 °C, and its own x axis label.
struct AdaptiveChartStyle {
  bool fitToData = false;
  std::string meanAxisLabel;  // empty: the chart's own
};

// The colour of the points of month 1 to 12.
Rgb MonthColour(int month);

void PaintAdaptiveChart(DrawingSurface& surface, const AdaptiveChartView& view);
void PaintAdaptiveChart(DrawingSurface& surface, const AdaptiveChartView& view, const AdaptiveChartStyle& style);

}  // namespace termalis
