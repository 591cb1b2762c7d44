#pragma once

#include <span>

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

struct PmvInputs { double ta = 0, tr = 0, var = 0, pa = 0, icl = 0, m = 0; };
// Same results, bit for bit, as ComputePmv on each point, computed several points at a time.
void ComputePmvMany(std::span<const PmvInputs> points, std::span<PmvResult> results);

// The same vote in stages, for many evaluations that share their inputs: what
// the person alone fixes (air velocity, clothing, activity), then the clothing
// surface's balance for an air and radiant temperature, in which the vapour
// pressure plays no part, then the vote at a vapour pressure. The stages give
// the very bits of ComputePmv.
struct PmvPerson {
  double m = 0;           // metabolic rate [W/m²], no external work
  double fcl = 0;         // clothing area factor
  double p1 = 0, p2 = 0, p3 = 0;  // clothing terms of the surface balance
  double p5Base = 0;      // the activity's part of the surface balance
  double hcf = 0;         // forced convection coefficient [W/(m²·K)]
  double tclaDivisor = 0; // spreads the first guess of the surface temperature
  double hl1Base = 0;     // the activity's part of the skin's diffusion loss
  double hl2 = 0;         // sweating loss [W/m²]
  double hl3Factor = 0;   // latent respiration loss per Pa below 5867
  double hl4Factor = 0;   // dry respiration loss per K below 34 °C
  double hl5Factor = 0;   // radiation loss per K⁴
  double ts = 0;          // thermal sensation per W/m² of load
};
PmvPerson MakePmvPerson(double var, double icl, double m);

struct PmvSurface {
  double ta = 0;   // air temperature [°C]
  double tcl = 0;  // clothing surface temperature [°C]
  double hc = 0;   // convective heat transfer coefficient [W/(m²·K)]
  double hl4 = 0, hl5 = 0, hl6 = 0;  // dry respiration, radiation and convection losses [W/m²]
  int passes = 0;
  bool settled = false;  // the loop settled within its limit
};
PmvSurface ComputePmvSurface(const PmvPerson& person, double ta, double tr);

PmvResult ComputePmv(const PmvPerson& person, const PmvSurface& surface, double pa);

// Predicted percentage of dissatisfied [%] for a PMV.
double ComputePpd(double pmv);

}  // namespace termalis
