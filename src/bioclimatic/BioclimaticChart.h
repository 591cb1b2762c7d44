#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis {

struct ClimateData;
struct ClimatePoints;
struct ClimateYear;

// The title line of an exported or printed chart of the climate: the file's
// name and, for an EPW or a station file, the place
// ("SAO_PAULO.epw — Sao.Paulo-Congonhas.AP, SP, BRA").
std::string ClimateChartTitle(const ClimateYear& year);

// What the bioclimatic chart shows: the program-wide tables and climate,
// whether the zones have been asked for, and whether the points are shown
// as the hours in each cell of the chart (a colour scale) instead of dots.
struct BioclimaticChartView {
  const ChartGridTables& tables;
  const ClimateData& climate;
  bool zonesShown = false;
  bool densityShown = false;
  // A second climate's points drawn over the first's, for a comparison; none
  // when nothing is compared.
  const ClimateData* compared = nullptr;
};

// The colour of the compared climate's points and of their legend mark.
inline constexpr Rgb ComparedPointColour{0, 112, 192};

// The extent of the bioclimatic chart with its texts and legends [chart units]:
// what its window shows and the tool draws.
inline constexpr int BioclimaticChartWidth = 600;
inline constexpr int BioclimaticChartHeight = 480;

// Draws the whole bioclimatic chart: grid, points (dots, or the hours per
// cell with their colour scale), hour count, how many points lie off the
// chart and, when asked for, the zone outlines with their legend. Nothing
// before the tables are ready. Curves, points and zones stay inside ChartFrame.
void PaintBioclimaticChart(DrawingSurface& surface, const BioclimaticChartView& view);

// The font of the months' names beside the monthly means.
inline constexpr FontRequest MonthLabelFont{11, 6, 0};

// The box a text drawn at (x, y) in the font takes [chart units]: its
// characters' count times the average width across (trailing blanks draw
// nothing), the cell's height down.
Rect TextBox(int x, int y, std::string_view utf8, const FontRequest& font);

// A monthly mean's name ("Jan" to "Dez") and the top-left corner it is drawn at.
// A name placed away from its mean (no free place lies nearer its own mean
// than another) is joined to it by a thin line from (pointX, pointY).
struct MonthLabel {
  int month = 0;
  std::string text;
  int x = 0, y = 0;
  bool leader = false;
  int pointX = 0, pointY = 0;
};
inline constexpr Rgb MonthLeaderColour{96, 96, 96};

// Where each plotted monthly mean's name goes: beside its point, inside the
// chart's frame, clear of the boxes in `taken` (the chart's other texts),
// of every mean's point and of the names placed before it, where it can be
// nearer its own mean than any other. A mean with no free place nearby is
// left unnamed.
std::vector<MonthLabel> PlaceMonthLabels(const ClimatePoints& points, const std::vector<Rect>& taken);

// True when the point (dry bulb t [°C], humidity ratio w [kg/kg]) lies on the
// chart, 0 to 50 °C and 0 to 30 g/kg with the edges; false for NaN.
bool PointOnTheChart(double t, double w);

// The chart's cells of 1 °C by 1 g/kg: column c holds c to c + 1 °C, row r
// holds r to r + 1 g/kg (the last column and row also their upper edge).
inline constexpr int DensityColumns = 50;
inline constexpr int DensityRows = 30;

// How many points lie in each cell, the largest of those counts, and how
// many points lie off the chart.
struct ChartDensity {
  std::array<std::array<int, DensityColumns>, DensityRows> hours{};  // [row][column]
  int most = 0;
  int offChart = 0;
};
ChartDensity CountChartDensity(const ClimatePoints& points);

// The colour scale of the counts: classes that end at 1, 5, 10, 20, 50,
// 100, 200, 500, ... points, the last at the largest count, so that a few
// hours at the fringe and hundreds in the core both show. At most
// DensityMaxClasses (the lowest merged into the first); none when no cell
// holds a point.
inline constexpr int DensityMaxClasses = 8;
struct DensityScale {
  std::vector<int> upper;  // the largest count of each class, rising
};
DensityScale DensityScaleFor(int most);
// The colour of a cell holding `count` points (1 or more) on the scale.
Rgb DensityColour(const DensityScale& scale, int count);
// The counts a class stands for, "1", "2–5", "201–358".
std::string DensityClassLabel(const DensityScale& scale, std::size_t k);

// The legend's title: what a cell counts, hours or, for monthly means, points.
std::string DensityLegendTitle(bool monthlyMeans);

// The outline the chart draws for the zone, as the points of its lines in
// chart units before the frame cuts them, closed (the last point is the
// first) when the drawing closes it.
std::vector<std::pair<int, int>> ZoneOutline(BioclimaticZone zone, const ChartGridTables& tables);

}  // namespace termalis
