/*
 * Describes the classifier in words by running it, and tells which drawn outlines hold a point.
 * BranchesOnTheChart classifies a grid of air states and keeps one Branch for each distinct path
 * of tests, with the ranges its points cover. ZoneRuleLines prints the sorted branches as a tree,
 * and ZoneBoundsOnTheChart merges them by zone; both run the grid anew at each call.
 * ZonesWhoseOutlineHolds is independent of this and works on chart coordinates.
 */
#include "bioclimatic/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/ZonePercentages.h"
#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

std::string Number(double x, int decimals) { return Trimmed(FormatFixed(x, 0, decimals)); }

// The shortest text of a rule's constant: 10.5, 0.004, 0.0205.
std::string Constant(double x) {
  // Adds decimals until the text reads back as the same number: 0.0205 is rounded with 0 to 3
  // decimals and returned with 4. A value that 7 decimals can't hold is printed with 8.
  for (int decimals = 0; decimals < 8; ++decimals) {
    const std::string text = Number(x, decimals);
    if (std::fabs(ReadNumber(text) - x) < 1e-12) return text;
  }
  return Number(x, 8);
}

const char* QuantityName(ClassifierQuantity q) {
  switch (q) {
    case ClassifierQuantity::DryBulb: return "bulbo seco";
    case ClassifierQuantity::HumidityRatio: return "razão de umidade";
    case ClassifierQuantity::RelativeHumidity: return "umidade relativa";
  }
  return "";
}

const char* UnitOf(ClassifierQuantity q) {
  switch (q) {
    case ClassifierQuantity::DryBulb: return " °C";
    case ClassifierQuantity::HumidityRatio: return " kg/kg";
    case ClassifierQuantity::RelativeHumidity: return "";
  }
  return "";
}

int DecimalsOf(ClassifierQuantity q) {
  switch (q) {
    case ClassifierQuantity::DryBulb: return 3;
    case ClassifierQuantity::HumidityRatio: return 6;
    case ClassifierQuantity::RelativeHumidity: return 4;
  }
  return 3;
}

// The sign of the condition that is true: a test that failed gets the opposite sign, so "t < 29"
// with holds false prints as "≥".
const char* Sign(ClassifierComparison c, bool holds) {
  switch (c) {
    case ClassifierComparison::Less: return holds ? "<" : "≥";
    case ClassifierComparison::LessOrEqual: return holds ? "≤" : ">";
    case ClassifierComparison::Greater: return holds ? ">" : "≤";
    case ClassifierComparison::GreaterOrEqual: return holds ? "≥" : "<";
  }
  return "";
}

// Null for Constant, which the callers take as the sign to print the bound as a number.
const ClassifierLine* LineOf(ClassifierLimit limit) {
  for (const ClassifierLine& line : ClassifierLines()) {
    if (line.limit == limit) return &line;
  }
  return nullptr;
}

// "0.012 - 0.0004 t" style: L1(t) = -0.0004 t + 0.012.
std::string LineFormula(const ClassifierLine& line) {
  // The slope brings its own minus sign, while the plus is fixed text and relies on an intercept
  // that is not negative, as all five are.
  return std::string(line.name) + "(t) = " + Constant(line.slope) + " t + " + Constant(line.intercept) + " kg/kg";
}

// A test as a condition of a rule, without the point's numbers.
std::string ConditionText(const ClassifierTest& test, bool holds) {
  std::string text = std::string(QuantityName(test.quantity)) + " " + Sign(test.comparison, holds) + " ";
  if (const ClassifierLine* line = LineOf(test.limit)) return text + std::string(line->name) + "(t)";
  return text + Constant(test.bound) + UnitOf(test.quantity);
}

// Compares the step, not the point: the measured value is ignored, and so is the bound on a
// sloping line, which changes with t. Otherwise nearly every grid point would count as a branch of
// its own.
bool SameTest(const ClassifierTest& a, const ClassifierTest& b) {
  return a.quantity == b.quantity && a.comparison == b.comparison && a.limit == b.limit &&
         a.outcome == b.outcome && (a.limit != ClassifierLimit::Constant || a.bound == b.bound);
}

struct Branch {
  // These come from the first grid point that took the branch, so their values, and their bounds
  // on sloping lines, are that point's.
  std::vector<ClassifierTest> tests;
  BioclimaticZone zone;
  double minT = 1e9, maxT = -1e9, minW = 1e9, maxW = -1e9, minRh = 1e9, maxRh = -1e9, minTwb = 1e9, maxTwb = -1e9;
};

