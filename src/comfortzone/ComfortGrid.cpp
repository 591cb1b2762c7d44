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
  // The rows' vapour pressures are the same in every column, and the PMV's
  // person in every cell.
  std::array<double, ComfortGridRows + 1> pa{};
  double w = 0.0005;  // grown by one step per row, as the cells are defined
  for (int j = 1; j <= ComfortGridRows; ++j, w += 0.001) {
    pa[j] = VapourPressureFromHumidityRatio(w, pressurePa);
  }
  const PmvPerson person =
      MakePmvPerson(inputs.airVelocity, inputs.clothingInsulation, inputs.metabolicRate);
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    const double t = i - 1;
    // Air and radiant temperature equal: the clothing surface, like the
    // saturation pressure, is the column's own, whatever the row's humidity.
    const PmvSurface surface = ComputePmvSurface(person, t, t);
    const double saturation = SaturationPressure(t);
    for (int j = 1; j <= ComfortGridRows; ++j) {
      // RelHumidityFromHumidityRatio's own arithmetic, with the column's
      // saturation pressure taken once.
      const double rh = pa[j] / saturation;
      if (!(rh <= 1.0)) continue;  // above saturation: outside
      const PmvResult pmv = ComputePmv(person, surface, pa[j]);
      // A cell whose PMV did not settle has no trustworthy vote: it stays outside.
      const bool inZone = pmv.converged && std::fabs(pmv.pmv) <= inputs.pmvLimit;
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
