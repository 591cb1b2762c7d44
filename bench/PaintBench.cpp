// Speed of painting the charts into a window-sized image through QPainter.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bioclimatic/BioclimaticChart.h"
#include "BenchInputs.h"
#include "climate/LoadClimate.h"
#include "comfortzone/ComfortChart.h"
#include "platform/PainterSurface.h"

namespace termalis {
namespace {

// A full year with the zones, as the chart window paints it.
void BM_PaintBioclimaticChartFullYearWithZones(benchmark::State& state) {
  auto tables = std::make_unique<ChartGridTables>();
  // The tables and the year are prepared once, before the loop, so their cost stays out of the
  // timing.
  ComputeChartGridTables(*tables, 101325.0);
  auto climate = std::make_unique<ClimateData>();
  bench::NoParameters none;
  LoadClimate(bench::YearFile, PlotMode::AllHours, none, *climate);
  const BioclimaticChartView view{*tables, *climate, true};
  QImage image(600, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    // Every pass starts from a white page; the fill and the painter's set-up are timed with the
    // painting.
    image.fill(Qt::white);
    // Declared inside the loop so that the surface, then the painter, are destroyed before the
    // next pass fills the image.
    QPainter painter(&image);
    PainterSurface surface(painter);
    PaintBioclimaticChart(surface, view);
  }
}
BENCHMARK(BM_PaintBioclimaticChartFullYearWithZones)->Unit(benchmark::kMillisecond);

void BM_DrawComfortChart(benchmark::State& state) {
  const ComfortZoneInputs inputs = bench::OfficeZone();
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  // Fills both the tables and the grid that each pass draws, so the loop times drawing without the
  // comfort calculation.
  ComputeComfortChart(inputs, *tables, grid);
  QImage image(600, 475, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface surface(painter);
    DrawComfortChart(surface, *tables, grid, inputs);
  }
}
BENCHMARK(BM_DrawComfortChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace termalis

int main(int argc, char** argv) {
  // Must precede the application object, which picks its platform plugin on construction;
  // offscreen needs no display, and a non-empty value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt needs this object before QPainter can draw text.
  QGuiApplication application(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
