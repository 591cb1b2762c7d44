/*
 * Paints the adaptive chart onto a surface that records each drawing operation, then checks the
 * recorded rectangles and texts instead of pixels. Each test builds a constant year, analyses it
 * and passes year and result together to the painter. Hour points and band strips are both filled
 * rectangles, so the tests tell them apart by size and by month colour.
 */
#include "adaptive/AdaptiveChart.h"

#include <gtest/gtest.h>

#include <set>

#include "draw/RecordingSurface.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

HourlyDryBulbs ConstantYear(double t) {
  HourlyDryBulbs year;
  year.dryBulb.fill(t);
  year.hasValue.fill(true);
  return year;
}

bool IsMonthColour(Rgb colour) {
  for (int m = 1; m <= 12; ++m) {
    if (MonthColour(m) == colour) return true;
  }
  return false;
}

// Every hour with a value and a mean is one point in its month's colour.
TEST(AdaptiveChart, OnePointPerHourInItsMonthsColour) {
  HourlyDryBulbs year = ConstantYear(24);
  // One hour without a value leaves 8760 - 1 = 8759 points.
  year.hasValue[5000] = false;
  const AdaptiveResult result = AnalyseAdaptiveComfort(year, {});
  RecordingSurface surface;
  PaintAdaptiveChart(surface, {year, result, "TESTE"});
  EXPECT_EQ(surface.openSaves(), 0);
  int points = 0;
  std::set<int> months;
  for (const auto& op : surface.ofKind(Kind::FillRect)) {
    // Size alone could match some other small fill, so the colour is checked as well.
    if (op.rect.right - op.rect.left != 2 || op.rect.bottom - op.rect.top != 2) continue;
    if (!IsMonthColour(op.brush)) continue;
    ++points;
  }
  EXPECT_EQ(points, 8759);
  // Packs the three channels into one integer, which the set can order and compare.
  for (int m = 1; m <= 12; ++m) months.insert(MonthColour(m).red * 65536 + MonthColour(m).green * 256 + MonthColour(m).blue);
  EXPECT_EQ(months.size(), 12u) << "twelve distinct month colours";
  EXPECT_NE(surface.findText("Conforto adaptativo - ASHRAE 55 - TESTE"), nullptr);
  EXPECT_NE(surface.findText("Média predominante da temperatura externa t_pma (7 dias) [°C]"), nullptr);
  EXPECT_NE(surface.findText("Bulbo seco externo = temperatura operativa [°C]"), nullptr);
  EXPECT_NE(surface.findText("Jan"), nullptr);
  EXPECT_NE(surface.findText("Dez"), nullptr);
}

// EN 16798-1 shades a category only where both its limits hold
// (15 < θ_rm < 30); below 15 °C only the upper limit is drawn.
TEST(AdaptiveChart, BandsAreShadedOnlyWhereTheModelDefinesThem) {
  const HourlyDryBulbs year = ConstantYear(20);
  for (const AdaptiveModel model : {AdaptiveModel::Ashrae55, AdaptiveModel::En16798}) {
    SCOPED_TRACE(AdaptiveModelInfoOf(model).name);
    const AdaptiveResult result = AnalyseAdaptiveComfort(year, {model, 7, 0});
    RecordingSurface surface;
    PaintAdaptiveChart(surface, {year, result, ""});
    // The x axis runs 0 to 40 °C over chart units 55 to 470.
    const auto meanAt = [](int x) { return (x - 55 + 0.5) * 40.0 / (470 - 55); };
    int strips = 0;
    // Both start outside the 0 to 40 axis, so the first strip replaces them.
    double lowest = 100, highest = -100;
    for (const auto& op : surface.ofKind(Kind::FillRect)) {
      if (op.rect.right - op.rect.left != 1 || IsMonthColour(op.brush)) continue;
      ++strips;
      lowest = std::min(lowest, meanAt(op.rect.left));
      highest = std::max(highest, meanAt(op.rect.left));
    }
    EXPECT_GT(strips, 0);
    // ASHRAE's range includes its ends, EN's does not. Strips are judged at their centre: x = 158
    // gives 103.5 * 40 / 415 = 9.98, outside ASHRAE's range, and x = 159 gives 10.07, inside.
    if (model == AdaptiveModel::Ashrae55) {
      EXPECT_GE(lowest, 10.0);
      EXPECT_LE(highest, 33.5);
    } else {
      EXPECT_GT(lowest, 15.0);
      EXPECT_LT(highest, 30.0);
    }
  }
}

}  // namespace
}  // namespace termalis