// Every branch of the classifier met on the chart's area (0 to 50 °C, dry
// air to saturation), found by running it over a fine grid, in the order
// of the tests (a branch that fails a test earlier comes first), with the
// range of the grid's points it took.
std::vector<Branch> BranchesOnTheChart() {
  std::vector<Branch> branches;
  std::vector<ClassifierTest> tests;
  struct Column {
    double minW = 1e9, maxW = -1e9;
  };
  std::vector<Column> columns;
  // Covers 1001 temperatures 0.05 °C apart and, for each, humidity ratios from 0.00005 up to 0.03
  // or saturation. A branch that no grid point takes is absent from the result, so a coarser grid
  // could lose narrow ones.
  for (int i = 0; i <= 1000; ++i) {
    const double t = i * 0.05;
    const double saturation = SaturationHumidityRatio(t, StandardPressurePa);
    // Columns run parallel to branches by index; a branch found further down must add its column
    // at once.
    columns.assign(branches.size(), Column{});
    for (int j = 1; j <= 600; ++j) {
      const double w = j * 0.00005;
      if (w > saturation) break;
      const BioclimaticZone zone = ClassifyPoint(t, w, tests);
      auto found = std::find_if(branches.begin(), branches.end(), [&](const Branch& b) {
        return b.tests.size() == tests.size() && std::equal(tests.begin(), tests.end(), b.tests.begin(), SameTest);
      });
      if (found == branches.end()) {
        branches.push_back({tests, zone});
        columns.emplace_back();
        // The push_back may have moved the vector's storage, so the iterator is taken again.
        found = branches.end() - 1;
      }
      Column& column = columns[static_cast<std::size_t>(found - branches.begin())];
      column.minW = std::min(column.minW, w), column.maxW = std::max(column.maxW, w);
    }
    // Relative humidity and wet bulb grow with w at a fixed t: a column's
    // extremes are at its driest and its most humid point.
    for (std::size_t b = 0; b < branches.size(); ++b) {
      // Grid humidity ratios are positive, so a negative maximum means that the branch met no
      // point at this temperature.
      if (columns[b].maxW < 0) continue;
      Branch& branch = branches[b];
      branch.minT = std::min(branch.minT, t), branch.maxT = std::max(branch.maxT, t);
      for (const double w : {columns[b].minW, columns[b].maxW}) {
        const double rh = RelHumidityFromHumidityRatio(t, w, StandardPressurePa);
        const double twb = WetBulbFromHumidityRatio(t, w, StandardPressurePa);
        branch.minW = std::min(branch.minW, w), branch.maxW = std::max(branch.maxW, w);
        branch.minRh = std::min(branch.minRh, rh), branch.maxRh = std::max(branch.maxRh, rh);
        // Left out when not finite, so that an infinity can't become a limit.
        if (std::isfinite(twb)) branch.minTwb = std::min(branch.minTwb, twb), branch.maxTwb = std::max(branch.maxTwb, twb);
      }
    }
  }
  // Tests read in order: false outcomes (going on to the next) before true.
  std::sort(branches.begin(), branches.end(), [](const Branch& a, const Branch& b) {
    const std::size_t n = std::min(a.tests.size(), b.tests.size());
    for (std::size_t k = 0; k < n; ++k) {
      // The first differing outcome decides, and the branch where that test holds goes first.
      // Outcomes are enough, because equal outcomes so far mean that the same test comes next.
      // Branches with a common beginning thus become neighbours, which ZoneRuleLines depends on.
      if (a.tests[k].outcome != b.tests[k].outcome) return a.tests[k].outcome;
    }
    return a.tests.size() < b.tests.size();
  });
  return branches;
}

}  // namespace

// Prints the comparison as the classifier made it and adds the outcome, whereas ConditionText
// turns the sign round for a failed test.
std::string ClassifierTestText(const ClassifierTest& test) {
  std::string text = std::string(QuantityName(test.quantity)) + " " +
                     Number(test.value, DecimalsOf(test.quantity)) + UnitOf(test.quantity) + " " +
                     Sign(test.comparison, true) + " ";
  if (const ClassifierLine* line = LineOf(test.limit)) {
    text += std::string(line->name) + "(t) = " + Number(test.bound, 6) + " kg/kg";
  } else {
    text += Constant(test.bound) + UnitOf(test.quantity);
  }
  return text + (test.outcome ? ": sim" : ": não");
}

