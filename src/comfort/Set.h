#pragma once

#include <span>

namespace termalis {

// Steps of 0.01 K allowed to the search for the standard temperature; ordinary
// inputs need a few hundred to about a thousand.
inline constexpr int SetSearchStepLimit = 100000;

struct SetResult {
  double set = 0;   // standard effective temperature [°C]
  double tsk = 0;   // skin temperature after the hour [°C]
  double tcr = 0;   // core temperature after the hour [°C]
  double pwet = 0;  // skin wettedness after the hour
  int searchSteps = 0;
  bool converged = false;  // false when the search hit its limit or SET is not finite
};

// Standard effective temperature by the two-node model after one hour of
// exposure: air temperature ta [°C], mean radiant temperature tr [°C], air
// velocity var [m/s] (above 0), relative humidity rh [%], clothing insulation
// icl [m²·K/W], metabolic rate m [W/m²], no external work.
SetResult ComputeSet(double ta, double tr, double var, double rh, double icl, double m);

// One point of ComputeSet's inputs, in its units.
struct SetInputs {
  double ta = 0, tr = 0, var = 0, rh = 0, icl = 0, m = 0;
};

// Same results, bit for bit, as ComputeSet on each point, computed several
// points at a time. Fills results[i] for each i below the shorter length.
void ComputeSetMany(std::span<const SetInputs> points, std::span<SetResult> results);

// Percentage of dissatisfied [%] for a SET [°C], between 0 and 100.
double PpdFromSet(double set);

}  // namespace termalis
