#include "climate/EpwPsychrometrics.h"

#include "common/Tenths.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace termalis {
namespace {

constexpr double KelvinOffset = 273.15;
constexpr double MolarMassRatio = 0.621945;  // water / dry air

double HumidityRatio(double pw, double p) { return MolarMassRatio * pw / (p - pw); }

// ln(pws) = overT / T + constant + t1 T + t2 T² + t3 T³ + t4 T⁴ + logT ln(T),
// T in kelvin: eq. (5) over ice, eq. (6) over water (which has no T⁴ term).
struct SaturationFit {
  double overT, constant, t1, t2, t3, t4, logT;
};
constexpr SaturationFit OverWater{-5.8002206e03, 1.3914993e00, -4.8640239e-02, 4.1764768e-05,
                                  -1.4452093e-08, 0.0, 6.5459673e00};
constexpr SaturationFit OverIce{-5.6745359e03, 6.3925247e00, -9.6778430e-03, 6.2215701e-07,
                                2.0747825e-09, -9.4840240e-13, 4.1635019e00};

// Powers by products, not std::pow: the wet bulb evaluates this a few times
// an hour, and std::pow cost more than everything else.
double LogSaturation(const SaturationFit& f, double tk) {
  return f.overT / tk + f.constant + tk * (f.t1 + tk * (f.t2 + tk * (f.t3 + tk * f.t4))) + f.logT * std::log(tk);
}

// d ln(pws) / dT, given 1 / T.
double LogSaturationSlope(const SaturationFit& f, double tk, double inverseTk) {
  return -f.overT * inverseTk * inverseTk + f.t1 + tk * (2.0 * f.t2 + tk * (3.0 * f.t3 + tk * 4.0 * f.t4)) +
         f.logT * inverseTk;
}

// The two forms of the humidity ratio from the wet bulb:
//   W = ((latent - latentSlope twb) Ws(twb) - 1.006 (t - twb)) / (latent + 1.86 t - heatSlope twb),
// eq. (33) for a wet bulb at or above 0 °C (Ws over water), eq. (35) below
// (Ws over ice).
struct WetBulbForm {
  const SaturationFit& fit;
  double latent, latentSlope, heatSlope;
};
const WetBulbForm AboveFreezing{OverWater, 2501.0, 2.326, 4.186};
const WetBulbForm BelowFreezing{OverIce, 2830.0, 0.24, 2.1};

const WetBulbForm& FormAt(double twb) { return twb >= 0.0 ? AboveFreezing : BelowFreezing; }

double RatioOf(const WetBulbForm& form, double t, double twb, double ws) {
  return ((form.latent - form.latentSlope * twb) * ws - 1.006 * (t - twb)) /
         (form.latent + 1.86 * t - form.heatSlope * twb);
}

struct RatioAndSlope {
  double ratio = 0, slope = 0;  // W and dW/dtwb
};

// The fit's saturation pressure at t [°C].
double ComputedSaturation(const SaturationFit& fit, double t) { return std::exp(LogSaturation(fit, t + KelvinOffset)); }

// Saturation pressures at the tenths of a degree that EPW rows give, from
// -70 °C to 70 °C, each computed the first time it is asked for: an hour's
// dew point and dry bulb are tenths, and the exponential and logarithm of
// each were a third of reading the row. A table holds the fit's own value
// for exactly the double a tenth reads as (k / 10.0), so nothing changes by
// a bit; threads that fill one entry at once store the same value. The
// tables start as zeros in the program's image: no guard is tested on each
// use, as for a static made at its first use.
class TenthsOfSaturation {
public:
  constexpr explicit TenthsOfSaturation(const SaturationFit& fit) : fit_(fit) {}

  double at(double t) {
    if (const auto k = KeptTenthOf(t)) return atTenth(*k);
    return ComputedSaturation(fit_, t);
  }

  // At k / 10.0 °C, LowestKeptTenth <= k <= HighestKeptTenth.
  double atTenth(int k) {
    std::atomic<double>& entry = values_[static_cast<std::size_t>(k - LowestKeptTenth)];
    double value = entry.load(std::memory_order_relaxed);
    if (value == Unknown) {
      value = ComputedSaturation(fit_, k / 10.0);
      entry.store(value, std::memory_order_relaxed);
    }
    return value;
  }

private:
  static constexpr double Unknown = 0.0;  // no saturation pressure from -70 °C up is 0

