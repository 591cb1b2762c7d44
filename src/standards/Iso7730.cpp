/*
 * Solves for the clothing surface temperature by iteration, sums the body's heat losses at that
 * temperature into a PMV, and derives the PPD and limit flags from it. The humidity entry point
 * converts to vapour pressure and hands over to the pressure one. Input out of range is still
 * computed and flagged; it turns into NaN only on request. The classifiers take finished votes and
 * send NaN to their outermost category.
 */
#include "standards/Iso7730.h"

#include <cmath>
#include <limits>

namespace termalis::standards {

double Iso7730VapourPressurePa(double ta, double rhPct) {
  // The exponential is the saturation pressure in kPa, so 10 covers both kPa to Pa and percent to
  // fraction: 25 °C at 50 % gives about 1584 Pa.
  return rhPct * 10.0 * std::exp(16.6536 - 4030.183 / (ta + 235.0));
}

Iso7730Limits CheckIso7730Limits(double ta, double tr, double vr, double paPa, double met, double clo,
                                 double pmv) {
  const double m = MetToWm2(met);
  const double icl = 0.155 * clo;
  Iso7730Limits l;
  // Each test is a negated "inside", so NaN, which fails every comparison, is flagged too; the
  // ends themselves count as inside.
  l.metabolism = !(m >= 46.0 && m <= 232.0);
  l.clothing = !(icl >= 0.0 && icl <= 0.310);
  l.airTemperature = !(ta >= 10.0 && ta <= 30.0);
  l.radiantTemperature = !(tr >= 10.0 && tr <= 40.0);
  l.airSpeed = !(vr >= 0.0 && vr <= 1.0);
  l.vapourPressure = !(paPa >= 0.0 && paPa <= 2700.0);
  l.pmvRange = !(pmv >= -2.0 && pmv <= 2.0);
  return l;
}

Iso7730Pmv ComputeIso7730PmvPa(double ta, double tr, double vr, double paPa, double met, double clo,
                               double workMet, bool nanOutsideLimits) {
  const double icl = 0.155 * clo;
  const double m = MetToWm2(met);
  const double w = MetToWm2(workMet);
  const double mw = m - w;
  const double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;
  const double hcf = 12.1 * std::sqrt(vr);
  // Free convection 2.38 |Δt|^0.25 exceeds hcf only beyond this difference:
  // below it the roots need not be taken.
  const double hcfRatio = hcf / 2.38;
  // Solves 2.38 Δt^0.25 = hcf for Δt; at 0.1 m/s free convection takes over from about 6.7 K.
  const double forcedUpTo = (hcfRatio * hcfRatio) * (hcfRatio * hcfRatio);
  const double taa = ta + 273.0;
  const double tra = tr + 273.0;
  const double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);
  const double p1 = icl * fcl;
  const double p2 = p1 * 3.96;
  const double p3 = p1 * 100.0;
  const double p4 = p1 * taa;
  // Fourth powers and roots by products and square roots: the loop runs
  // some twenty passes, and pow costs several times as much.
  const double tr4 = (tra / 100.0) * (tra / 100.0) * ((tra / 100.0) * (tra / 100.0));
  const double p5 = 308.7 - 0.028 * mw + p2 * tr4;
  double xn = tcla / 100.0;
  double xf = tcla / 50.0;
  double hc = 0;
  Iso7730Pmv r;
  do {
    // Averaging the last two estimates damps the feedback of the fourth power and of hc; the
    // unequal starting values make the first pass evaluate 1.5 times the guess.
    xf = (xf + xn) / 2.0;
    const double dt = std::fabs(100.0 * xf - taa);
    if (dt < forcedUpTo) {
      hc = hcf;
    } else {
      const double hcn = 2.38 * std::sqrt(std::sqrt(dt));
      hc = hcf > hcn ? hcf : hcn;
    }
    xn = (p5 + p4 * hc - p2 * ((xf * xf) * (xf * xf))) / (100.0 + p3 * hc);
    ++r.iterations;
    if (r.iterations > 150) {
      r.converged = false;
      break;
    }
  } while (std::fabs(xn - xf) > 0.00015);
  const double tcl = 100.0 * xn - 273.0;
  const double hl1 = 3.05e-3 * (5733.0 - 6.99 * mw - paPa);
  const double hl2 = mw > 58.15 ? 0.42 * (mw - 58.15) : 0.0;
  const double hl3 = 1.7e-5 * m * (5867.0 - paPa);
  const double hl4 = 0.0014 * m * (34.0 - ta);
  const double hl5 = 3.96 * fcl * ((xn * xn) * (xn * xn) - tr4);
  const double hl6 = fcl * hc * (tcl - ta);
  // Turns the heat left over, in W/m², into votes; the factor falls with activity and is about
  // 0.053 at 1.2 met.
  const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
  r.pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
  r.ppd = Iso7730Ppd(r.pmv);
  r.tcl = tcl;
  r.hc = hc;
  // Must run before the NaN replacement below, or the PMV's own range would be flagged whichever
  // limit was broken.
  r.limits = CheckIso7730Limits(ta, tr, vr, paPa, met, clo, r.pmv);
  if (nanOutsideLimits && r.limits.any()) {
    r.pmv = std::numeric_limits<double>::quiet_NaN();
    r.ppd = std::numeric_limits<double>::quiet_NaN();
  }
  return r;
}

Iso7730Pmv ComputeIso7730Pmv(double ta, double tr, double vr, double rhPct, double met, double clo,
                             double workMet, bool nanOutsideLimits) {
  return ComputeIso7730PmvPa(ta, tr, vr, Iso7730VapourPressurePa(ta, rhPct), met, clo, workMet,
                             nanOutsideLimits);
}

double Iso7730Ppd(double pmv) {
  return 100.0 - 95.0 * std::exp(-0.03353 * std::pow(pmv, 4.0) - 0.2179 * pmv * pmv);
}

Iso7730Category ClassifyIso7730Pmv(double pmv, double ppd) {
  const double a = std::fabs(pmv);
  // Both conditions must hold: a PMV of 0.49 has a PPD of about 10.02 %, so it misses B and lands
  // in C.
  if (a < 0.2 && ppd < 6.0) return Iso7730Category::A;
  if (a < 0.5 && ppd < 10.0) return Iso7730Category::B;
  if (a < 0.7 && ppd < 15.0) return Iso7730Category::C;
  return Iso7730Category::OutsideC;
}

En16798Category ClassifyEn16798Pmv(double pmv) {
  const double a = std::fabs(pmv);
  // Bounds are strict, so exactly 0.5 is category III.
  if (a < 0.2) return En16798Category::I;
  if (a < 0.5) return En16798Category::II;
  if (a < 0.7) return En16798Category::III;
  if (a < 1.0) return En16798Category::IV;
  return En16798Category::OutsideIV;
}

}  // namespace termalis::standards
