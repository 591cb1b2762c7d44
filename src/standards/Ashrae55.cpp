#include "standards/Ashrae55.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "standards/Iso7730.h"

namespace termalis::standards {
namespace {

// Saturation vapour pressure in torr, as the SET code computes it.
double SaturationTorr(double t) { return std::exp(18.6686 - 4030.183 / (t + 235.0)); }

constexpr double StillAir = Ashrae55StillAirSpeed;

// What a SET takes from the air speed, the person and the pressure alone:
// computed once, it serves every SET of the cooling effect's search.
struct SetBody {
  double airSpeed, atm, wme, rcl, facl, lr, rm, wcrit, icl, chc, radiating, met;
  double rea, recl;  // evaporative resistances of the air layer and the clothing
  double chcs;       // convection of the standard environment
};

SetBody MakeSetBody(double v, double met, double clo, double workMet, double pressureKPa, Posture posture,
                    bool activityConvection) {
  constexpr double metFactor = 58.2;
  SetBody b;
  b.airSpeed = std::max(v, 0.1);
  b.atm = pressureKPa / 101.325;
  b.met = met;
  b.wme = workMet * metFactor;
  b.rcl = 0.155 * clo;
  b.facl = 1.0 + 0.15 * clo;
  b.lr = 2.2 / b.atm;
  b.rm = met * metFactor;
  b.wcrit = clo <= 0 ? 0.38 * std::pow(b.airSpeed, -0.29) : 0.59 * std::pow(b.airSpeed, -0.08);
  b.icl = clo <= 0 ? 1.0 : 0.45;
  const double still = b.atm == 1.0 ? 3.0 : 3.0 * std::pow(b.atm, 0.53);
  b.chc = std::max(still, 8.600001 * std::pow(b.airSpeed * b.atm, 0.53));
  b.chcs = still;
  if (activityConvection && met > 0.85) {
    const double activity = 5.66 * std::pow(met - 0.85, 0.39);
    b.chc = std::max(b.chc, activity);
    b.chcs = std::max(b.chcs, activity);
  }
  b.chcs = std::max(b.chcs, 3.0);
  // 4 σ ε (T)³ of the radiating share: σ 5.6697e-8, ε 0.95.
  b.radiating = 4.0 * 0.95 * 0.000000056697 * (posture == Posture::Sitting ? 0.70 : 0.73);
  b.rea = 1.0 / (b.lr * b.facl * b.chc);
  b.recl = b.rcl / (b.lr * b.icl);
  return b;
}

SetResult TwoNodeSet(const SetBody& b, double ta, double tr, double rhPct) {
  constexpr double metFactor = 58.2;
  constexpr double bodyWeight = 69.9;
  constexpr double bodyArea = 1.8258;
  constexpr double csw = 170.0, cdil = 120.0, cstr = 0.5;
  constexpr double tskNeutral = 33.7, tcrNeutral = 36.8, tbNeutral = 36.49;
  constexpr double skbfNeutral = 6.3;
  constexpr double kclo = 0.25;
  // Storage per minute: the skin's and the core's heat capacity times 60 s
  // over the body's area, the share alfa applied each minute.
  constexpr double storage = 0.97 * bodyWeight * 60.0 / bodyArea;

  const double vapourTorr = rhPct * SaturationTorr(ta) / 100.0;
  const double chc = b.chc, facl = b.facl, rcl = b.rcl;
  double m = b.rm;

  double tsk = tskNeutral, tcr = tcrNeutral, skbf = skbfNeutral;
  double alfa = 0.1;
  double skinStep = 1.0 / (alfa * storage), coreStep = 1.0 / ((1.0 - alfa) * storage);
  double esk = 0.1 * b.met;
  double chr = 4.7;
  double ctc = chr + chc;
  const double ra = 1.0 / (facl * ctc);
  const double top = (chr * tr + chc * ta) / ctc;
  double tcl = top + (tsk - top) / (ctc * (ra + rcl));
  double emax = 0, pwet = 0, dry = 0, pssk = 0, sweat = 0;
  SetResult r;
  bool first = true;
  double tclOld = tcl;
  // The clothing surface (ra tsk + rcl top) / (ra + rcl) with ra and top
  // multiplied out: one division a pass in place of three.
  const double rf = rcl * facl;
  const double convected = chc * ta;
  const double evaporation = 1.0 / (b.rea + b.recl);
  // The first pass of each minute keeps the last minute's chr.
  double carried = 0, perDen = 0;
  // At the wettedness limit sweat evaporates over prsw = wcrit / 0.94 of the
  // skin and diffuses over 0.06 of the rest: esk = this share of emax.
  const double clampedShare = b.wcrit / 0.94 + 0.06 * (1.0 - b.wcrit / 0.94);
  for (int minute = 1; minute <= 60; ++minute) {
    // As in the code, each minute after the first starts from the last
    // minute's coefficients and its last surface temperature for the test.
    int passes = 0;
    bool recompute = first;
    do {
      if (recompute) {
        tclOld = tcl;
        const double tm = (tcl + tr) / 2.0 + 273.15;
        chr = b.radiating * (tm * tm * tm);
        carried = chr * tr + convected;
        const double den = 1.0 + rf * (chr + chc);
        tcl = (tsk + rf * carried) / den;
        perDen = 1.0 / den;  // for the next minute's first pass, ready before it
      } else {
        tcl = (tsk + rf * carried) * perDen;
      }
      recompute = true;
      if (++passes > 200) {
        r.converged = false;
        break;
      }
    } while (std::fabs(tcl - tclOld) > 0.01);
    first = false;
    ctc = chr + chc;
    // (tsk − top) / (ra + rcl) is (tcl − top) / ra of the surface just
    // found with this chr: no division.
    dry = facl * (ctc * tcl - carried);
    const double hfcs = (tcr - tsk) * (5.28 + 1.163 * skbf);
    const double eres = 0.0023 * m * (44.0 - vapourTorr);
    const double cres = 0.0014 * m * (34.0 - ta);
    const double scr = m - hfcs - eres - cres - b.wme;
    const double ssk = hfcs - dry - esk;
    tsk += ssk * skinStep;
    tcr += scr * coreStep;
    const double tb = alfa * tsk + (1.0 - alfa) * tcr;
    const double sksig = tsk - tskNeutral;
    const double warms = sksig > 0 ? sksig : 0.0;
    const double colds = sksig < 0 ? -sksig : 0.0;
    const double crsig = tcr - tcrNeutral;
    const double warmc = crsig > 0 ? crsig : 0.0;
    const double coldc = crsig < 0 ? -crsig : 0.0;
    const double bdsig = tb - tbNeutral;
    // A warm skin constricts nothing: no division then.
    const double dilated = skbfNeutral + cdil * warmc;
    skbf = std::clamp(colds > 0 ? dilated / (1.0 + cstr * colds) : dilated, 0.5, 90.0);
    // No sweating drive without a warm body: the exponential only then.
    const double regsw = bdsig > 0 ? std::min(csw * bdsig * std::exp(warms / 10.7), 500.0) : 0.0;
    double ersw = 0.68 * regsw;
    pssk = SaturationTorr(tsk);
    emax = (pssk - vapourTorr) * evaporation;
    if (emax > 0) {
      // The wettedness 0.06 + 0.94 ersw / emax tested against its limit
      // without the division, which the next minute does not wait for.
      if (0.94 * ersw > (b.wcrit - 0.06) * emax) {
        pwet = b.wcrit;
        esk = clampedShare * emax;
      } else {
        pwet = -1;  // 0.06 + 0.94 ersw / emax, taken after the hour
        sweat = ersw;
        esk = 0.94 * ersw + 0.06 * emax;
      }
    } else if (emax < 0) {
      pwet = b.wcrit;
      esk = 0;
    } else {
      // No evaporative capacity: the code's own steps, whatever they give.
      double prsw = ersw / emax;
      pwet = 0.06 + 0.94 * prsw;
      double edif = pwet * emax - ersw;
      if (pwet > b.wcrit) {
        pwet = b.wcrit;
        prsw = b.wcrit / 0.94;
        ersw = prsw * emax;
        edif = 0.06 * (1.0 - prsw) * emax;
      }
      esk = ersw + edif;
    }
    m = b.rm + 19.4 * colds * coldc;
    // alfa = 0.0417737 + 0.7451833 / u = share / u: the steps of the next
    // minute are 1 / (alfa storage) and 1 / ((1 − alfa) storage), each one
    // division from skbf.
    const double u = skbf + 0.585417;
    const double share = 0.0417737 * u + 0.7451833;
    alfa = share / u;
    skinStep = u / (storage * share);
    coreStep = u / (storage * (u - share));
  }
  if (pwet < 0) pwet = 0.06 + 0.94 * (sweat / emax);
  const double hsk = dry + esk;

  // The standard environment: still air, 50 % RH, clothing for the activity.
  const double chrs = chr;
  const double chcs = b.chcs;
  const double ctcs = chcs + chrs;
  const double rclos = 1.52 / ((b.met - b.wme / metFactor) + 0.6944) - 0.1835;
  const double rcls = 0.155 * rclos;
  const double facls = 1.0 + kclo * rclos;
  const double fcls = 1.0 / (1.0 + 0.155 * facls * ctcs * rclos);
  const double ims = 0.45;
  const double icls = ims * chcs / ctcs * (1.0 - fcls) / (chcs / ctcs - fcls * ims);
  const double ras = 1.0 / (facls * ctcs);
  const double reas = 1.0 / (b.lr * facls * chcs);
  const double recls = rcls / (b.lr * icls);
  const double hdS = 1.0 / (ras + rcls);
  const double heS = 1.0 / (reas + recls);
  constexpr double delta = 0.0001;
  double xOld = tsk - hsk / hdS;
  double dx = 100.0;
  int steps = 0;
  while (std::fabs(dx) > 0.01) {
    // The saturation pressure at x + δ is that at x times e^d, d = 4030.183
    // δ / ((x + 235)(x + 235 + δ)) about 6e-6: three terms give e^d exactly.
    const double atX = SaturationTorr(xOld);
    const double d = 4030.183 * delta / ((xOld + 235.0) * (xOld + delta + 235.0));
    const double atXDelta = atX * (1.0 + d * (1.0 + d * (0.5 + d / 6.0)));
    const double err1 = hsk - hdS * (tsk - xOld) - pwet * heS * (pssk - 0.5 * atX);
    const double err2 = hsk - hdS * (tsk - (xOld + delta)) - pwet * heS * (pssk - 0.5 * atXDelta);
    const double x = xOld - delta * err1 / (err2 - err1);
    dx = x - xOld;
    xOld = x;
    if (++steps > 100 || !std::isfinite(x)) {
      r.converged = false;
      break;
    }
  }
  r.set = xOld;
  r.tskin = tsk;
  r.tcore = tcr;
  r.wettedness = pwet;
  return r;
}

}  // namespace

double Ashrae55RelativeAirSpeed(double v, double met) { return met > 1.0 ? v + 0.3 * (met - 1.0) : v; }

double Ashrae55DynamicClothing(double clo, double met) { return met > 1.2 ? clo * (0.6 + 0.4 / met) : clo; }

SetResult ComputeAshrae55Set(double ta, double tr, double v, double rhPct, double met, double clo,
                             double workMet, double pressureKPa, Posture posture) {
  return TwoNodeSet(MakeSetBody(v, met, clo, workMet, pressureKPa, posture, true), ta, tr, rhPct);
}

SetResult ComputeAshrae55CoolingEffectSet(double ta, double tr, double v, double rhPct, double met, double clo,
                                          double workMet) {
  return TwoNodeSet(MakeSetBody(v, met, clo, workMet, 101.325, Posture::Standing, false), ta, tr, rhPct);
}

CoolingEffect ComputeAshrae55CoolingEffect(double ta, double tr, double v, double rhPct, double met,
                                           double clo, double workMet) {
  CoolingEffect c;
  if (!(v > StillAir)) return c;
  c.applied = true;
  // The activity's convection is left out of both SETs of the cooling
  // effect, so that the still-air SET is that of still air.
  const SetBody moving = MakeSetBody(v, met, clo, workMet, 101.325, Posture::Standing, false);
  const SetBody still = MakeSetBody(StillAir, met, clo, workMet, 101.325, Posture::Standing, false);
  const SetResult target = TwoNodeSet(moving, ta, tr, rhPct);
  c.converged = target.converged;
  const auto gap = [&](double ce) {
    const SetResult s = TwoNodeSet(still, ta - ce, tr - ce, rhPct);
    if (!s.converged) c.converged = false;
    return s.set - target.set;
  };
  // SET falls as both temperatures fall, by about as much: the still-air
  // SET's excess is the first guess, then secant steps, kept inside the
  // bracket once there is one (halving it when a step would leave it),
  // until the SETs agree to 0.0001 K or the bracket is 0.0005 K wide.
  constexpr double maxCe = 40.0;
  constexpr double closeEnough = 0.0001;
  double lo = 0.0;
  const double gStill = gap(lo);
  if (gStill <= 0) return c;
  double hi = maxCe;
  bool bracketed = false;
  double prev = lo, gPrev = gStill;
  double x = std::min(gStill, maxCe);
  for (int evaluations = 0; evaluations < 60; ++evaluations) {
    const double g = gap(x);
    if (std::fabs(g) < closeEnough) {
      c.ce = x;
      return c;
    }
    if (g > 0) {
      lo = x;
    } else {
      hi = x;
      bracketed = true;
    }
    if (bracketed && hi - lo <= 0.0005) {
      c.ce = 0.5 * (lo + hi);
      return c;
    }
    if (!bracketed && x >= maxCe) break;
    double next = g != gPrev ? x - g * (x - prev) / (g - gPrev) : x + 1.0;
    if (bracketed) {
      if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    } else if (!(next > x)) {
      next = x + std::max(1.0, x);  // the secant points back: widen outward
    }
    prev = x, gPrev = g;
    x = std::min(next, maxCe);
  }
  // No temperature up to 40 K below matches the moving air's SET.
  c.converged = false;
  c.ce = bracketed ? 0.5 * (lo + hi) : maxCe;
  return c;
}

double Ashrae55UncontrolledAirSpeedLimit(double operativeTemperature, double met, double clo) {
  if (!(met < 1.3 && clo < 0.7)) return std::numeric_limits<double>::infinity();
  const double to = operativeTemperature;
  if (to <= 23.0) return 0.20;
  if (to < 25.5) return 50.49 - 4.4047 * to + 0.096425 * to * to;
  return 0.8;
}

double Ashrae55OperativeTemperature(double ta, double tr, double v) {
  const double a = v < 0.2 ? 0.5 : v < 0.6 ? 0.6 : 0.7;
  return a * ta + (1.0 - a) * tr;
}

Ashrae55Assessment AssessAshrae55(double ta, double tr, double v, double rhPct, double met, double clo,
                                  bool occupantControl, bool nanOutsideLimits, bool withSet) {
  Ashrae55Assessment a;
  a.relativeAirSpeed = Ashrae55RelativeAirSpeed(v, met);
  a.dynamicClothing = Ashrae55DynamicClothing(clo, met);
  a.operativeTemperature = Ashrae55OperativeTemperature(ta, tr, v);
  if (withSet) {
    const SetResult set = ComputeAshrae55Set(ta, tr, a.relativeAirSpeed, rhPct, met, a.dynamicClothing);
    a.set = set.set;
    a.converged = set.converged;
  } else {
    a.set = std::numeric_limits<double>::quiet_NaN();
  }
  // The code of the 2023 edition's normative appendix: the cooling effect
  // wherever the relative air speed is above still air's 0.1 m/s.
  a.elevatedAirSpeed = a.relativeAirSpeed > StillAir;
  Iso7730Pmv pmv;
  if (a.elevatedAirSpeed) {
    const CoolingEffect ce =
        ComputeAshrae55CoolingEffect(ta, tr, a.relativeAirSpeed, rhPct, met, a.dynamicClothing);
    a.coolingEffect = ce.ce;
    a.converged = a.converged && ce.converged;
    pmv = ComputeIso7730Pmv(ta - ce.ce, tr - ce.ce, StillAir, rhPct, met, a.dynamicClothing);
  } else {
    pmv = ComputeIso7730Pmv(ta, tr, a.relativeAirSpeed, rhPct, met, a.dynamicClothing);
  }
  a.converged = a.converged && pmv.converged;
  a.pmv = pmv.pmv;
  a.ppd = pmv.ppd;
  a.limits.airTemperature = !(ta >= 10.0 && ta <= 40.0);
  a.limits.radiantTemperature = !(tr >= 10.0 && tr <= 40.0);
  a.limits.airSpeed = !(v >= 0.0 && v <= 2.0);
  a.limits.metabolism = !(met >= 1.0 && met <= 4.0);
  a.limits.clothing = !(clo >= 0.0 && clo <= 1.5);
  a.airSpeedAboveUncontrolledLimit = v > Ashrae55UncontrolledAirSpeedLimit(a.operativeTemperature, met, clo);
  a.compliant = a.converged && !a.limits.any() && std::fabs(a.pmv) < 0.5 &&
                (occupantControl || !a.airSpeedAboveUncontrolledLimit);
  if (nanOutsideLimits && a.limits.any()) {
    a.pmv = std::numeric_limits<double>::quiet_NaN();
    a.ppd = std::numeric_limits<double>::quiet_NaN();
  }
  return a;
}

}  // namespace termalis::standards
