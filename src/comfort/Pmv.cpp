#include "comfort/Pmv.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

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

// The loop of the clothing surface's balance for a point: what it keeps
// fixed, and where it starts.
struct SurfaceLoop {
  double taa = 0, p4 = 0, p5 = 0;  // air temperature [K] and the point's terms of the balance
  double xf = 0, xn = 0;  // surface temperature [K/100] before and after a pass
  double hc = 0;          // convective coefficient of the pass [W/(m²·K)]
};

inline SurfaceLoop StartSurface(const PmvPerson& person, double ta, double tr) {
  SurfaceLoop loop;
  // Kelvin by 273, as the model was fitted.
  loop.taa = ta + 273.0;
  const double tra = tr + 273.0;
  loop.p4 = person.p1 * loop.taa;
  loop.p5 = person.p5Base + person.p2 * Fourth(tra / 100.0);
  const double tcla = loop.taa + (35.5 - ta) / person.tclaDivisor;
  loop.xn = tcla / 100.0;
  loop.xf = loop.xn;
  return loop;
}

// One pass of the loop, from xf and xn to theirs and hc after it; hcf, p2 and
// p3 are the person's, taa, p4 and p5 the point's.
inline void Pass(double hcf, double p2, double p3, double taa, double p4, double p5, double& xf, double& hc,
                 double& xn) {
  xf = (xf + xn) / 2.0;
  // The fourth root by two square roots: several times faster than pow,
  // and within 2e-13 of it in the vote over the whole comfort chart.
  const double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100.0 * xf - taa)));
  hc = hcn >= hcf ? hcn : hcf;
  xn = (p5 + p4 * hc - p2 * Fourth(xf)) / (100.0 + p3 * hc);
}

inline bool Settled(double xf, double xn) { return std::fabs(xn - xf) < 0.0015; }

// The surface and its losses from the loop's last xn and hc.
inline PmvSurface FinishSurface(const PmvPerson& person, double ta, double tr, double xn, double hc, int passes,
                                bool settled) {
  PmvSurface surface;
  surface.ta = ta;
  const double tcl = 100.0 * xn - 273.0;
  surface.passes = passes;
  surface.settled = settled;
  surface.hc = hc;
  surface.tcl = tcl;
  surface.hl4 = person.hl4Factor * (34.0 - ta);
  surface.hl5 = person.hl5Factor * (Fourth(tcl + 273.0) - Fourth(tr + 273.0));
  surface.hl6 = person.fcl * hc * (tcl - ta);
  return surface;
}

inline PmvSurface SurfaceOf(const PmvPerson& person, double ta, double tr) {
  SurfaceLoop loop = StartSurface(person, ta, tr);
  int passes = 0;
  bool settled = false;
  while (passes < PmvPassLimit) {
    ++passes;
    Pass(person.hcf, person.p2, person.p3, loop.taa, loop.p4, loop.p5, loop.xf, loop.hc, loop.xn);
    if (Settled(loop.xf, loop.xn)) {
      settled = true;
      break;
    }
    // A value that is not a number never settles: stop at once.
    if (!std::isfinite(loop.xn)) break;
  }
  return FinishSurface(person, ta, tr, loop.xn, loop.hc, passes, settled);
}

