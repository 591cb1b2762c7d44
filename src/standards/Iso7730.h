#pragma once

// PMV and PPD as ISO 7730:2005 computes them, beside the design's model in
// comfort/Pmv.h (which keeps its own iteration and formulas).

namespace termalis::standards {

// 1 met in W/m², as ISO 7730:2005 (clause 3, Annex B) and ASHRAE 55 define it.
inline constexpr double WattsPerMet = 58.15;

// Metabolic rate in W/m² of a rate in met.
constexpr double MetToWm2(double met) { return met * WattsPerMet; }
// Metabolic rate in met of a rate in W/m².
constexpr double Wm2ToMet(double wm2) { return wm2 / WattsPerMet; }

// Water vapour pressure in Pa of air at `ta` °C and `rhPct` % relative
// humidity, by the saturation formula of ISO 7730:2005 Annex D's code.
double Iso7730VapourPressurePa(double ta, double rhPct);

// Which of ISO 7730:2005 clause 4.1's ranges an input lies outside.
struct Iso7730Limits {
  bool metabolism = false;          // 46 to 232 W/m² (0.8 to 4 met)
  bool clothing = false;            // 0 to 0.310 m²·K/W (0 to 2 clo)
  bool airTemperature = false;      // 10 to 30 °C
  bool radiantTemperature = false;  // 10 to 40 °C
  bool airSpeed = false;            // 0 to 1 m/s
  bool vapourPressure = false;      // 0 to 2 700 Pa
  bool pmvRange = false;            // the PMV is meant for -2 to +2
  bool any() const {
    return metabolism || clothing || airTemperature || radiantTemperature || airSpeed || vapourPressure ||
           pmvRange;
  }
};

// The limits an input breaks (the PMV's range included).
Iso7730Limits CheckIso7730Limits(double ta, double tr, double vr, double paPa, double met, double clo,
                                 double pmv);

struct Iso7730Pmv {
  double pmv = 0;         // predicted mean vote
  double ppd = 0;         // predicted percentage dissatisfied, %
  double tcl = 0;         // clothing surface temperature, °C
  double hc = 0;          // convective heat transfer coefficient, W/(m²·K)
  int iterations = 0;     // passes of the surface-temperature loop
  bool converged = true;  // false when the loop hit its 150 passes
  Iso7730Limits limits;
};

// PMV and PPD of ISO 7730:2005 Annex D's code: ta and tr in °C, relative air
// speed vr in m/s, vapour pressure in Pa, met in met, clo in clo, external
// work in met. The loop on the clothing surface temperature stops at 0.00015
// (in hundreds of kelvin) or after 150 passes; the sweating term is zero
// below 58.15 W/m² of M − W; temperatures in kelvin are +273, as the code
// has them. With `nanOutsideLimits`, a result outside clause 4.1's ranges
// has NaN for its PMV and PPD (its flags still say why).
Iso7730Pmv ComputeIso7730PmvPa(double ta, double tr, double vr, double paPa, double met, double clo,
                               double workMet = 0, bool nanOutsideLimits = false);

// The same from the relative humidity in %.
Iso7730Pmv ComputeIso7730Pmv(double ta, double tr, double vr, double rhPct, double met, double clo,
                             double workMet = 0, bool nanOutsideLimits = false);

// PPD in % of a PMV: ISO 7730:2005 clause 4.2, equation 5.
double Iso7730Ppd(double pmv);

// ISO 7730:2005 Table A.1's categories of the general thermal comfort.
enum class Iso7730Category { A, B, C, OutsideC };

// Category by PMV and PPD together (Table A.1: A -0.2 < PMV < +0.2 and
// PPD < 6 %, B ±0.5 and < 10 %, C ±0.7 and < 15 %).
Iso7730Category ClassifyIso7730Pmv(double pmv, double ppd);

// EN 16798-1:2019 categories of the indoor environment by PMV, for the
// mechanically heated or cooled spaces where the standard uses the PMV
// (Annex B, Table B.1: I |PMV| < 0.2, II < 0.5, III < 0.7, IV < 1.0).
enum class En16798Category { I, II, III, IV, OutsideIV };
En16798Category ClassifyEn16798Pmv(double pmv);

}  // namespace termalis::standards
