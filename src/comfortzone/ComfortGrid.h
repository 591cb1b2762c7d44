#pragma once

#include <array>
#include <cstdint>

#include "psychro/ChartGrid.h"

namespace termalis {

// What the comfort zone is computed for, taken from the five comfort values.
struct ComfortZoneInputs {
  double metabolicRate = 0;       // M [W/m²]
  double clothingInsulation = 0;  // Icl [m²·K/W]
  double airVelocity = 0;         // v [m/s]; 0 stays 0 here
  double pmvLimit = 0;            // L: the zone is |PMV| <= L
  double pressureKPa = 0;         // atmospheric pressure [kPa]
};

inline constexpr int ComfortGridColumns = 50;  // 0..49 °C
inline constexpr int ComfortGridRows = 30;     // 0.5..29.5 g/kg

// 50 x 30 cells, indexed from 1 like the chart's cells: cell[i][j] stands for
// i - 1 °C and 0.5 + (j - 1) g/kg; 1 inside the zone, 0 outside.
struct ComfortGrid {
  std::array<std::array<std::uint8_t, ComfortGridRows + 1>, ComfortGridColumns + 1> cell{};
  double pressurePa = 0;  // the pressure the grid was computed at [Pa]
  int count() const;      // cells inside the zone
};

// Evaluates every cell at pressurePa [Pa]: in the zone when |PMV| <= L (air and
// radiant temperature equal) and the state is not above saturation.
ComfortGrid ComputeComfortGrid(const ComfortZoneInputs& inputs, double pressurePa);

// The grid tables of the chart at the inputs' pressure, then the comfort grid.
void ComputeComfortChart(const ComfortZoneInputs& inputs, ChartGridTables& tables, ComfortGrid& grid);

}  // namespace termalis
