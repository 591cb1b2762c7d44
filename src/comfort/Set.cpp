#include "comfort/Set.h"

#include <cmath>

namespace termalis {
namespace {

// Saturation vapour pressure [mmHg] of the two-node model; t in °C.
double SaturationPressureMmHg(double t) { return std::exp(18.6686 - 4030.18 / (t + 235.0)); }

constexpr double SkinSetPoint = 34.0;
constexpr double CoreSetPoint = 36.6;
constexpr double BodySetPoint = 0.1 * SkinSetPoint + 0.9 * CoreSetPoint;  // 36.34
constexpr double SweatCoefficient = 200.0;
constexpr double DilationCoefficient = 150.0;
constexpr double ConstrictionCoefficient = 0.5;
constexpr double NeutralSkinBloodFlow = 6.3;
constexpr double BodyMass = 70.0;
constexpr double SpecificHeat = 0.97;
constexpr double BodySurface = 1.8;
constexpr double LewisRelation = 2.2;
constexpr int MinutesOfExposure = 60;

}  // namespace

SetResult ComputeSet(double ta, double tr, double var, double rh, double icl, double m) {
  SetResult result;
  const double phi = rh / 100.0;
  const double clo = icl / 0.155;

  double tsk = SkinSetPoint;
  double tcr = CoreSetPoint;
  double alfa = 0.1;
  double skbf = NeutralSkinBloodFlow;
  double evap = 0.1 * m;

  double rm = m / 58.2;
  if (rm < 0.85) rm = 0.86;
  const double chca = 5.66 * std::pow(rm - 0.85, 0.39);
  const double chcv = 8.6 * std::pow(var, 0.53);
  double chc = chca >= chcv ? chca : chcv;
  if (chc < 3.0) chc = 3.0;
  const double facl = 1.0 + 0.15 * clo;

  double chr = 4.7;
  double ctc = chr + chc;
  double top = (chr * tr + chc * ta) / ctc;
  double cloe = clo - (facl - 1.0) / (0.155 * facl * ctc);
  const double fpcl = 1.0 / (1.0 + 0.143 * chc * cloe);

  const double pa = phi * SaturationPressureMmHg(ta);
  const double eres = 0.0023 * m * (44.0 - pa);
  const double cres = 0.0014 * m * (34.0 - ta);

  double dry = 0.0;
  double pwet = 0.0;
  for (int minute = 0; minute < MinutesOfExposure; ++minute) {
    cloe = clo - (facl - 1.0) / (0.155 * facl * ctc);
    const double fcle = 1.0 / (1.0 + 0.155 * ctc * cloe);
    const double tcl = top + fcle * (tsk - top);
    const double meanK = (tcl + tr) / 2.0 + 273.2;
    chr = 2.268e-7 * 0.725 * (meanK * meanK * meanK);
    ctc = chr + chc;
    top = (chr * tr + chc * ta) / ctc;
    dry = fcle * ctc * (tsk - top);
    const double esk = evap - eres;
    const double hfsk = (tcr - tsk) * (5.28 + 1.163 * skbf) - dry - esk;
    const double hfcr = m - (tcr - tsk) * (5.28 + 1.163 * skbf) - cres - eres;
    const double tcsk = SpecificHeat * alfa * BodyMass;
    const double tccr = SpecificHeat * (1.0 - alfa) * BodyMass;
    const double dtsk = hfsk * BodySurface / tcsk;  // K per hour
    const double dtcr = hfcr * BodySurface / tccr;
    tsk += dtsk / 60.0;
    tcr += dtcr / 60.0;

    const double sksig = tsk - SkinSetPoint;
    const double warms = sksig >= 0.0 ? sksig : 0.0;
    const double colds = sksig >= 0.0 ? 0.0 : -sksig;
    const double crsig = tcr - CoreSetPoint;
    const double warmc = crsig >= 0.0 ? crsig : 0.0;
    skbf = (NeutralSkinBloodFlow + DilationCoefficient * warmc) /
           (1.0 + ConstrictionCoefficient * colds);
    alfa = 0.04415 + 0.351 / (skbf - 0.014);
    const double tbm = alfa * tsk + (1.0 - alfa) * tcr;
    const double bysig = tbm - BodySetPoint;
    const double warmb = bysig >= 0.0 ? bysig : 0.0;
    const double regsw = SweatCoefficient * warmb * std::exp(warms / 10.7);
    double ersw = 0.68 * regsw;
    const double pssk = SaturationPressureMmHg(tsk);
    const double emax = LewisRelation * chc * (pssk - pa) * fpcl;
    double prsw = ersw / emax;
    pwet = 0.06 + 0.94 * prsw;
    double edif = pwet * emax - ersw;
    evap = eres + ersw + edif;
    if (ersw > emax) {
      evap = eres + emax;
      ersw = emax;
      edif = 0.0;
      prsw = 1.0;
      pwet = 1.0;
    }
  }
  result.tsk = tsk;
  result.tcr = tcr;
  result.pwet = pwet;

  // The standard environment: same activity, 0.6 clo, still air at 50 % RH.
  const double store = m - cres - evap - dry;
  const double hsk = m - eres - cres - store;
  const double chrs = chr;
  const double chcs = chca;  // without the floor of 3.0
  const double ctcs = chrs + chcs;
  const double cloes = 0.6 - (1.09 - 1.0) / (0.155 * 1.09 * ctcs);
  const double fcls = 1.0 / (1.0 + 0.155 * ctcs * cloes);
  const double fpcls = 1.0 / (1.0 + 0.143 * chcs * cloes);
  const double psskFinal = SaturationPressureMmHg(tsk);

  const double dryFactor = ctcs * fcls;
  const double wetFactor = pwet * LewisRelation * chcs * fpcls;
  const auto error = [&](double x) {
    return hsk - dryFactor * (tsk - x) - wetFactor * (psskFinal - 0.5 * SaturationPressureMmHg(x));
  };

  double x = tsk - hsk / dryFactor;
  // Above -235 °C the saturation pressure rises with x, so with both factors
  // positive the error only grows: a block of steps whose last value is still
  // negative holds no crossing and is skipped, testing only its end. x still
  // advances step by step, so the result is the very value the plain search
  // reaches. Below -235 °C (the pole of the pressure formula) every step is tested.
  constexpr int block = 32;
  const bool errorGrows = dryFactor > 0.0 && wetFactor >= 0.0;
  bool crossingAhead = false;
  bool found = false;
  while (result.searchSteps < SetSearchStepLimit) {
    if (errorGrows && !crossingAhead && x > -235.0 && result.searchSteps + block < SetSearchStepLimit) {
      double end = x;
      for (int k = 1; k < block; ++k) end += 0.01;
      if (error(end) < 0.0) {
        x = end + 0.01;
        result.searchSteps += block;
        continue;
      }
      crossingAhead = true;  // or not a number: the plain steps settle it
    }
    ++result.searchSteps;
    const double err = error(x);
    x += 0.01;
    if (err >= 0.0) {
      found = true;
      break;
    }
    // A value that is not a number never turns: stop at once.
    if (!std::isfinite(err)) break;
  }
  result.set = x;
  result.converged = found && std::isfinite(x);
  return result;
}

double PpdFromSet(double set) {
  const double f = set * 9.0 / 5.0 + 32.0;
  double p;
  if (f <= 72.0) {
    p = -0.562492 * f * f + 69.2489 * f - 2029.96;
  } else if (f <= 77.6667) {
    p = 0.935971 * f * f - 146.524 * f + 5737.63;
  } else if (f <= 84.0) {
    p = 0.377963 * f * f - 57.2359 * f + 2168.91;
  } else {
    p = 0.0312513 * f * f + 1.62474 * f - 328.991;
  }
  if (p > 100.0) p = 100.0;
  // The cold-side fit falls below zero for a SET under about 9 °C; a share
  // of people cannot be negative.
  if (p < 0.0) p = 0.0;
  return p;
}

}  // namespace termalis
