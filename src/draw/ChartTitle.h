#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "draw/DrawingSurface.h"

namespace termalis {

// The line above an exported or printed chart that names its climate: its
// height, and the font and left edge of its text [chart units].
inline constexpr int ChartTitleHeight = 22;
inline constexpr FontRequest ChartTitleFont{14, 7, 0};
inline constexpr int ChartTitleLeft = 10;

// The height of a chart's page with its title line, or the chart's own
// height for no title [chart units].
int TitledChartHeight(int chartHeight, std::string_view title);

// The title cut to whole characters within widthUnits (its last one then
// "…"), at the title font's average width.
std::string FittedChartTitle(std::string_view title, int widthUnits);

// Draws the title on the first ChartTitleHeight units and the chart below
// it, moved down by that much; the chart alone, where it is, for no title.
void PaintTitledChart(DrawingSurface& surface, std::string_view title, int widthUnits,
                      const std::function<void(DrawingSurface&)>& paint);

}  // namespace termalis
