#include "climate/EpwPsychrometrics.h"

#include <algorithm>
#include <cmath>

namespace termalis {
namespace {

constexpr double KelvinOffset = 273.15;
constexpr double MolarMassRatio = 0.621945;  // water / dry air

double HumidityRatio(double pw, double p) { return MolarMassRatio * pw / (p - pw); }

double SaturationOverWater(double tk) {
  return std::exp(-5.8002206e03 / tk + 1.3914993e00 - 4.8640239e-02 * tk + 4.1764768e-05 * std::pow(tk, 2) -
                  1.4452093e-08 * std::pow(tk, 3) + 6.5459673e00 * std::log(tk));
}

double SaturationOverIce(double tk) {
  return std::exp(-5.6745359e03 / tk + 6.3925247e00 - 9.6778430e-03 * tk + 6.2215701e-07 * std::pow(tk, 2) +
                  2.0747825e-09 * std::pow(tk, 3) - 9.4840240e-13 * std::pow(tk, 4) +
                  4.1635019e00 * std::log(tk));
}

}  // namespace

double EpwWaterSaturationPressure(double t) { return SaturationOverWater(t + KelvinOffset); }

double EpwSaturationPressure(double t) {
  const double tk = t + KelvinOffset;
  return t < 0.0 ? SaturationOverIce(tk) : SaturationOverWater(tk);
}

double EpwHumidityRatioFromWetBulb(double t, double twb, double p) {
  const double ws = HumidityRatio(EpwSaturationPressure(twb), p);
  if (twb >= 0.0) {
    return ((2501.0 - 2.326 * twb) * ws - 1.006 * (t - twb)) / (2501.0 + 1.86 * t - 4.186 * twb);
  }
  return ((2830.0 - 0.24 * twb) * ws - 1.006 * (t - twb)) / (2830.0 + 1.86 * t - 2.1 * twb);
}

std::optional<double> EpwWetBulb(double t, double pw, double p) {
  if (!std::isfinite(t) || !std::isfinite(pw) || !std::isfinite(p) || t <= -100.0) return std::nullopt;
  pw = std::min(pw, EpwSaturationPressure(t));
  if (!(p > pw)) return std::nullopt;
  const double w = HumidityRatio(std::max(pw, 0.0), p);
  double low = -100.0;
  double high = t;
  if (EpwHumidityRatioFromWetBulb(t, high, p) <= w) return t;
  // The humidity ratio rises with the wet bulb; each halving keeps the root
  // between the two ends.
  for (int i = 0; i < 200; ++i) {
    const double middle = 0.5 * (low + high);
    if (EpwHumidityRatioFromWetBulb(t, middle, p) > w) {
      high = middle;
    } else {
      low = middle;
    }
    if (high - low < 1e-7) return 0.5 * (low + high);
  }
  return std::nullopt;
}

double StandardPressureAtElevation(double elevationM) {
  return 101325.0 * std::pow(1.0 - 2.25577e-5 * elevationM, 5.2559);
}

long long TenthsHalfAwayFromZero(double x) {
  const auto n = static_cast<long long>(std::floor(std::fabs(x) * 10.0 + 0.5 + 1e-9));
  return x < 0 ? -n : n;
}

}  // namespace termalis
