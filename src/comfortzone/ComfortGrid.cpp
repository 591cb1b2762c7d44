#include "comfortzone/ComfortGrid.h"

#include <cmath>

#include "comfort/Pmv.h"
#include "psychro/Psychro.h"

namespace termalis {

int ComfortGrid::count() const {
  int n = 0;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    for (int j = 1; j <= ComfortGridRows; ++j) n += cell[i][j];
  }
  return n;
}

ComfortGrid ComputeComfortGrid(const ComfortZoneInputs& inputs, double pressurePa) {
  ComfortGrid grid;
  grid.pressurePa = pressurePa;
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    const double t = i - 1;
    double w = 0.0005;  // grown by one step per row, as the cells are defined
    for (int j = 1; j <= ComfortGridRows; ++j, w += 0.001) {
      const double pa = VapourPressureFromHumidityRatio(w, pressurePa);
      const PmvResult pmv = ComputePmv(t, t, inputs.airVelocity, pa, inputs.clothingInsulation,
                                       inputs.metabolicRate);
      const double rh = RelHumidityFromHumidityRatio(t, w, pressurePa);
      // A cell whose PMV did not settle has no trustworthy vote: it stays outside.
      const bool inZone = pmv.converged && std::fabs(pmv.pmv) <= inputs.pmvLimit && rh <= 1.0;
      grid.cell[i][j] = inZone ? 1 : 0;
    }
  }
  return grid;
}

void ComputeComfortChart(const ComfortZoneInputs& inputs, ChartGridTables& tables, ComfortGrid& grid) {
  const double pressurePa = inputs.pressureKPa * 1000.0;
  ComputeChartGridTables(tables, pressurePa);
  grid = ComputeComfortGrid(inputs, pressurePa);
}

}  // namespace termalis