  const SaturationFit& fit_;
  std::array<std::atomic<double>, KeptTenths> values_{};
};

constinit TenthsOfSaturation OverWaterTenths(OverWater);
constinit TenthsOfSaturation OverIceTenths(OverIce);

TenthsOfSaturation& TenthsOver(const SaturationFit& fit) {
  return &fit == &OverWater ? OverWaterTenths : OverIceTenths;
}

double SaturationOver(const SaturationFit& fit, double t) { return TenthsOver(fit).at(t); }

// Saturation pressure at the wet bulb twb by the form's fit.
double SaturationOf(const WetBulbForm& form, double twb) { return SaturationOver(form.fit, twb); }

// W and its slope at the wet bulb twb whose saturation pressure, by the
// form's fit, is pws.
// The slope only steers Newton's steps, so it is taken by reciprocals that
// do not wait on the saturation pressure, or are worked out beside W's own
// divisions: those were most of the time of an evaluation.
RatioAndSlope RatioAndSlopeAt(const WetBulbForm& form, double t, double twb, double p, double pws) {
  const double tk = twb + KelvinOffset;
  const double inverseTk = 1.0 / tk;
  const double inverseDenominator = 1.0 / (form.latent + 1.86 * t - form.heatSlope * twb);
  const double inverseDryAir = 1.0 / (p - pws);
  const double ws = HumidityRatio(pws, p);
  const double wsSlope = ws * p * inverseDryAir * LogSaturationSlope(form.fit, tk, inverseTk);
  const double ratio = RatioOf(form, t, twb, ws);
  const double numeratorSlope =
      -form.latentSlope * ws + (form.latent - form.latentSlope * twb) * wsSlope + 1.006;
  return {ratio, (numeratorSlope + form.heatSlope * ratio) * inverseDenominator};
}

RatioAndSlope RatioAndSlopeOf(const WetBulbForm& form, double t, double twb, double p) {
  // Newton's points are never tenths: no table to look in.
  return RatioAndSlopeAt(form, t, twb, p, ComputedSaturation(form.fit, twb));
}

constexpr double WetBulbTolerance = 1e-7;  // K
constexpr double LowestWetBulb = -100.0;   // °C
constexpr int MostSteps = 200;
// After a Newton step s the error is about (W''/2W') s², and W''/W' stays
// below 0.3 /K from -100 °C to the hottest air: a step under 1e-4 K leaves
// less than 2e-9 K, well inside the tolerance, without one more evaluation.
constexpr double EnoughNewtonStep = 1e-4;  // K

// The wet bulb within [low, high], where one form holds and W rises steadily
// with the wet bulb, W(low) <= w < W(high): Newton's steps, each kept inside
// the bracket the values found so far leave (a step that would leave it
// halves it instead), until a step is small enough or the bracket is below
// the tolerance.
// `at` is a point of the bracket, with its ratio and slope.
std::optional<double> SolveWithin(const WetBulbForm& form, double t, double w, double p, double low,
                                  double high, double at, RatioAndSlope value) {
  double x = at;
  for (int step = 0; step < MostSteps; ++step) {
    const double f = value.ratio - w;
    if (f > 0.0) {
      high = x;
    } else {
      low = x;
    }
    double next = x - f / value.slope;
    const bool newton = next > low && next < high;
    if (!newton) next = 0.5 * (low + high);
    if ((newton && std::fabs(next - x) < EnoughNewtonStep) || high - low < WetBulbTolerance) return next;
    x = next;
    value = RatioAndSlopeOf(form, t, x, p);
  }
  return std::nullopt;
}

// Ws at a wet bulb of 0 °C over water and over ice, at pressure p.
double SaturatedRatioAtFreezing(const SaturationFit& fit, double p) {
  static const double overWater = std::exp(LogSaturation(OverWater, KelvinOffset));
  static const double overIce = std::exp(LogSaturation(OverIce, KelvinOffset));
  return HumidityRatio(&fit == &OverWater ? overWater : overIce, p);
}

}  // namespace

double EpwWaterSaturationPressure(double t) { return SaturationOver(OverWater, t); }

double EpwSaturationPressure(double t) { return SaturationOver(t < 0.0 ? OverIce : OverWater, t); }