std::vector<RuleLine> ZoneRuleLines() {
  std::vector<RuleLine> lines;
  const std::vector<Branch> branches = BranchesOnTheChart();
  const std::vector<ClassifierTest>* previous = nullptr;
  for (const Branch& branch : branches) {
    std::size_t shared = 0;
    // Tests shared with the previous branch are already printed, so only the rest follows, at its
    // own depth. After "bulbo seco < 10.5 °C", the next branch shares nothing, as its first
    // outcome differs: it prints "≥ 10.5 °C" at depth 0 and "< 14 °C" at depth 1.
    while (previous != nullptr && shared < previous->size() && shared < branch.tests.size() &&
           SameTest((*previous)[shared], branch.tests[shared])) {
      ++shared;
    }
    for (std::size_t k = shared; k < branch.tests.size(); ++k) {
      std::string text = ConditionText(branch.tests[k], branch.tests[k].outcome);
      // No path is the beginning of another, so a branch's last test is always among the new lines
      // and its zone is always printed.
      if (k + 1 == branch.tests.size()) text += "  →  " + std::string(ZoneInfoOf(branch.zone).reportLabel);
      lines.push_back({static_cast<int>(k), text});
    }
    previous = &branch.tests;
  }
  return lines;
}

std::vector<std::string> ZoneRuleIntroduction() {
  std::vector<std::string> lines = {"O classificador testa, nesta ordem, o bulbo seco t, a razão de umidade w e, onde preciso, a umidade",
          "relativa (fração, a 101325 Pa); cada linha abaixo é um teste, e as recuadas só são feitas quando a de",
          "cima vale. O primeiro ramo cujos testes valem dá a zona: cada ponto cai em uma só zona. Onde os",
          "contornos desenhados na carta se sobrepõem, decide esta ordem dos testes, não o desenho.",
          "Retas (w em kg/kg, t em °C):"};
  // The formulas follow ClassifierLines, but the sentences above are fixed text: a change to the
  // order of the tests or to the pressure has to be made there by hand.
  for (const ClassifierLine& line : ClassifierLines()) lines.push_back("    " + LineFormula(line));
  return lines;
}

std::vector<ZoneBounds> ZoneBoundsOnTheChart() {
  std::vector<ZoneBounds> bounds;
  // One entry per zone at its enumerator's index, which the lookup by b.zone below relies on.
  // Several branches may widen the same entry, so the limits form a box around the zone, and not
  // all states within it belong to the zone.
  for (int z = 0; z < ZoneCount; ++z) bounds.push_back({static_cast<BioclimaticZone>(z)});
  for (const Branch& b : BranchesOnTheChart()) {
    ZoneBounds& z = bounds[static_cast<std::size_t>(b.zone)];
    z.found = true;
    z.minT = std::min(z.minT, b.minT), z.maxT = std::max(z.maxT, b.maxT);
    z.minW = std::min(z.minW, b.minW), z.maxW = std::max(z.maxW, b.maxW);
    z.minRh = std::min(z.minRh, b.minRh), z.maxRh = std::max(z.maxRh, b.maxRh);
    z.minTwb = std::min(z.minTwb, b.minTwb), z.maxTwb = std::max(z.maxTwb, b.maxTwb);
  }
  return bounds;
}

std::vector<BioclimaticZone> ZonesWhoseOutlineHolds(double t, double w, const ChartGridTables& tables) {
  const double x = ChartXOf(t);
  const double y = ChartY(w);
  std::vector<BioclimaticZone> zones;
  for (const BioclimaticZone zone : ZoneDrawingOrder) {
    const std::vector<std::pair<int, int>> outline = ZoneOutline(zone, tables);
    bool inside = false, onEdge = false;
    // Closed from the last point back to the first, as a polygon.
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const std::size_t next = (i + 1) % outline.size();
      const double x1 = outline[i].first, y1 = outline[i].second;
      const double x2 = outline[next].first, y2 = outline[next].second;
      // Zero when the point is on the endless line through both corners; the range checks on x and
      // y then confine it to the side itself.
      const double cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
      if (std::fabs(cross) < 1e-9 && x >= std::min(x1, x2) && x <= std::max(x1, x2) &&
          y >= std::min(y1, y2) && y <= std::max(y1, y2)) {
        onEdge = true;
      }
      // Counts the sides crossed by a ray towards larger x; an odd number means inside. On the
      // side from (0,0) to (10,10) with y = 4 the crossing is at 4, so x = 3 toggles and x = 5
      // doesn't. Comparing both ends with > counts a corner shared by a rising pair of sides once,
      // and skips horizontal sides, whose y2 - y1 would be a zero divisor.
      if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
    }
    if (inside || onEdge) zones.push_back(zone);
  }
  return zones;
}

}  // namespace termalis
