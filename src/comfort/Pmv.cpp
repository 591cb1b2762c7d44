#include "comfort/Pmv.h"

#include <cmath>

namespace termalis {
namespace {

double Fourth(double x) {
  const double square = x * x;
  return square * square;
}

inline PmvPerson MakePerson(double var, double icl, double m) {
  PmvPerson person;
  person.m = m;
  person.fcl = icl <= 0.078 ? 1.00 + 1.29 * icl : 1.05 + 0.645 * icl;
  const double mw = m;  // no external work
  person.p1 = icl * person.fcl;
  person.p2 = 3.96 * person.p1;
  person.p3 = 100.0 * person.p1;
  person.p5Base = 308.7 - 0.028 * mw;
  person.hcf = 12.1 * std::sqrt(var);
  person.tclaDivisor = 3.5 * (6.45 * icl + 0.1);
  person.hl1Base = 5733.0 - 6.99 * mw;
  // Kept below 58.15 W/m² too, where it adds to the balance.
  person.hl2 = 0.42 * (mw - 58.15);
  person.hl3Factor = 1.7e-5 * m;
  person.hl4Factor = 0.0014 * m;
  person.hl5Factor = 3.96e-8 * person.fcl;
  person.ts = 0.303 * std::exp(-0.036 * m) + 0.028;
  return person;
}

inline PmvSurface SurfaceOf(const PmvPerson& person, double ta, double tr) {
  PmvSurface surface;
  surface.ta = ta;
  // Kelvin by 273, as the model was fitted.
  const double taa = ta + 273.0;
  const double tra = tr + 273.0;
  const double p2 = person.p2;
  const double p3 = person.p3;
  const double p4 = person.p1 * taa;
  const double p5 = person.p5Base + p2 * Fourth(tra / 100.0);
  const double hcf = person.hcf;

  const double tcla = taa + (35.5 - ta) / person.tclaDivisor;
  double xn = tcla / 100.0;
  double xf = xn;

  double hc = 0.0;
  int passes = 0;
  while (passes < PmvPassLimit) {
    ++passes;
    xf = (xf + xn) / 2.0;
    // The fourth root by two square roots: several times faster than pow,
    // and within 2e-13 of it in the vote over the whole comfort chart.
    const double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100.0 * xf - taa)));
    hc = hcn >= hcf ? hcn : hcf;
    xn = (p5 + p4 * hc - p2 * Fourth(xf)) / (100.0 + p3 * hc);
    if (std::fabs(xn - xf) < 0.0015) {
      surface.settled = true;
      break;
    }
    // A value that is not a number never settles: stop at once.
    if (!std::isfinite(xn)) break;
  }
  const double tcl = 100.0 * xn - 273.0;
  surface.passes = passes;
  surface.hc = hc;
  surface.tcl = tcl;
  surface.hl4 = person.hl4Factor * (34.0 - ta);
  surface.hl5 = person.hl5Factor * (Fourth(tcl + 273.0) - Fourth(tr + 273.0));
  surface.hl6 = person.fcl * hc * (tcl - ta);
  return surface;
}

inline PmvResult VoteOf(const PmvPerson& person, const PmvSurface& surface, double pa) {
  PmvResult result;
  result.fcl = person.fcl;
  result.tcl = surface.tcl;
  result.hc = surface.hc;
  result.passes = surface.passes;
  const double mw = person.m;
  const double hl1 = 0.00305 * (person.hl1Base - pa);
  const double hl3 = person.hl3Factor * (5867.0 - pa);
  result.pmv = person.ts * (mw - hl1 - person.hl2 - hl3 - surface.hl4 - surface.hl5 - surface.hl6);
  result.converged = surface.settled && std::isfinite(result.pmv);
  return result;
}

}  // namespace

PmvPerson MakePmvPerson(double var, double icl, double m) { return MakePerson(var, icl, m); }

PmvSurface ComputePmvSurface(const PmvPerson& person, double ta, double tr) {
  return SurfaceOf(person, ta, tr);
}

PmvResult ComputePmv(const PmvPerson& person, const PmvSurface& surface, double pa) {
  return VoteOf(person, surface, pa);
}

PmvResult ComputePmv(const PmvPerson& person, double ta, double tr, double pa) {
  return VoteOf(person, SurfaceOf(person, ta, tr), pa);
}

PmvResult ComputePmv(double ta, double tr, double var, double pa, double icl, double m) {
  static_assert(PmvPassLimit > 0, "the surface temperature is that of the last pass");
  const PmvPerson person = MakePerson(var, icl, m);
  return VoteOf(person, SurfaceOf(person, ta, tr), pa);
}

double ComputePpd(double pmv) {
  const double square = pmv * pmv;
  return 100.0 - 95.0 * std::exp(-0.03353 * square * square - 0.2179 * square);
}

}  // namespace termalis
