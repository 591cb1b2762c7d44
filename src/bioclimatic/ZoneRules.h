#pragma once

#include <string>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "psychro/ChartGrid.h"

namespace termalis {

// A classifier test in words and numbers, as the explanation and the rules
// page print it: "bulbo seco 25.300 °C < 29 °C: sim",
// "razão de umidade 0.012000 kg/kg < L2(t) = 0.020825 kg/kg: não".
std::string ClassifierTestText(const ClassifierTest& test);

// The rules of the zones as the classifier applies them, as a tree: each
// line one test, indented by its depth, the deeper ones made only when the
// line above holds; a leaf names its zone. Found by running the classifier
// itself over the chart (0 to 50 °C, dry air to saturation), so it cannot
// drift from it.
struct RuleLine {
  int depth = 0;
  std::string text;
};
std::vector<RuleLine> ZoneRuleLines();
// The words before the tree: how to read it, the five lines' formulas.
std::vector<std::string> ZoneRuleIntroduction();

// The limits that bound each zone on the chart, from the same run: dry
// bulb [°C], humidity ratio [kg/kg], relative humidity [fraction] and wet
// bulb [°C]; found is false for a zone met nowhere on the chart.
struct ZoneBounds {
  BioclimaticZone zone;
  bool found = false;
  double minT = 1e9, maxT = -1e9, minW = 1e9, maxW = -1e9, minRh = 1e9, maxRh = -1e9, minTwb = 1e9, maxTwb = -1e9;
};
std::vector<ZoneBounds> ZoneBoundsOnTheChart();

// The zones whose outline on the chart holds the point (its chart position,
// ChartXOf(t), ChartY(w); a point on an outline counts), in the drawing
// order. The outlines are the drawing's, not the classifier's limits, so a
// point may lie in several or in none.
std::vector<BioclimaticZone> ZonesWhoseOutlineHolds(double t, double w, const ChartGridTables& tables);

}  // namespace termalis
