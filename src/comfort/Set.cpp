#include "comfort/Set.h"

#include <cmath>

namespace termalis {
namespace {

// Saturation vapour pressure [mmHg] of the two-node model; t in °C.
double SaturationPressureMmHg(double t) {
  return std::exp(18.6686 - 4030.18 / (t + 235.0));
}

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

// The model for L points side by side. Each statement is applied to every
// lane in turn, so the chains of divisions and exponentials of the different
// points overlap in the processor; each lane still sees exactly the
// operations, in the same order, that one point alone would. The file is
// compiled without traps (see CMakeLists.txt), so the compiler may evaluate
// both sides of the choices between two values and advance two lanes in each
// instruction; no value changes.
template <int L>
void ComputeSetLanes(const SetInputs* in, SetResult* out) {
  double ta[L], tr[L], m[L], clo[L], phi[L];
  double tsk[L], tcr[L], alfa[L], skbf[L], evap[L];
  double chca[L], chc[L], facl[L], chr[L], ctc[L], top[L], fpcl[L];
  double pa[L], eres[L], cres[L], dry[L], pwet[L];

  for (int k = 0; k < L; ++k) {
    ta[k] = in[k].ta;
    tr[k] = in[k].tr;
    m[k] = in[k].m;
    phi[k] = in[k].rh / 100.0;
    clo[k] = in[k].icl / 0.155;

    tsk[k] = SkinSetPoint;
    tcr[k] = CoreSetPoint;
    alfa[k] = 0.1;
    skbf[k] = NeutralSkinBloodFlow;
    evap[k] = 0.1 * m[k];

    double rm = m[k] / 58.2;
    if (rm < 0.85) rm = 0.86;
    chca[k] = 5.66 * std::pow(rm - 0.85, 0.39);
    const double chcv = 8.6 * std::pow(in[k].var, 0.53);
    double c = chca[k] >= chcv ? chca[k] : chcv;
    if (c < 3.0) c = 3.0;
    chc[k] = c;
    facl[k] = 1.0 + 0.15 * clo[k];

    chr[k] = 4.7;
    ctc[k] = chr[k] + chc[k];
    top[k] = (chr[k] * tr[k] + chc[k] * ta[k]) / ctc[k];
    const double cloe = clo[k] - (facl[k] - 1.0) / (0.155 * facl[k] * ctc[k]);
    fpcl[k] = 1.0 / (1.0 + 0.143 * chc[k] * cloe);

    pa[k] = phi[k] * SaturationPressureMmHg(ta[k]);
    eres[k] = 0.0023 * m[k] * (44.0 - pa[k]);
    cres[k] = 0.0014 * m[k] * (34.0 - ta[k]);
    dry[k] = 0.0;
    pwet[k] = 0.0;
  }

  for (int minute = 0; minute < MinutesOfExposure; ++minute) {
    double warms[L], warmb[L];
    for (int k = 0; k < L; ++k) {
      const double cloe = clo[k] - (facl[k] - 1.0) / (0.155 * facl[k] * ctc[k]);
      const double fcle = 1.0 / (1.0 + 0.155 * ctc[k] * cloe);
      const double tcl = top[k] + fcle * (tsk[k] - top[k]);
      const double meanK = (tcl + tr[k]) / 2.0 + 273.2;
      chr[k] = 2.268e-7 * 0.725 * (meanK * meanK * meanK);
      ctc[k] = chr[k] + chc[k];
      top[k] = (chr[k] * tr[k] + chc[k] * ta[k]) / ctc[k];
      dry[k] = fcle * ctc[k] * (tsk[k] - top[k]);
      const double esk = evap[k] - eres[k];
      const double hfsk = (tcr[k] - tsk[k]) * (5.28 + 1.163 * skbf[k]) - dry[k] - esk;
      const double hfcr = m[k] - (tcr[k] - tsk[k]) * (5.28 + 1.163 * skbf[k]) - cres[k] - eres[k];
      const double tcsk = SpecificHeat * alfa[k] * BodyMass;
      const double tccr = SpecificHeat * (1.0 - alfa[k]) * BodyMass;
      const double dtsk = hfsk * BodySurface / tcsk;  // K per hour
      const double dtcr = hfcr * BodySurface / tccr;
      tsk[k] += dtsk / 60.0;
      tcr[k] += dtcr / 60.0;

      const double sksig = tsk[k] - SkinSetPoint;
      warms[k] = sksig >= 0.0 ? sksig : 0.0;
      const double colds = sksig >= 0.0 ? 0.0 : -sksig;
      const double crsig = tcr[k] - CoreSetPoint;
      const double warmc = crsig >= 0.0 ? crsig : 0.0;
      skbf[k] = (NeutralSkinBloodFlow + DilationCoefficient * warmc) /
                (1.0 + ConstrictionCoefficient * colds);
      alfa[k] = 0.04415 + 0.351 / (skbf[k] - 0.014);
      const double tbm = alfa[k] * tsk[k] + (1.0 - alfa[k]) * tcr[k];
      const double bysig = tbm - BodySetPoint;
      warmb[k] = bysig >= 0.0 ? bysig : 0.0;
    }
    double sweatGrowth[L], pssk[L];
    for (int k = 0; k < L; ++k) sweatGrowth[k] = std::exp(warms[k] / 10.7);
    for (int k = 0; k < L; ++k) pssk[k] = SaturationPressureMmHg(tsk[k]);
    for (int k = 0; k < L; ++k) {
      const double regsw = SweatCoefficient * warmb[k] * sweatGrowth[k];
      double ersw = 0.68 * regsw;
      const double emax = LewisRelation * chc[k] * (pssk[k] - pa[k]) * fpcl[k];
      double prsw = ersw / emax;
      pwet[k] = 0.06 + 0.94 * prsw;
      double edif = pwet[k] * emax - ersw;
      evap[k] = eres[k] + ersw + edif;
      if (ersw > emax) {
        evap[k] = eres[k] + emax;
        ersw = emax;
        edif = 0.0;
        prsw = 1.0;
        pwet[k] = 1.0;
      }
    }
  }

  // The standard environment: same activity, 0.6 clo, still air at 50 % RH.
  double hsk[L], dryFactor[L], wetFactor[L], psskFinal[L];
  for (int k = 0; k < L; ++k) {
    out[k] = SetResult{};
    out[k].tsk = tsk[k];
    out[k].tcr = tcr[k];
    out[k].pwet = pwet[k];
    const double store = m[k] - cres[k] - evap[k] - dry[k];
    hsk[k] = m[k] - eres[k] - cres[k] - store;
    const double chrs = chr[k];
    const double chcs = chca[k];  // without the floor of 3.0
    const double ctcs = chrs + chcs;
    const double cloes = 0.6 - (1.09 - 1.0) / (0.155 * 1.09 * ctcs);
    const double fcls = 1.0 / (1.0 + 0.155 * ctcs * cloes);
    const double fpcls = 1.0 / (1.0 + 0.143 * chcs * cloes);
    dryFactor[k] = ctcs * fcls;
    wetFactor[k] = pwet[k] * LewisRelation * chcs * fpcls;
  }
  for (int k = 0; k < L; ++k) psskFinal[k] = SaturationPressureMmHg(tsk[k]);

  // The search, in 0.01 K steps from where dry heat alone would balance, for
  // the first temperature whose error is not negative.
  // Above -235 °C (the pole of the pressure formula) the saturation pressure
  // rises with x, so with both factors positive the error only grows: a block
  // of steps whose last value is still negative holds no crossing and is
  // skipped, testing only its end. x still advances step by step, so the
  // result is the very value the plain search reaches. Below -235 °C every
  // step is tested.
  constexpr int block = 32;
  double x[L];
  bool errorGrows[L], crossingAhead[L], searching[L];
  for (int k = 0; k < L; ++k) {
    x[k] = tsk[k] - hsk[k] / dryFactor[k];
    errorGrows[k] = dryFactor[k] > 0.0 && wetFactor[k] >= 0.0;
    crossingAhead[k] = false;
    searching[k] = true;
  }
  for (;;) {
    // Each searching lane takes one pass: a block tested at its end, or one
    // plain step.
    bool anySearching = false, anyBlock = false;
    bool inBlock[L];
    for (int k = 0; k < L; ++k) {
      if (searching[k] && out[k].searchSteps >= SetSearchStepLimit) searching[k] = false;
      inBlock[k] = searching[k] && errorGrows[k] && !crossingAhead[k] && x[k] > -235.0 &&
                   out[k].searchSteps + block < SetSearchStepLimit;
      anySearching = anySearching || searching[k];
      anyBlock = anyBlock || inBlock[k];
    }
    if (!anySearching) break;
    double probe[L];
    for (int k = 0; k < L; ++k) probe[k] = x[k];
    if (anyBlock) {
      for (int step = 1; step < block; ++step) {
        for (int k = 0; k < L; ++k) probe[k] += 0.01;
      }
      for (int k = 0; k < L; ++k) {
        if (!inBlock[k]) probe[k] = x[k];
      }
    }
    double err[L];
    for (int k = 0; k < L; ++k) {
      if (!searching[k]) continue;
      err[k] = hsk[k] - dryFactor[k] * (tsk[k] - probe[k]) -
               wetFactor[k] * (psskFinal[k] - 0.5 * SaturationPressureMmHg(probe[k]));
    }
    for (int k = 0; k < L; ++k) {
      if (!searching[k]) continue;
      if (inBlock[k]) {
        if (err[k] < 0.0) {
          x[k] = probe[k] + 0.01;
          out[k].searchSteps += block;
        } else {
          crossingAhead[k] = true;  // or not a number: the plain steps settle it
        }
        continue;
      }
      ++out[k].searchSteps;
      x[k] += 0.01;
      if (err[k] >= 0.0) {
        out[k].converged = true;  // found; finiteness is checked below
        searching[k] = false;
      } else if (!std::isfinite(err[k])) {
        // A value that is not a number never turns: stop at once.
        searching[k] = false;
      }
    }
  }
  for (int k = 0; k < L; ++k) {
    out[k].set = x[k];
    out[k].converged = out[k].converged && std::isfinite(x[k]);
  }
}

// Points advanced together by ComputeSetMany.
constexpr int SetLanes = 8;

}  // namespace

SetResult ComputeSet(double ta, double tr, double var, double rh, double icl, double m) {
  const SetInputs point{ta, tr, var, rh, icl, m};
  SetResult result;
  ComputeSetLanes<1>(&point, &result);
  return result;
}

void ComputeSetMany(std::span<const SetInputs> points, std::span<SetResult> results) {
  const std::size_t n = points.size() < results.size() ? points.size() : results.size();
  std::size_t i = 0;
  for (; i + SetLanes <= n; i += SetLanes) ComputeSetLanes<SetLanes>(&points[i], &results[i]);
  if (i == n) return;
  // The tail: the last point fills the lanes left over, and only the real
  // points' results are kept.
  SetInputs tail[SetLanes];
  SetResult tailResults[SetLanes];
  for (int k = 0; k < SetLanes; ++k) tail[k] = points[i + k < n ? i + k : n - 1];
  ComputeSetLanes<SetLanes>(tail, tailResults);
  for (std::size_t k = 0; i + k < n; ++k) results[i + k] = tailResults[k];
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
