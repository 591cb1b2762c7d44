/*
 * Evaluates one empirical formula for each source of local discomfort and returns the percentage
 * with a range flag. All but the ankle draft are also graded through a shared classifier, each
 * with its own bounds. A raised range flag leaves the percentage and grade in place, so callers
 * must check it themselves.
 */
#include "standards/LocalDiscomfort.h"

#include <algorithm>
#include <cmath>

namespace termalis::standards {
namespace {

LocalCategory Classify(double pd, double a, double b, double c) {
  // Where a equals b, as for floors and radiant asymmetry, B is never returned; NaN falls through
  // to OutsideC.
  if (pd < a) return LocalCategory::A;
  if (pd < b) return LocalCategory::B;
  if (pd < c) return LocalCategory::C;
  return LocalCategory::OutsideC;
}

double Logistic(double a, double b, double delta) { return 100.0 / (1.0 + std::exp(a - b * delta)); }

}  // namespace

LocalDiscomfort ComputeDraughtRate(double ta, double v, double tuPct) {
  // Keeps the base of the fractional power from going negative, which would give NaN. At 22 °C,
  // 0.2 m/s and 40 % the rate is about 22.6 %, category C.
  const double speed = std::max(v, 0.05);
  const double dr = (34.0 - ta) * std::pow(speed - 0.05, 0.62) * (0.37 * speed * tuPct + 3.14);
  LocalDiscomfort r;
  r.percentDissatisfied = std::clamp(dr, 0.0, 100.0);
  r.outsideRange = !(ta >= 20.0 && ta <= 26.0 && v < 0.5 && tuPct >= 10.0 && tuPct <= 60.0);
  r.category = Classify(r.percentDissatisfied, 10, 20, 30);
  return r;
}

LocalDiscomfort ComputeVerticalDifferencePd(double deltaK) {
  LocalDiscomfort r;
  r.percentDissatisfied = Logistic(5.76, 0.856, deltaK);
  r.outsideRange = !(deltaK < 8.0);
  r.category = Classify(r.percentDissatisfied, 3, 5, 10);
  return r;
}

LocalDiscomfort ComputeFloorTemperaturePd(double floorC) {
  LocalDiscomfort r;
  // The exponent peaks at 0.118 / 0.005 = 23.6 °C, where PD is lowest at about 5.5 %; it rises on
  // both sides.
  r.percentDissatisfied = 100.0 - 94.0 * std::exp(-1.387 + 0.118 * floorC - 0.0025 * floorC * floorC);
  r.category = Classify(r.percentDissatisfied, 10, 10, 15);
  return r;
}

LocalDiscomfort ComputeRadiantAsymmetryPd(RadiantAsymmetry kind, double deltaK) {
  double pd = 0, limit = 0;
  switch (kind) {
    case RadiantAsymmetry::WarmCeiling:
      pd = Logistic(2.84, 0.174, deltaK) - 5.5;
      limit = 23;
      break;
    case RadiantAsymmetry::CoolWall:
      pd = Logistic(6.61, 0.345, deltaK);
      limit = 15;
      break;
    case RadiantAsymmetry::CoolCeiling:
      pd = Logistic(9.93, 0.50, deltaK);
      limit = 15;
      break;
    case RadiantAsymmetry::WarmWall:
      pd = Logistic(3.72, 0.052, deltaK) - 3.5;
      limit = 35;
      break;
  }
  LocalDiscomfort r;
  // The subtracted offsets can push a small asymmetry below zero: a warm wall at 0 K gives about
  // 2.4 − 3.5 = −1.1.
  r.percentDissatisfied = std::max(pd, 0.0);
  r.outsideRange = !(deltaK < limit);
  r.category = Classify(r.percentDissatisfied, 5, 5, 10);
  return r;
}

AnkleDraft ComputeAnkleDraft(double ankleSpeed, double pmv, double relativeAirSpeed) {
  // A cooler body feels the draft more: at 0.2 m/s, PMV 0 gives about 12 % and PMV −0.5 about 19
  // %.
  const double x = -2.58 + 3.05 * ankleSpeed - 1.06 * pmv;
  AnkleDraft r;
  r.percentDissatisfied = 100.0 * std::exp(x) / (1.0 + std::exp(x));
  r.acceptable = r.percentDissatisfied < 20.0;
  r.outsideRange = !(relativeAirSpeed < 0.2);
  return r;
}

}  // namespace termalis::standards
