#pragma once

#include <string>
#include <vector>

#include "bioclimatic/ChartGrid.h"
#include "bioclimatic/ZoneClassification.h"

namespace termalis {

// A classifier test in words and numbers, as the explanation and the rules
// page print it: "bulbo seco 25.300 °C < 29 °C: sim",
// "razão de umidade 0.012000 kg/kg < L2(t) = 0.020825 kg/kg: não".
std::string ClassifierTestText(const ClassifierTest& test);

// The rules of the zones as the classifier applies them: each line one
// branch, indented by depth, read top to bottom; the first branch whose
// tests all hold gives the zone. Written from the classifier's own tests
// (ClassifierLines for the straight lines).
std::vector<std::string> ZoneRuleLines();

// The zones whose outline on the chart holds the point (its chart position,
// ChartXOf(t), ChartY(w); a point on an outline counts), in the drawing
// order. The outlines are the drawing's, not the classifier's limits, so a
// point may lie in several or in none.
std::vector<BioclimaticZone> ZonesWhoseOutlineHolds(double t, double w, const ChartGridTables& tables);

}  // namespace termalis
