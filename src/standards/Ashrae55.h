#pragma once

// ASHRAE 55-2023: its PMV inputs, the SET of its normative appendix, the
// elevated-air-speed method and the verdict, beside the design's SET in
// comfort/Set.h (an older two-node form, kept for its outputs).

namespace termalis::standards {

// The air speed of still air in m/s, the standard's 0.1 m/s: the cooling
// effect applies where the air moves past the body faster.
inline constexpr double Ashrae55StillAirSpeed = 0.1;

// Relative air speed in m/s of an average air speed `v` at `met`:
// v + 0.3 (met − 1) above 1 met (ASHRAE 55-2023's definition of relative
// air speed, as its PMV program takes it).
double Ashrae55RelativeAirSpeed(double v, double met);

// Dynamic clothing insulation in clo: clo × (0.6 + 0.4 / met) above 1.2 met
// (ASHRAE 55-2023's clothing insulation for active occupants).
double Ashrae55DynamicClothing(double clo, double met);

// The body's posture, which sets the share of its area that radiates.
enum class Posture { Sitting, Standing };

struct SetResult {
  double set = 0;         // standard effective temperature, °C
  double tskin = 0;       // skin temperature after the hour, °C
  double tcore = 0;       // core temperature after the hour, °C
  double wettedness = 0;  // skin wettedness, 0 to 1
  bool converged = true;  // false when a loop hit its bound
};

// SET of Gagge's two-node model as ASHRAE 55's normative appendix computes it
// (the SET program of 55-2017 Appendix D, kept since): ta, tr in °C, air
// speed v in m/s (at least 0.1 is used), rh in %, met in met (58.2 W/m² in
// that code), clo in clo, work in met, pressure in kPa; a 69.9 kg, 1.8258 m²
// body, 60 one-minute steps, the clothing surface iterated to 0.01 K each
// minute, convection at least 5.66 (met − 0.85)^0.39 W/(m²·K) above
// 0.85 met, radiation with emissivity 0.95 over 0.70 (seated) or 0.73
// (standing) of the body's area, critical wettedness 0.59 v^−0.08 clothed
// and 0.38 v^−0.29 nude, SET by the code's secant search to 0.01 K.
// Standing reproduces the 55-2017 SET validation table (38 rows, 0.05 K).
SetResult ComputeAshrae55Set(double ta, double tr, double v, double rhPct, double met, double clo,
                             double workMet = 0, double pressureKPa = 101.325,
                             Posture posture = Posture::Standing);

struct CoolingEffect {
  double ce = 0;         // cooling effect, K (0 in still air)
  bool applied = false;  // the air moves faster than still air (above 0.1 m/s)
  bool converged = true;
};

// The SET of the cooling effect: ComputeAshrae55Set standing at 101.325 kPa
// without the activity's convection (the same below about 1.05 met).
SetResult ComputeAshrae55CoolingEffectSet(double ta, double tr, double v, double rhPct, double met, double clo,
                                          double workMet = 0);

// Cooling effect of ASHRAE 55-2023 section 5.3.3 and its normative appendix:
// the CE for which SET(ta − CE, tr − CE, 0.1 m/s) = SET(ta, tr, v), both
// SETs without the activity's convection, found between 0 and 40 K by a
// secant search until the SETs agree to 0.0001 K (within 0.001 K of a
// bisection to 0.0005 K; where the still-air body sweats at its wettedness
// limit the SETs can meet at several CEs, and the search may end on another
// than a bisection would); computed only where the relative air speed v
// exceeds still air's 0.1 m/s, as the 2023 edition's normative code does.
CoolingEffect ComputeAshrae55CoolingEffect(double ta, double tr, double v, double rhPct, double met,
                                           double clo, double workMet = 0);

// Upper limit in m/s of the average air speed without occupant control,
// ASHRAE 55-2023 section 5.3.3 (elevated air speed): 0.20 m/s at an
// operative temperature up to 23 °C, 50.49 − 4.4047 to + 0.096425 to²
// between 23 and 25.5 °C, 0.8 m/s above; for light activity and clothing
// (below 1.3 met and 0.7 clo), where the limit applies. Infinity otherwise.
double Ashrae55UncontrolledAirSpeedLimit(double operativeTemperature, double met, double clo);

// Operative temperature in °C as ASHRAE 55-2023 Normative Appendix A gives
// it from air speed: the mean of ta and tr below 0.2 m/s, A = 0.6 to 0.6
// m/s, 0.7 to 1.0 m/s.
double Ashrae55OperativeTemperature(double ta, double tr, double v);

// Which of the PMV method's ranges (ASHRAE 55-2023's applicability of its
// PMV program) an input lies outside.
struct Ashrae55Limits {
  bool airTemperature = false;      // 10 to 40 °C
  bool radiantTemperature = false;  // 10 to 40 °C
  bool airSpeed = false;            // 0 to 2 m/s
  bool metabolism = false;          // 1.0 to 4.0 met
  bool clothing = false;            // 0 to 1.5 clo
  bool any() const { return airTemperature || radiantTemperature || airSpeed || metabolism || clothing; }
};

struct Ashrae55Assessment {
  double relativeAirSpeed = 0;                  // m/s, as the PMV takes it
  double dynamicClothing = 0;                   // clo, as the PMV and SET take it
  double set = 0;                               // SET at the room's air speed, °C
  double coolingEffect = 0;                     // K
  bool elevatedAirSpeed = false;                // the cooling-effect method applies
  double pmv = 0;                               // at ta − CE, tr − CE, still air where elevated
  double ppd = 0;                               // %
  double operativeTemperature = 0;              // °C
  bool airSpeedAboveUncontrolledLimit = false;  // only a fault without occupant control
  Ashrae55Limits limits;
  bool converged = true;
  bool compliant = false;  // -0.5 < PMV < +0.5, in the model's ranges, speed allowed
};

// A room checked against ASHRAE 55-2023 section 5.3: average air speed v in
// m/s, basic clothing in clo; relative air speed and dynamic clothing are
// derived here; the PMV is ISO 7730's code (the same equations as the
// standard's PMV program), taken at ta − CE and tr − CE in still air (0.1
// m/s) where the relative air speed is above 0.1 m/s; compliant when −0.5 < PMV < +0.5
// (its range for general comfort, PPD < 10 %: 80 % acceptability once 10 %
// of local discomfort is allowed),
// every input in the method's ranges and, without occupant control, the air
// speed within its limit. With `nanOutsideLimits`, PMV and PPD are NaN out
// of the ranges. Without `withSet`, the SET at the room's speed, which PMV
// and PPD do not need, is left out (NaN, and its convergence not counted).
Ashrae55Assessment AssessAshrae55(double ta, double tr, double v, double rhPct, double met, double clo,
                                  bool occupantControl = true, bool nanOutsideLimits = false,
                                  bool withSet = true);

}  // namespace termalis::standards
