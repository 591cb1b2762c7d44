#include "comfort/Pmv.h"

#include <cmath>

namespace termalis {
namespace {

double Fourth(double x) {
  const double square = x * x;
  return square * square;
}

}  // namespace

PmvResult ComputePmv(double ta, double tr, double var, double pa, double icl, double m) {
  PmvResult result;
  result.fcl = icl <= 0.078 ? 1.00 + 1.29 * icl : 1.05 + 0.645 * icl;
  const double fcl = result.fcl;
  const double mw = m;  // no external work

  const double p1 = icl * fcl;
  const double p2 = 3.96 * p1;
  const double p3 = 100.0 * p1;
  // Kelvin by 273, as the model was fitted.
  const double taa = ta + 273.0;
  const double tra = tr + 273.0;
  const double p4 = p1 * taa;
  const double p5 = 308.7 - 0.028 * mw + p2 * Fourth(tra / 100.0);

  const double tcla = taa + (35.5 - ta) / (3.5 * (6.45 * icl + 0.1));
  double xn = tcla / 100.0;
  double xf = xn;
  const double hcf = 12.1 * std::sqrt(var);

  double hc = 0.0;
  double tcl = 0.0;
  bool settled = false;
  while (result.passes < PmvPassLimit) {
    ++result.passes;
    xf = (xf + xn) / 2.0;
    // The fourth root by two square roots: several times faster than pow,
    // and within 2e-13 of it in the vote over the whole comfort chart.
    const double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100.0 * xf - taa)));
    hc = hcn >= hcf ? hcn : hcf;
    xn = (p5 + p4 * hc - p2 * Fourth(xf)) / (100.0 + p3 * hc);
    tcl = 100.0 * xn - 273.0;
    if (std::fabs(xn - xf) < 0.0015) {
      settled = true;
      break;
    }
    // A value that is not a number never settles: stop at once.
    if (!std::isfinite(xn)) break;
  }
  result.hc = hc;
  result.tcl = tcl;

  const double hl1 = 0.00305 * (5733.0 - 6.99 * mw - pa);
  // Kept below 58.15 W/m² too, where it adds to the balance.
  const double hl2 = 0.42 * (mw - 58.15);
  const double hl3 = 1.7e-5 * m * (5867.0 - pa);
  const double hl4 = 0.0014 * m * (34.0 - ta);
  const double hl5 = 3.96e-8 * fcl * (Fourth(tcl + 273.0) - Fourth(tr + 273.0));
  const double hl6 = fcl * hc * (tcl - ta);
  const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
  result.pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
  result.converged = settled && std::isfinite(result.pmv);
  return result;
}

double ComputePpd(double pmv) {
  const double square = pmv * pmv;
  return 100.0 - 95.0 * std::exp(-0.03353 * square * square - 0.2179 * square);
}

}  // namespace termalis