// The same loop for L points side by side. Each pass goes through every lane
// in turn, so the chains of square roots and divisions of the different
// points overlap in the processor. A lane whose loop has ended (settled, hit
// the limit or met a value that is not a number) keeps its values while the
// others go on: each lane sees exactly the operations, in the same order,
// that its point alone would. The pass is computed on every lane and kept
// only where the lane still runs, without a branch the processor would have
// to guess.
template <int L>
void SurfacesOf(const PmvPerson* persons, const double* ta, const double* tr, PmvSurface* out) {
  // The lanes' values side by side, each kind in its row.
  double hcf[L], p2[L], p3[L], taa[L], p4[L], p5[L], xf[L], hc[L], xn[L];
  // Running lanes are all ones, ended ones zero.
  std::int64_t running[L], settled[L], passes[L];
  for (int k = 0; k < L; ++k) {
    const SurfaceLoop loop = StartSurface(persons[k], ta[k], tr[k]);
    hcf[k] = persons[k].hcf;
    p2[k] = persons[k].p2;
    p3[k] = persons[k].p3;
    taa[k] = loop.taa;
    p4[k] = loop.p4;
    p5[k] = loop.p5;
    xf[k] = loop.xf;
    hc[k] = loop.hc;
    xn[k] = loop.xn;
    running[k] = -1;
    settled[k] = 0;
    passes[k] = 0;
  }
  for (int pass = 0; pass < PmvPassLimit; ++pass) {
    std::int64_t any = 0;
    for (int k = 0; k < L; ++k) {
      double xfNext = xf[k], hcNext = hc[k], xnNext = xn[k];
      Pass(hcf[k], p2[k], p3[k], taa[k], p4[k], p5[k], xfNext, hcNext, xnNext);
      const std::int64_t on = running[k];
      xf[k] = on ? xfNext : xf[k];
      hc[k] = on ? hcNext : hc[k];
      xn[k] = on ? xnNext : xn[k];
      passes[k] -= on;
      const std::int64_t close = Settled(xfNext, xnNext) ? -1 : 0;
      // A value that is not a number never settles: its loop ends at once.
      const std::int64_t finite = std::fabs(xnNext) <= std::numeric_limits<double>::max() ? -1 : 0;
      settled[k] |= on & close;
      running[k] = on & ~close & finite;
      any |= running[k];
    }
    if (!any) break;
  }
  for (int k = 0; k < L; ++k) {
    out[k] = FinishSurface(persons[k], ta[k], tr[k], xn[k], hc[k], static_cast<int>(passes[k]), settled[k] != 0);
  }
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

// Points advanced together by ComputePmvMany.
constexpr int PmvLanes = 8;

}  // namespace

PmvPerson MakePmvPerson(double var, double icl, double m) { return MakePerson(var, icl, m); }

PmvSurface ComputePmvSurface(const PmvPerson& person, double ta, double tr) {
  return SurfaceOf(person, ta, tr);
}

PmvResult ComputePmv(const PmvPerson& person, const PmvSurface& surface, double pa) {
  return VoteOf(person, surface, pa);
}

PmvResult ComputePmv(double ta, double tr, double var, double pa, double icl, double m) {
  static_assert(PmvPassLimit > 0, "the surface temperature is that of the last pass");
  const PmvPerson person = MakePerson(var, icl, m);
  return VoteOf(person, SurfaceOf(person, ta, tr), pa);
}

void ComputePmvMany(std::span<const PmvInputs> points, std::span<PmvResult> results) {
  const std::size_t n = points.size() < results.size() ? points.size() : results.size();
  if (n == 0) return;
  // A person is made again only when the point's differs from the one
  // before, to the bit: a run of climates for one person, as a batch usually
  // is, takes its exponential once.
  const auto samePerson = [](const PmvInputs& a, const PmvInputs& b) {
    return std::bit_cast<std::uint64_t>(a.var) == std::bit_cast<std::uint64_t>(b.var) &&
           std::bit_cast<std::uint64_t>(a.icl) == std::bit_cast<std::uint64_t>(b.icl) &&
           std::bit_cast<std::uint64_t>(a.m) == std::bit_cast<std::uint64_t>(b.m);
  };
  PmvPerson person;
  const PmvInputs* personOf = nullptr;
  PmvPerson people[PmvLanes];
  double ta[PmvLanes], tr[PmvLanes];
  PmvSurface surfaces[PmvLanes];
  for (std::size_t i = 0; i < n; i += PmvLanes) {
    // The tail's lanes left over repeat the last point; only the real
    // points' results are kept.
    for (int k = 0; k < PmvLanes; ++k) {
      const PmvInputs& p = points[i + k < n ? i + k : n - 1];
      if (personOf == nullptr || !samePerson(p, *personOf)) {
        person = MakePerson(p.var, p.icl, p.m);
        personOf = &p;
      }
      people[k] = person;
      ta[k] = p.ta;
      tr[k] = p.tr;
    }
    SurfacesOf<PmvLanes>(people, ta, tr, surfaces);
    for (int k = 0; k < PmvLanes && i + k < n; ++k) {
      results[i + k] = VoteOf(people[k], surfaces[k], points[i + k].pa);
    }
  }
}

double ComputePpd(double pmv) {
  const double square = pmv * pmv;
  return 100.0 - 95.0 * std::exp(-0.03353 * square * square - 0.2179 * square);
}

}  // namespace termalis
