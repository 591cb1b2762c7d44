// Windows of two subsystems driven together: the climate choice feeding the
// bioclimatic chart, and both charts printed at the same factors.
#include <QDialog>
#include <QRect>

#include <string>

#include "app/ProgramState.h"
#include "bioclimatic/qt/ChartWindowFixture.h"
#include "climate/qt/ClimateCommands.h"
#include "comfortzone/qt/ComfortChartWindow.h"
#include "platform/DialogUnits.h"
#include "support/PrintedPage.h"

namespace termalis::test {
namespace {

TEST_F(ChartWindowTest, ClimateLoadedThroughClimaShowsThePoints) {
  const QColor pointRed(255, 0, 0);
  // Spans x 31 to 529 and y 0 to 329, so red drawn elsewhere in the window is not counted.
  const QRect chartArea(31, 0, 499, 330);
  // The zero before the load shows that the red counted afterwards comes from the points.
  EXPECT_EQ(CountColour(shot(), pointRed, chartArea), 0);
  ClimateChoice choice;
  prompts.answerOpenFile(QString::fromStdString(DataFile("SAO_PAULO.TRY")));
  prompts.answerDialog([](QDialog& dialog) { return ClickButton(dialog, ControlName("button", 1)); });
  ChooseClimate(main.get(), choice, climate, prompts);
  EXPECT_EQ(climate.points.pointCount, 8760);
  // A pixel counts once however many hours fall on it, so the floor lies far below the 8760
  // points.
  EXPECT_GT(CountColour(shot(), pointRed, chartArea), 1000);
}

// At the same factors both charts print at the same size: each is about 500
// chart units across, 2 dots of 300 dpi each, so about 240 points.
TEST(BothCharts, PrintAtTheSameSize) {
  TempDir dir;
  ScriptedPrompts prompts;
  // 1 clo, 70 W/m², 0.1 m/s, PMV ± 0.5 at 101 kPa.
  ProgramState comfortState;
  // The clothing is given in m²K/W: 1 clo is 0.155.
  comfortState.comfort = {0.155, 70, 0.1, 0.5, 101};
  comfortState.charts.printing.printScaleX = comfortState.charts.printing.printScaleY = 2;
  FakeMainWindow comfortMain;
  auto* comfortChart = new ComfortChartWindow(comfortMain.clientArea(), comfortMain.link(), comfortState.comfort,
                                              comfortState.charts, prompts);
  comfortMain.setChild(comfortChart);
  // The answer to the print dialog must be waiting before the message below starts the printing.
  prompts.answerPrint(true);
  // The callback does the printing; the extent is then taken from what was printed to this PDF.
  const QRect comfort = PrintedExtent(*comfortState.charts.printing.chartPrinter, (dir.path() / "conforto.pdf").string(),
                                      [&] { EXPECT_TRUE(SendWindowMessage(comfortChart, UM_PRINT_CHART)); });

  // A second state and main window keep the factors and the printer of one chart apart from those
  // of the other.
  ProgramState bioclimaticState;
  bioclimaticState.charts.printing.printScaleX = bioclimaticState.charts.printing.printScaleY = 2;
  FakeMainWindow bioclimaticMain;
  auto* bioclimatic = new BioclimaticChartWindow(bioclimaticMain.clientArea(), bioclimaticMain.link(), bioclimaticState.climate,
                                                 bioclimaticState.zonesShown, bioclimaticState.charts, prompts);
  bioclimaticMain.setChild(bioclimatic);
  prompts.answerPrint(true);
  const QRect chart = PrintedExtent(*bioclimaticState.charts.printing.chartPrinter, (dir.path() / "estrategias.pdf").string(),
                                    [&] { EXPECT_TRUE(SendWindowMessage(bioclimatic, UM_PRINT_CHART)); });

  // Two empty extents would pass the comparisons below, since 0 is within a tolerance of 0, so a
  // blank page has to fail here.
  ASSERT_FALSE(comfort.isEmpty());
  ASSERT_FALSE(chart.isEmpty());
  // The tolerances follow the bioclimatic chart's own size: at 240 points across, the widths may
  // differ by 24 points.
  EXPECT_NEAR(comfort.width(), chart.width(), 0.1 * chart.width()) << "comfort " << comfort.width() << " pt, bioclimatic " << chart.width() << " pt";
  EXPECT_NEAR(comfort.height(), chart.height(), 0.15 * chart.height()) << "comfort " << comfort.height() << " pt, bioclimatic " << chart.height() << " pt";
  // 500 units at 2 dots make 1000 dots, which at 300 dpi and 72 points to the inch is 240 points;
  // 200 to 280 pass.
  EXPECT_NEAR(chart.width(), 240, 40);
}

}  // namespace
}  // namespace termalis::test
