// Speed of the computational core, one core, on the bundled São Paulo year.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bioclimatic/ZoneAnalysis.h"
#include "BenchInputs.h"
#include "climate/LoadClimate.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/Pmv.h"
#include "comfort/Set.h"
#include "comfortzone/ComfortGrid.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"
#include "standards/Ashrae55.h"
#include "standards/Iso7730.h"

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

// A million indoor points, the same on every run: 18 to 30 °C, a radiant
// temperature within 2 K of the air's, 0.05 to 0.8 m/s, 20 to 80 % RH, 0.3 to
// 1.2 clo and 58 to 116 W/m².
const std::vector<PmvInputs>& RandomIndoorPmvInputs() {
  static const std::vector<PmvInputs> points = [] {
    std::mt19937_64 random(7730);
    // Uniform in [low, high), by the same bits on every library.
    const auto uniform = [&random](double low, double high) {
      return low + (high - low) * (static_cast<double>(random() >> 11) * 0x1p-53);
    };
    std::vector<PmvInputs> inputs(1'000'000);
    for (PmvInputs& p : inputs) {
      p.ta = uniform(18.0, 30.0);
      p.tr = p.ta + uniform(-2.0, 2.0);
      p.var = uniform(0.05, 0.8);
      p.pa = VapourPressureFromRelHumidity(p.ta, uniform(20.0, 80.0), StandardPressurePa);
      p.icl = uniform(0.3, 1.2) * 0.155;
      p.m = uniform(58.0, 116.0);
    }
    return inputs;
  }();
  return points;
}

void BM_ComputePmvOneByOne(benchmark::State& state) {
  const std::vector<PmvInputs>& points = RandomIndoorPmvInputs();
  std::vector<PmvResult> results(points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PmvInputs& p = points[i];
      results[i] = ComputePmv(p.ta, p.tr, p.var, p.pa, p.icl, p.m);
    }
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ComputePmvOneByOne)->Unit(benchmark::kMillisecond);

void BM_ComputePmvMany(benchmark::State& state) {
  const std::vector<PmvInputs>& points = RandomIndoorPmvInputs();
  std::vector<PmvResult> results(points.size());
  for (auto _ : state) {
    ComputePmvMany(points, results);
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ComputePmvMany)->Unit(benchmark::kMillisecond);

// A batch of rows for the PMV alone: the million points' climates for one
// office worker (0.1 m/s, 1 clo, 70 W/m²), a first hundred thousand of them,
// checked and computed as the batch calculation does.
void BM_EvaluateComfortRowsPmv(benchmark::State& state) {
  const std::vector<PmvInputs>& points = RandomIndoorPmvInputs();
  std::vector<ComfortInputs> inputs(100'000);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i] = ComfortInputs{.ta = points[i].ta, .tr = points[i].tr, .airVelocity = 0.1,
                              .measure = HumidityMeasure::VapourPressure, .humidity = points[i].pa,
                              .clothingClo = 1.0, .metabolicRate = 70};
  }
  std::vector<ComfortRow> rows(inputs.size());
  for (auto _ : state) {
    EvaluateComfortRows(inputs, ComfortModels::Pmv, rows);
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}
BENCHMARK(BM_EvaluateComfortRowsPmv)->Unit(benchmark::kMillisecond);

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

// ISO 7730's PMV of each hour of the year (8 760 rows), one after another.
void BM_Iso7730PmvYearHours(benchmark::State& state) {
  const bench::HourlyPmvInputs rows = bench::YearHoursAsRooms();
  if (rows.ta.size() != 8760) state.SkipWithError("the year does not have 8 760 hours");
  std::vector<double> pmv(rows.ta.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < rows.ta.size(); ++i) {
      pmv[i] = standards::ComputeIso7730PmvPa(rows.ta[i], rows.ta[i], 0.1, rows.pa[i], 1.2, rows.clo[i]).pmv;
    }
    benchmark::DoNotOptimize(pmv.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.ta.size()));
}
BENCHMARK(BM_Iso7730PmvYearHours)->Unit(benchmark::kMicrosecond);

// ASHRAE 55's SET on the 10 000 rooms of bench/standards_peer.py; the
// items per second give the time per point.
void BM_Ashrae55SetPerPoint(benchmark::State& state) {
  const std::vector<bench::StandardPoint> points = bench::StandardSetPoints();
  std::vector<double> set(points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const bench::StandardPoint& p = points[i];
      set[i] = standards::ComputeAshrae55Set(p.ta, p.tr, p.v, p.rh, p.met, p.clo).set;
    }
    benchmark::DoNotOptimize(set.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Ashrae55SetPerPoint)->Unit(benchmark::kMillisecond);

// The cooling effect on the 300 elevated-speed rooms of the same script.
void BM_Ashrae55CoolingEffectPerPoint(benchmark::State& state) {
  const std::vector<bench::StandardPoint> points = bench::StandardCoolingEffectPoints();
  std::vector<double> ce(points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const bench::StandardPoint& p = points[i];
      ce[i] = standards::ComputeAshrae55CoolingEffect(p.ta, p.tr, p.v, p.rh, p.met, p.clo).ce;
    }
    benchmark::DoNotOptimize(ce.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_Ashrae55CoolingEffectPerPoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace termalis

BENCHMARK_MAIN();
