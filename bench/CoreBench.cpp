// Speed of the computational core, one core, on the bundled São Paulo year.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bioclimatic/ZoneAnalysis.h"
#include "BenchInputs.h"
#include "climate/LoadClimate.h"
#include "comfort/Pmv.h"
#include "comfort/Set.h"
#include "comfortzone/ComfortGrid.h"
#include "psychro/ChartGrid.h"

namespace termalis {
namespace {

// Read, parse, convert, classify and turn into percentages: "Clima" with all
// hours followed by "Porcentagem".
void BM_FullYearAnalysis(benchmark::State& state) {
  auto climate = std::make_unique<ClimateData>();
  bench::NoParameters none;
  for (auto _ : state) {
    const LoadResult load = LoadClimate(bench::YearFile, PlotMode::AllHours, none, *climate);
    if (load.status != LoadStatus::Ok) state.SkipWithError(load.message.c_str());
    benchmark::DoNotOptimize(AnalyseZones(climate->points).year.texts);
  }
}
BENCHMARK(BM_FullYearAnalysis)->Unit(benchmark::kMillisecond);

// Only the reading of the fixed-column year: lines, columns, health and points.
void BM_FixedColumnYearRead(benchmark::State& state) {
  auto climate = std::make_unique<ClimateData>();
  bench::NoParameters none;
  for (auto _ : state) {
    const LoadResult load = LoadClimate(bench::YearFile, PlotMode::AllHours, none, *climate);
    if (load.status != LoadStatus::Ok) state.SkipWithError(load.message.c_str());
    benchmark::DoNotOptimize(climate->points.pointCount);
  }
}
BENCHMARK(BM_FixedColumnYearRead)->Unit(benchmark::kMillisecond);

// The same year as an EPW: each hour's wet bulb is solved from its dew point
// and station pressure, so this is the reading that costs most.
void BM_EpwYearRead(benchmark::State& state) {
  auto climate = std::make_unique<ClimateData>();
  bench::NoParameters none;
  for (auto _ : state) {
    const LoadResult load = LoadClimate(bench::EpwYearFile, PlotMode::AllHours, none, *climate);
    if (load.status != LoadStatus::Ok) state.SkipWithError(load.message.c_str());
    benchmark::DoNotOptimize(climate->points.pointCount);
  }
}
BENCHMARK(BM_EpwYearRead)->Unit(benchmark::kMillisecond);

// The year, each month and each hour, classified and turned into figures.
void BM_AnalyseZones(benchmark::State& state) {
  auto climate = std::make_unique<ClimateData>();
  bench::NoParameters none;
  LoadClimate(bench::YearFile, PlotMode::AllHours, none, *climate);
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseZones(climate->points).year.points);
}
BENCHMARK(BM_AnalyseZones)->Unit(benchmark::kMicrosecond);

void BM_ComputeChartGridTables(benchmark::State& state) {
  auto tables = std::make_unique<ChartGridTables>();
  for (auto _ : state) {
    ComputeChartGridTables(*tables, 101325.0);
    benchmark::DoNotOptimize(tables->dewPointEnd[30]);
  }
}
BENCHMARK(BM_ComputeChartGridTables)->Unit(benchmark::kMicrosecond);

void BM_ComputePmv(benchmark::State& state) {
  double ta = 25.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ta);
    benchmark::DoNotOptimize(ComputePmv(ta, 25.0, 0.1, 1500.0, 0.0775, 58.0));
  }
}
BENCHMARK(BM_ComputePmv)->Unit(benchmark::kNanosecond);

void BM_ComputeSet(benchmark::State& state) {
  double ta = 25.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ta);
    benchmark::DoNotOptimize(ComputeSet(ta, 25.0, 0.1, 50.0, 0.0775, 58.0));
  }
}
BENCHMARK(BM_ComputeSet)->Unit(benchmark::kMicrosecond);

// The 1 500 cells of the comfort grid one SET at a time, and the same cells
// through the many-points entry, which advances several at once.
void BM_ComputeSetGridCells(benchmark::State& state) {
  const std::vector<SetInputs> points = bench::GridCellSetInputs();
  for (auto _ : state) {
    for (const SetInputs& p : points) {
      benchmark::DoNotOptimize(ComputeSet(p.ta, p.tr, p.var, p.rh, p.icl, p.m));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ComputeSetGridCells)->Unit(benchmark::kMillisecond);

void BM_ComputeSetMany(benchmark::State& state) {
  const std::vector<SetInputs> points = bench::GridCellSetInputs();
  std::vector<SetResult> results(points.size());
  for (auto _ : state) {
    ComputeSetMany(points, results);
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ComputeSetMany)->Unit(benchmark::kMillisecond);

void BM_ComputeComfortGrid(benchmark::State& state) {
  const ComfortZoneInputs inputs = bench::OfficeZone();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeComfortGrid(inputs, 101000.0));
}
BENCHMARK(BM_ComputeComfortGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace termalis

BENCHMARK_MAIN();
