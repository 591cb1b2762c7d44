#pragma once

namespace termalis {

// Passes allowed to the clothing-surface-temperature loop; ordinary inputs
// settle within 15.
inline constexpr int PmvPassLimit = 1000;

struct PmvResult {
  double pmv = 0;  // predicted mean vote
  double tcl = 0;  // clothing surface temperature [°C]
  double hc = 0;   // convective heat transfer coefficient [W/(m²·K)]
  double fcl = 0;  // clothing area factor
  int passes = 0;  // passes of the surface-temperature loop
  bool converged = false;  // false when the loop hit its limit or the vote is not finite
};

// Fanger's PMV for air temperature ta [°C], mean radiant temperature tr [°C],
// relative air velocity var [m/s], vapour pressure pa [Pa], clothing
// insulation icl [m²·K/W] and metabolic rate m [W/m²], with no external work.
PmvResult ComputePmv(double ta, double tr, double var, double pa, double icl, double m);

// Predicted percentage of dissatisfied [%] for a PMV.
double ComputePpd(double pmv);

}  // namespace termalis
