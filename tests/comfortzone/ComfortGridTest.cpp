#include "comfortzone/ComfortGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "comfort/Pmv.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

ComfortZoneInputs OfficeWorker(double limit, double pressureKPa) {
  ComfortZoneInputs inputs;
  inputs.metabolicRate = 70;
  inputs.clothingInsulation = 0.155;  // 1 clo
  inputs.airVelocity = 0.1;
  inputs.pmvLimit = limit;
  inputs.pressureKPa = pressureKPa;
  return inputs;
}

// Temperatures [°C] of the cells of one row that lie in the zone, as "21-25".
std::string RowSpan(const ComfortGrid& grid, int row) {
  int first = -1, last = -1;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    if (grid.cell[i][row]) {
      if (first < 0) first = i - 1;
      last = i - 1;
    }
  }
  if (first < 0) return "none";
  return std::to_string(first) + "-" + std::to_string(last);
}

TEST(ComfortGrid, OfficeWorkerZoneNarrowsWithHumidity) {
  const ComfortGrid grid = ComputeComfortGrid(OfficeWorker(0.5, 101), 101000);
  EXPECT_EQ(RowSpan(grid, 1), "21-25");
  EXPECT_EQ(RowSpan(grid, 9), "19-24");
  EXPECT_EQ(RowSpan(grid, 17), "22-22");
  for (int row = 18; row <= ComfortGridRows; ++row) EXPECT_EQ(RowSpan(grid, row), "none") << row;
}

// The grid as it is defined, one cell at a time through the public routines:
// PMV with air and radiant temperature equal, the cell's vapour pressure from
// its humidity ratio, and the state not above saturation.
ComfortGrid CellByCell(const ComfortZoneInputs& inputs, double pressurePa) {
  ComfortGrid grid;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    const double t = i - 1;
    double w = 0.0005;
    for (int j = 1; j <= ComfortGridRows; ++j, w += 0.001) {
      const PmvResult pmv =
          ComputePmv(t, t, inputs.airVelocity, VapourPressureFromHumidityRatio(w, pressurePa),
                     inputs.clothingInsulation, inputs.metabolicRate);
      grid.cell[i][j] = pmv.converged && std::fabs(pmv.pmv) <= inputs.pmvLimit &&
                        RelHumidityFromHumidityRatio(t, w, pressurePa) <= 1.0;
    }
  }
  return grid;
}

TEST(ComfortGrid, EveryCellIsTheCellByCellVerdict) {
  int zones = 0, inside = 0;
  for (double m : {40.0, 58.0, 70.0, 116.0, 200.0}) {
    for (double clo : {0.0, 0.5, 1.0, 2.5}) {
      for (double var : {0.0, 0.1, 0.5, 1.5}) {
        for (double pressureKPa : {80.0, 90.0, 101.325}) {
          for (double limit : {0.5, 2.0}) {
            ComfortZoneInputs inputs;
            inputs.metabolicRate = m;
            inputs.clothingInsulation = clo * 0.155;
            inputs.airVelocity = var;
            inputs.pmvLimit = limit;
            inputs.pressureKPa = pressureKPa;
            const double pressurePa = pressureKPa * 1000;
            const ComfortGrid grid = ComputeComfortGrid(inputs, pressurePa);
            const ComfortGrid expected = CellByCell(inputs, pressurePa);
            ASSERT_TRUE(grid.cell == expected.cell)
                << m << " W/m², " << clo << " clo, " << var << " m/s, " << pressureKPa
                << " kPa, limit " << limit << ": " << grid.count() << " cells against "
                << expected.count();
            inside += grid.count();
            ++zones;
          }
        }
      }
    }
  }
  // The sweep holds zones of every size, not only empty ones.
  EXPECT_GT(inside, zones * 50);
}

TEST(ComfortGrid, ALimitOfZeroGivesAnEmptyZone) {
  EXPECT_EQ(ComputeComfortGrid(OfficeWorker(0.0, 101), 101000).count(), 0);
}

TEST(ComfortGrid, CellsAboveSaturationAreNeverInTheZone) {
  // A limit of 3 admits nearly every vote, so saturation decides; the top
  // rows at low temperature lie above the saturation curve.
  const ComfortGrid grid = ComputeComfortGrid(OfficeWorker(3.0, 101), 101000);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(grid.cell[i][30], 0) << i - 1 << " °C";
}

TEST(ComfortGrid, LowerPressureLetsMoreCellsPassTheSaturationTest) {
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid standard, low;
  ComputeComfortChart(OfficeWorker(3.0, 101), *tables, standard);
  ComputeComfortChart(OfficeWorker(3.0, 50), *tables, low);
  EXPECT_GT(low.count(), standard.count());
  EXPECT_DOUBLE_EQ(low.pressurePa, 50000);
  // The shared tables now follow the last pressure.
  ChartGridTables expected;
  ComputeChartGridTables(expected, 50000);
  EXPECT_TRUE(tables->gridTablesReady);
  EXPECT_DOUBLE_EQ(tables->relHumidityCurve[10][21], expected.relHumidityCurve[10][21]);
}

}  // namespace
}  // namespace termalis
