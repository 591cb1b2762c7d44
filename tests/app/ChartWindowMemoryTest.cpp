/*
 * Opens, fills, paints and closes the bioclimatic chart again and again in one process and
 * measures how much resident memory grows. The program state and main window are shared by the
 * visits, while the chart, the climate choice and the prompts are new on each one. Some visits run
 * before the first measurement, so that one-time set-up is not taken for growth.
 */
#include <QCoreApplication>
#include <QDialog>

#include <iostream>

#include "app/ProgramState.h"
#include "bioclimatic/qt/ChartWindowFixture.h"
#include "climate/qt/ClimateCommands.h"
#include "platform/DialogUnits.h"

namespace termalis::test {
namespace {

// One visit of the bioclimatic activity: the chart opens, a year is loaded
// through "Clima", painted once, and the chart closes.
void VisitChart(FakeMainWindow& main, ProgramState& state) {
  ScriptedPrompts prompts;
  // The QPointer turns null when the chart is destroyed, which is how the end of the visit can
  // tell that it is really gone.
  QPointer<BioclimaticChartWindow> chart = new BioclimaticChartWindow(main.clientArea(), main.link(), state.climate, state.zonesShown, state.charts, prompts);
  main.setChild(chart);
  ClimateChoice choice;
  prompts.answerOpenFile(QString::fromStdString(DataFile("SAO_PAULO.TRY")));
  prompts.answerDialog([](QDialog& dialog) { return ClickButton(dialog, ControlName("button", 1)); });
  ChooseClimate(&main, choice, state.climate, prompts);
  EXPECT_EQ(state.climate.points.pointCount, 8760);
  chart->grab();
  EXPECT_TRUE(SendWindowMessage(chart, UM_CLOSE_CHART));
  main.setChild(nullptr);
  // deleteLater() waits for an event loop, and none runs here, so the pending deletions are
  // delivered by hand; otherwise closed charts would pile up.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(chart.isNull());
}

TEST(ChartWindowMemory, TwoHundredVisitsOfTheChartKeepMemoryBounded) {
  ProgramState state;
  FakeMainWindow main;
  main.show();
  // Fonts, caches and the first printer set themselves up on the first visits.
  for (int k = 0; k < 5; ++k) VisitChart(main, state);
  const long long before = ResidentBytes();
  ASSERT_GT(before, 0) << "no /proc/self/statm here";
  constexpr int Visits = 200;
  for (int k = 0; k < Visits; ++k) {
    VisitChart(main, state);
    // Stops at the first failed visit instead of reporting the same failure up to 200 times.
    if (::testing::Test::HasFailure()) break;
  }
  const long long after = ResidentBytes();
  const double growthMiB = (after - before) / (1024.0 * 1024.0);
  std::cout << "Resident memory over " << Visits << " chart visits: " << before / 1024 << " KiB before, "
            << after / 1024 << " KiB after, growth " << growthMiB << " MiB\n";
  ::testing::Test::RecordProperty("resident_kib_before", static_cast<int>(before / 1024));
  ::testing::Test::RecordProperty("resident_kib_after", static_cast<int>(after / 1024));
  // 20 MiB over 200 visits allows about 0.1 MiB a visit.
  EXPECT_LT(growthMiB, 20.0);
}

}  // namespace
}  // namespace termalis::test
