#pragma once

// Moist-air property routines. Temperatures in degrees Celsius, pressures in
// Pa, humidity ratio in kg of water per kg of dry air. Each routine states
// whether its relative humidity is a percentage (0..100) or a fraction (0..1).

namespace termalis {

inline constexpr double StandardPressurePa = 101325.0;

// Saturation vapour pressure [Pa]: over water for T >= 0, over ice below.
double SaturationPressure(double t);
// Vapour pressure [Pa] from dry-bulb and wet-bulb temperatures at pressure p [Pa].
double VapourPressureFromWetBulb(double t, double twb, double p);
// Vapour pressure [Pa] from relative humidity in percent; p is not used.
double VapourPressureFromRelHumidity(double t, double rhPercent, double p);
// Relative humidity in percent from vapour pressure [Pa].
double RelHumidityFromVapourPressure(double pv, double t);
// Relative humidity in percent from dry-bulb and wet-bulb temperatures.
double RelHumidityFromWetBulb(double t, double twb, double p);
// Saturation humidity ratio [kg/kg].
double SaturationHumidityRatio(double t, double p);
// Humidity ratio [kg/kg] from dry-bulb and wet-bulb temperatures.
double HumidityRatioFromWetBulb(double t, double twb, double p);
// The same, given the saturation humidity ratio at the wet bulb,
// SaturationHumidityRatio(twb, p), when the caller already has it.
double HumidityRatioFromSaturationRatio(double t, double twb, double wsAtWetBulb);
// Humidity ratio [kg/kg] from relative humidity in percent.
double HumidityRatioFromRelHumidity(double t, double rhPercent, double p);
// Dew point [°C] on a 0.3 K grid below tStart: the grid temperature whose
// saturation pressure is nearest the vapour pressure of w. NaN when the search
// cannot end (w <= 0, arguments not finite, or no turn before absolute zero).
double DewPointFromHumidityRatio(double w, double p, double tStart);
// Vapour pressure [Pa] from humidity ratio.
double VapourPressureFromHumidityRatio(double w, double p);
// Relative humidity as a fraction (saturated air gives 1.0) from humidity ratio.
double RelHumidityFromHumidityRatio(double t, double w, double p);
// Wet bulb [°C] of dry bulb t and humidity ratio w at p: the wet bulb that
// HumidityRatioFromWetBulb turns back into w, found by halving [t - 60, t]
// to 1e-6 K. NaN when w is not finite or lies above saturation or below the
// interval's driest air.
double WetBulbFromHumidityRatio(double t, double w, double p);
// Specific enthalpy [kJ/kg of dry air]: 1.006 t + w (2501 + 1.86 t).
double EnthalpyFromHumidityRatio(double t, double w);
// x raised to y; for x < 0 the result is positive only when y/2 is whole.
double Power(double x, double y);

}  // namespace termalis