double EpwHumidityRatioFromWetBulb(double t, double twb, double p) {
  return RatioOf(FormAt(twb), t, twb, HumidityRatio(EpwSaturationPressure(twb), p));
}

namespace {

// A first guess of the wet bulb between the dew point td and the dry bulb t,
// from W and its slope at both ends: Hermite's cubic of the wet bulb as a
// function of W through them, taken at w. W is so smooth there that the
// guess is within a few thousandths of a kelvin for the depressions of most
// climates, which leaves Newton one step; it costs no exponential, and its
// three divisions do not wait for one another.
double GuessBetween(double td, double t, RatioAndSlope atDewPoint, RatioAndSlope atDryBulb, double w) {
  const double span = atDryBulb.ratio - atDewPoint.ratio;  // above 0
  const double u = (w - atDewPoint.ratio) / span;
  const double d0 = span / atDewPoint.slope;
  const double d1 = span / atDryBulb.slope;
  const double u2 = u * u;
  const double u3 = u2 * u;
  const double guess = (2 * u3 - 3 * u2 + 1) * td + (u3 - 2 * u2 + u) * d0 + (3 * u2 - 2 * u3) * t + (u3 - u2) * d1;
  return guess > td && guess < t ? guess : td + u * (t - td);
}

// A wet bulb of the form above freezing and W there, with its slope.
struct PointOfW {
  double twb = 0;
  RatioAndSlope value;
};

// The wet bulb within [low, high] (W(low) <= w < W(high)), found between
// the tenths of a degree next to the guess: W at a tenth costs no
// exponential, its saturation pressure being kept, so the bracket is
// narrowed to one tenth by W at one or two tenths, and over a tenth Hermite's
// cubic of the wet bulb against W is within 1e-10 K of the root. Nothing when
// the guess was too far off for a few tenths to bracket the root.
std::optional<double> WithinATenth(double t, double w, double p, PointOfW low, PointOfW high, double guess) {
  TenthsOfSaturation& saturation = TenthsOver(AboveFreezing.fit);
  const auto at = [&](int tenth) {
    const double x = tenth / 10.0;
    return PointOfW{x, RatioAndSlopeAt(AboveFreezing, t, x, p, saturation.atTenth(tenth))};
  };
  // Tenths are visited upward from the one at or below the guess while W
  // stays below w, else downward; each visit moves an end of the bracket.
  const double scaled = std::floor(guess * 10.0);
  // The bracket lies above 0 °C; the table ends at 70 °C.
  if (!(scaled >= 0.0 && scaled < HighestKeptTenth)) return std::nullopt;
  int tenth = static_cast<int>(scaled);
  // Nearly always the root lies between the tenth below the guess and the
  // one above: both are taken at once, without waiting on a comparison.
  if (tenth + 1 <= HighestKeptTenth) {
    const PointOfW below = tenth / 10.0 <= low.twb ? low : at(tenth);
    const PointOfW above = (tenth + 1) / 10.0 >= high.twb ? high : at(tenth + 1);
    if (below.value.ratio <= w && w < above.value.ratio) {
      return GuessBetween(below.twb, above.twb, below.value, above.value, w);
    }
  }
  constexpr int MostVisits = 6;
  for (int visit = 0; visit < MostVisits; ++visit) {
    const double x = tenth / 10.0;
    if (x <= low.twb) {
      ++tenth;
    } else if (x >= high.twb) {
      --tenth;
    } else {
      if (tenth > HighestKeptTenth) return std::nullopt;
      const PointOfW point = at(tenth);
      if (point.value.ratio <= w) {
        low = point;
        ++tenth;
      } else {
        high = point;
        --tenth;
      }
    }
    const double next = tenth / 10.0;
    if (next <= low.twb || next >= high.twb) break;  // no tenth left inside the bracket
  }
  const double next = tenth / 10.0;
  if (next > low.twb && next < high.twb) return std::nullopt;
  const double found = GuessBetween(low.twb, high.twb, low.value, high.value, w);
  return found;
}

std::optional<double> WetBulb(double t, double pw, double p, double dewPoint) {
  if (!std::isfinite(t) || !std::isfinite(pw) || !std::isfinite(p) || t <= LowestWetBulb) return std::nullopt;
  // The saturation pressure at the dry bulb, over ice below 0 °C and over
  // water above, serves both as the cap and as W at the dry bulb.
  const WetBulbForm& dryForm = FormAt(t);
  const double saturated = SaturationOf(dryForm, t);
  const bool capped = !(pw <= saturated);
  pw = std::min(pw, saturated);
  if (!(p > pw)) return std::nullopt;
  const double w = HumidityRatio(std::max(pw, 0.0), p);
  const RatioAndSlope atDryBulb = RatioAndSlopeAt(dryForm, t, t, p, saturated);
  if (atDryBulb.ratio <= w) return t;
  if (t < 0.0) return SolveWithin(BelowFreezing, t, w, p, LowestWetBulb, t, t, atDryBulb);

  // The two forms do not meet at 0 °C: W jumps there, by about 1 % and
  // downward as often as not, so that air near freezing can have a wet bulb
  // on each side. Where the wet bulb lies follows from W on each side of 0
  // °C, without an exponential.
  const auto ratioAtFreezing = [&](const WetBulbForm& form) {
    return RatioOf(form, t, 0.0, SaturatedRatioAtFreezing(form.fit, p));
  };
  const bool above = ratioAtFreezing(AboveFreezing) <= w;  // W(0) <= w < W(t)
  const bool below = ratioAtFreezing(BelowFreezing) > w;   // W(-100) <= w < W(0-)
  if (above && !below) {
    // Air at the dew point is saturated: Ws there is w itself, so W and its
    // slope at the dew point cost no exponential, and the wet bulb lies
    // between the dew point and the dry bulb.
    if (!capped && dewPoint >= 0.0 && dewPoint < t) {
      const RatioAndSlope atDewPoint = RatioAndSlopeAt(AboveFreezing, t, dewPoint, p, pw);
      const double guess = GuessBetween(dewPoint, t, atDewPoint, atDryBulb, w);
      if (const auto between = WithinATenth(t, w, p, {dewPoint, atDewPoint}, {t, atDryBulb}, guess)) return *between;
      return SolveWithin(AboveFreezing, t, w, p, dewPoint, t, guess, RatioAndSlopeOf(AboveFreezing, t, guess, p));
    }
    return SolveWithin(AboveFreezing, t, w, p, 0.0, t, t, atDryBulb);
  }
  if (!above && !below) return 0.0;  // W passes w only in its jump
  if (!above) {
    const double start = -WetBulbTolerance;
    return SolveWithin(BelowFreezing, t, w, p, LowestWetBulb, 0.0, start, RatioAndSlopeOf(BelowFreezing, t, start, p));
  }
  // A wet bulb on each side: the one that halving [-100 °C, t] comes to, as
  // this has always been solved; halving until the bracket is on one side of
  // 0 °C decides it.
  double low = LowestWetBulb;
  double high = t;
  while (low < 0.0 && high >= 0.0) {
    const double middle = 0.5 * (low + high);
    if (high - low < WetBulbTolerance) return middle;
    if (EpwHumidityRatioFromWetBulb(t, middle, p) > w) {
      high = middle;
    } else {
      low = middle;
    }
  }
  const WetBulbForm& form = FormAt(low);
  return SolveWithin(form, t, w, p, low, high, high, RatioAndSlopeOf(form, t, high, p));
}

}  // namespace

std::optional<double> EpwWetBulb(double t, double pw, double p) {
  return WetBulb(t, pw, p, std::numeric_limits<double>::quiet_NaN());
}

std::optional<double> EpwWetBulbFromDewPoint(double t, double dewPoint, double p) {
  return WetBulb(t, EpwWaterSaturationPressure(dewPoint), p, dewPoint);
}

double StandardPressureAtElevation(double elevationM) {
  return 101325.0 * std::pow(1.0 - 2.25577e-5 * elevationM, 5.2559);
}

long long TenthsHalfAwayFromZero(double x) {
  // Beyond any temperature, and NaN, the conversion would be undefined.
  constexpr double Largest = 1e15;
  if (std::isnan(x)) return 0;
  x = std::clamp(x, -Largest, Largest);
  const auto n = static_cast<long long>(std::floor(std::fabs(x) * 10.0 + 0.5 + 1e-9));
  return x < 0 ? -n : n;
}

}  // namespace termalis
