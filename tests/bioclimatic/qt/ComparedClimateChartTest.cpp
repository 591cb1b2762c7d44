// The second climate of "Comparar Climas" on the chart: its points in their
// own colour over the first's, a legend line that covers nothing, and the
// first climate's drawing as it was.

#include <QColor>

#include <gtest/gtest.h>

#include <memory>

#include "ChartWindowFixture.h"
#include "bioclimatic/BioclimaticChart.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis::test {
namespace {

using Operation = RecordingSurface::Operation;
using OpKind = RecordingSurface::Kind;

bool SameOperation(const Operation& a, const Operation& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.fromX == b.fromX && a.fromY == b.fromY &&
         a.rect == b.rect && a.text == b.text && a.pen == b.pen && a.penWidth == b.penWidth && a.brush == b.brush &&
         a.font == b.font && a.opaqueText == b.opaqueText;
}

class ComparedClimateChartTest : public ChartWindowTest {
protected:
  ComparedClimateChartTest() : compared(std::make_unique<ClimateData>()) {
    LoadSaoPaulo(climate);
    EXPECT_TRUE(SendWindowMessage(chart, UM_CLIMATE_LOADED));
    FixedPlotParameters none;
    EXPECT_EQ(LoadClimate(DataFile("MANAUS.TRY"), PlotMode::AllHours, none, *compared).status, LoadStatus::Ok);
  }
  int comparedOnTheChart() const {
    int n = 0;
    for (int i = 0; i < compared->points.pointCount; ++i) {
      n += PointOnTheChart(compared->points.dryBulb[i], compared->points.humidityRatio[i]);
    }
    return n;
  }

  std::unique_ptr<ClimateData> compared;
};

// On the dots and on the density view, with and without the zones: the
// drawing with a second climate is the drawing without it and, in one
// block after the first climate's points and texts, the second's points in
// their colour and the legend line; no two texts overlap, the read-out's
// included.
TEST_F(ComparedClimateChartTest, TheSecondClimateIsOneBlockOverTheUnchangedFirst) {
  struct Case {
    const char* name;
    bool density, zones;
  } const cases[] = {{"dots", false, false}, {"dots and zones", false, true}, {"density and zones", true, true}};
  const int k = 4000;  // an hour of the sample year, read out to show the read-out's texts
  click(Qt::LeftButton, ChartXOf(climate.points.dryBulb[k]) + 1, ChartY(climate.points.humidityRatio[k]) + 1);
  ASSERT_TRUE(chart->readout().textsShown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface without, with;
    PaintBioclimaticChart(without, {charts.gridTables, climate, c.zones, c.density});
    PaintBioclimaticChart(with, {charts.gridTables, climate, c.zones, c.density, compared.get()});
    const auto& before = without.operations();
    const auto& after = with.operations();
    ASSERT_GT(after.size(), before.size());
    std::size_t first = 0;
    while (first < before.size() && SameOperation(before[first], after[first])) ++first;
    const std::size_t added = after.size() - before.size();
    for (std::size_t i = first; i < before.size(); ++i) {
      ASSERT_TRUE(SameOperation(before[i], after[i + added])) << "the first climate's drawing changed at " << i;
    }
    int squares = 0;
    for (std::size_t i = first; i < first + added; ++i) {
      const Operation& op = after[i];
      if (op.kind == OpKind::Rectangle) {
        EXPECT_EQ(op.pen, ComparedPointColour);
        ++squares;
      }
      if (op.kind == OpKind::FillRect) {
        EXPECT_EQ(op.brush, ComparedPointColour);
      }
    }
    EXPECT_EQ(squares, comparedOnTheChart());
    const Operation* legend = with.findText("B: 8760 horas");
    ASSERT_NE(legend, nullptr);
    chart->readout().paint(with);
    for (const std::string& pair : OverlappingTexts(with)) ADD_FAILURE() << "overlapping texts: " << pair;
  }
}

// The legend counts what is drawn: hours, or the twelve points of monthly
// means; in the same place, overlapping nothing.
TEST_F(ComparedClimateChartTest, TheLegendNamesMonthlyMeansAsPoints) {
  FixedPlotParameters none;
  ASSERT_EQ(LoadClimate(DataFile("MANAUS.TRY"), PlotMode::MonthlyMeans, none, *compared).status, LoadStatus::Ok);
  ASSERT_TRUE(compared->monthlyMeansPlotted);
  RecordingSurface drawn;
  PaintBioclimaticChart(drawn, {charts.gridTables, climate, true, false, compared.get()});
  const Operation* legend = drawn.findText("B: 12 pontos");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(drawn.findText("B: 8760 horas"), nullptr);
  for (const std::string& pair : OverlappingTexts(drawn)) ADD_FAILURE() << "overlapping texts: " << pair;
}

// The window shows the second climate's points in their colour until a
// right click takes them away with the first's.
TEST_F(ComparedClimateChartTest, TheWindowShowsTheSecondClimateUntilARightClick) {
  const QColor colour(ComparedPointColour.red, ComparedPointColour.green, ComparedPointColour.blue);
  const QRect chartArea(ChartFrame.left, ChartFrame.top, ChartFrame.right - ChartFrame.left,
                        ChartFrame.bottom - ChartFrame.top);
  EXPECT_EQ(CountColour(shot(), colour, chartArea), 0);
  chart->showComparedClimate(std::move(compared));
  const ClimateData& shown = *chart->comparedClimate();
  const QImage image = shot();
  EXPECT_GT(CountColour(image, colour, chartArea), 100);
  const int x = ChartXOf(shown.points.dryBulb[0]), y = ChartY(shown.points.humidityRatio[0]);
  EXPECT_TRUE(ColourNear(image, x, y, colour));
  click(Qt::RightButton, 300, 200);
  EXPECT_EQ(chart->comparedClimate(), nullptr);
  EXPECT_EQ(CountColour(shot(), colour, chartArea), 0);
}

}  // namespace
}  // namespace termalis::test
