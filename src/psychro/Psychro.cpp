/*
 * Converts between the measures of moist air. SaturationPressure supplies the base, and humidity
 * ratio and vapour pressure are tied by w = Eps pv / (p - pv); most conversions chain these two.
 * Dew point and wet bulb are searched for instead, by running the forward relations until they
 * meet the given humidity ratio. The routines keep no state, so they can be called in any order.
 */
#include "psychro/Psychro.h"

#include <cmath>
#include <limits>

namespace termalis {
namespace {

constexpr double KelvinOffset = 273.15;
constexpr double CriticalTemperature = 647.3;
constexpr double CriticalPressure = 22120000.0;
constexpr double Eps = 0.62198;

constexpr double K1 = -7.691234564, K2 = -26.08023696, K3 = -168.1706546, K4 = 64.23285504,
                 K5 = -118.9646225, K6 = 4.16711732, K7 = 20.9750676, K8 = 1.0e10, K9 = 6.0;
constexpr double A0 = 16.43008815, A1 = -8.7664698, A2 = -6.26446777, A3 = 0.2606821,
                 A4 = 0.56271617, A5 = -0.16650032, A6 = 4.1635019;

}  // namespace

double SaturationPressure(double t) {
  // Both branches need tr above zero, that is t above -273.15 °C, for the division and the
  // logarithm.
  const double tr = (t + KelvinOffset) / CriticalTemperature;
  double y;
  if (t < 0.0) {
    y = A0 + A1 / tr + A2 * tr + A3 * tr * tr + A4 * tr * tr * tr + A5 * tr * tr * tr * tr +
        A6 * std::log(tr);
  } else {
    const double theta = 1.0 - tr;
    // Powers by multiplication: the same values as exp(i ln theta) to within
    // rounding, at a fraction of the cost (this runs 8760 times per load).
    const double theta2 = theta * theta;
    const double theta3 = theta2 * theta;
    const double theta4 = theta2 * theta2;
    const double s = K1 * theta + K2 * theta2 + K3 * theta3 + K4 * theta4 + K5 * theta4 * theta;
    y = s / (tr * (1.0 + K6 * theta + K7 * theta * theta)) - theta / (K8 * theta * theta + K9);
  }
  return CriticalPressure * std::exp(y);
}

double SaturationHumidityRatio(double t, double p) {
  const double ps = SaturationPressure(t);
  // Holds while ps is below p; at the boiling point for p the divisor reaches zero, and past it
  // the ratio turns negative.
  return Eps * ps / (p - ps);
}

double HumidityRatioFromWetBulb(double t, double twb, double p) {
  return HumidityRatioFromSaturationRatio(t, twb, SaturationHumidityRatio(twb, p));
}

double HumidityRatioFromSaturationRatio(double t, double twb, double wsAtWetBulb) {
  // At t = twb the divisor becomes 2501 - 2.381 twb, since 1.805 - 4.186 = -2.381, and cancels:
  // saturated air gives back wsAtWetBulb. Changing one of the three factors alone would break
  // this.
  return ((2501.0 - 2.381 * twb) * wsAtWetBulb - (t - twb)) / (2501.0 + 1.805 * t - 4.186 * twb);
}

double VapourPressureFromWetBulb(double t, double twb, double p) {
  const double w = HumidityRatioFromWetBulb(t, twb, p);
  return p * w / (Eps + w);
}

double RelHumidityFromWetBulb(double t, double twb, double p) {
  return 100.0 * VapourPressureFromWetBulb(t, twb, p) / SaturationPressure(t);
}

double VapourPressureFromRelHumidity(double t, double rhPercent, double /*p*/) {
  return SaturationPressure(t) * rhPercent / 100.0;
}

double RelHumidityFromVapourPressure(double pv, double t) {
  return 100.0 * pv / SaturationPressure(t);
}

double HumidityRatioFromRelHumidity(double t, double rhPercent, double p) {
  const double pv = VapourPressureFromRelHumidity(t, rhPercent, p);
  return Eps * pv / (p - pv);
}

double VapourPressureFromHumidityRatio(double w, double p) { return w * p / (w + Eps); }

double RelHumidityFromHumidityRatio(double t, double w, double p) {
  return (p * w / (Eps + w)) / SaturationPressure(t);
}

double DewPointFromHumidityRatio(double w, double p, double tStart) {
  constexpr double step = 0.3;
  // With no vapour the difference never turns; below absolute zero the
  // saturation pressure is undefined. Either way the search must stop.
  constexpr double lowestTemperature = -KelvinOffset + step;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (!(w > 0.0) || !std::isfinite(p) || !std::isfinite(tStart)) return nan;
  const double pv = p * w / (Eps + w);
  double difference = 1.0e12;
  double temperature = tStart;
  constexpr int maximumSteps = 100000;  // 30000 K: far more than any real search
  for (int stepCount = 0; stepCount < maximumSteps && temperature - step > lowestTemperature;
       ++stepCount) {
    const double previous = difference;
    temperature -= step;
    difference = std::fabs(pv - SaturationPressure(temperature));
    if (!std::isfinite(difference)) return nan;  // outside the range of the saturation curve
    // The difference shrinks on the way down to the dew point and grows past it, so the step
    // before the turn is the nearest. tStart must lie above the dew point: from below it, the
    // second step already turns and the result is just tStart - 0.3.
    if (difference > previous) return temperature + step;
  }
  return nan;
}

double Power(double x, double y) {
  if (x == 0.0) return 0.0;
  if (x > 0.0) return std::exp(y * std::log(x));
  const double magnitude = std::exp(y * std::log(-x));
  const double h = y / 2.0;
  const double whole = std::trunc(h);
  // y = 2 gives h = 1 and a positive result; y = 3 gives h = 1.5 and a negative one, as does y =
  // 0.5.
  const bool negate = whole > h || (h - whole) != 0.0;
  return negate ? -magnitude : magnitude;
}

double WetBulbFromHumidityRatio(double t, double w, double p) {
  if (!std::isfinite(t) || !std::isfinite(w)) return std::nan("");
  // The humidity ratio grows with the wet bulb at a fixed dry bulb.
  double low = t - 60, high = t;
  const double wLow = HumidityRatioFromWetBulb(t, low, p);
  const double wHigh = HumidityRatioFromWetBulb(t, high, p);
  // Written as a negation so that NaN bounds are refused too. The 1e-12 lets saturated air through
  // when rounding puts w just above wHigh.
  if (!(w >= wLow && w <= wHigh + 1e-12)) return std::nan("");
  // The 60 K interval needs 26 halvings to get down to 1e-6 K.
  while (high - low > 1e-6) {
    const double middle = (low + high) / 2;
    if (HumidityRatioFromWetBulb(t, middle, p) < w) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / 2;
}

double EnthalpyFromHumidityRatio(double t, double w) { return (1.006 * t) + (w * (2501 + (1.86 * t))); }

}  // namespace termalis
