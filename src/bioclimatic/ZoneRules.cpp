#include "bioclimatic/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/PercentageReport.h"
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

const char* Sign(ClassifierComparison c, bool holds) {
  switch (c) {
    case ClassifierComparison::Less: return holds ? "<" : "≥";
    case ClassifierComparison::LessOrEqual: return holds ? "≤" : ">";
    case ClassifierComparison::Greater: return holds ? ">" : "≤";
    case ClassifierComparison::GreaterOrEqual: return holds ? "≥" : "<";
  }
  return "";
}

const ClassifierLine* LineOf(ClassifierLimit limit) {
  for (const ClassifierLine& line : ClassifierLines()) {
    if (line.limit == limit) return &line;
  }
  return nullptr;
}

// "0.012 - 0.0004 t" style: L1(t) = -0.0004 t + 0.012.
std::string LineFormula(const ClassifierLine& line) {
  return std::string(line.name) + "(t) = " + Constant(line.slope) + " t + " + Constant(line.intercept) + " kg/kg";
}

// A test as a condition of a rule, without the point's numbers.
std::string ConditionText(const ClassifierTest& test, bool holds) {
  std::string text = std::string(QuantityName(test.quantity)) + " " + Sign(test.comparison, holds) + " ";
  if (const ClassifierLine* line = LineOf(test.limit)) return text + std::string(line->name) + "(t)";
  return text + Constant(test.bound) + UnitOf(test.quantity);
}

bool SameTest(const ClassifierTest& a, const ClassifierTest& b) {
  return a.quantity == b.quantity && a.comparison == b.comparison && a.limit == b.limit &&
         a.outcome == b.outcome && (a.limit != ClassifierLimit::Constant || a.bound == b.bound);
}

struct Branch {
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
  for (int i = 0; i <= 1000; ++i) {
    const double t = i * 0.05;
    const double saturation = SaturationHumidityRatio(t, StandardPressurePa);
    for (int j = 1; j <= 600; ++j) {
      const double w = j * 0.00005;
      if (w > saturation) break;
      const BioclimaticZone zone = ClassifyPoint(t, w, tests);
      auto found = std::find_if(branches.begin(), branches.end(), [&](const Branch& b) {
        return b.tests.size() == tests.size() && std::equal(tests.begin(), tests.end(), b.tests.begin(), SameTest);
      });
      if (found == branches.end()) {
        branches.push_back({tests, zone});
        found = branches.end() - 1;
      }
      const double rh = RelHumidityFromHumidityRatio(t, w, StandardPressurePa);
      const double twb = WetBulbFromHumidityRatio(t, w, StandardPressurePa);
      found->minT = std::min(found->minT, t), found->maxT = std::max(found->maxT, t);
      found->minW = std::min(found->minW, w), found->maxW = std::max(found->maxW, w);
      found->minRh = std::min(found->minRh, rh), found->maxRh = std::max(found->maxRh, rh);
      if (std::isfinite(twb)) found->minTwb = std::min(found->minTwb, twb), found->maxTwb = std::max(found->maxTwb, twb);
    }
  }
  // Tests read in order: false outcomes (going on to the next) before true.
  std::sort(branches.begin(), branches.end(), [](const Branch& a, const Branch& b) {
    const std::size_t n = std::min(a.tests.size(), b.tests.size());
    for (std::size_t k = 0; k < n; ++k) {
      if (a.tests[k].outcome != b.tests[k].outcome) return a.tests[k].outcome;
    }
    return a.tests.size() < b.tests.size();
  });
  return branches;
}

}  // namespace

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

std::vector<std::string> ZoneRuleLines() {
  std::vector<std::string> lines;
  lines.push_back("O classificador testa, nesta ordem, o bulbo seco t, a razão de umidade w e, onde");
  lines.push_back("preciso, a umidade relativa (fração, à pressão de 101325 Pa); o primeiro ramo cujos");
  lines.push_back("testes valem dá a zona. Cada ponto cai em uma só zona: onde os contornos da carta");
  lines.push_back("se sobrepõem, decide a ordem dos testes abaixo, não o desenho.");
  lines.push_back("Retas: ");
  for (const ClassifierLine& line : ClassifierLines()) lines.back() += (lines.back().size() > 7 ? "; " : "") + LineFormula(line);
  lines.push_back("");
  for (const Branch& branch : BranchesOnTheChart()) {
    std::string rule;
    for (const ClassifierTest& test : branch.tests) {
      rule += (rule.empty() ? "" : " e ") + ConditionText(test, test.outcome);
    }
    lines.push_back(std::string(ZoneInfoOf(branch.zone).reportLabel) + ": " + rule);
    lines.push_back("    na carta: t " + Number(branch.minT, 2) + " a " + Number(branch.maxT, 2) + " °C, w " +
                    Number(branch.minW * 1000, 2) + " a " + Number(branch.maxW * 1000, 2) + " g/kg, UR " +
                    Number(branch.minRh * 100, 0) + " a " + Number(branch.maxRh * 100, 0) + " %, TBU " +
                    Number(branch.minTwb, 1) + " a " + Number(branch.maxTwb, 1) + " °C");
  }
  return lines;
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
      const double cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
      if (std::fabs(cross) < 1e-9 && x >= std::min(x1, x2) && x <= std::max(x1, x2) &&
          y >= std::min(y1, y2) && y <= std::max(y1, y2)) {
        onEdge = true;
      }
      if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
    }
    if (inside || onEdge) zones.push_back(zone);
  }
  return zones;
}

}  // namespace termalis
