#pragma once

#include <optional>

// Moist-air relations of the ASHRAE Handbook - Fundamentals (2017, SI,
// chapter 1) that turn an EPW hour into the wet-bulb temperature a
// fixed-column year holds: the same relations, with the same constants, as
// the team's EPW converter, so that an EPW and its conversion give the same
// tenths of a degree. The chart's own routines (psychro/Psychro.h) are not
// used here on purpose: they are the chart's, and they differ in the last
// digits from the ones the conversions were made with.

namespace termalis {

// Saturation vapour pressure [Pa] over liquid water at t [°C], eq. (6), also
// below 0 °C: stations report dew point and humidity with respect to water.
double EpwWaterSaturationPressure(double t);
// Saturation vapour pressure [Pa] at t [°C]: over ice below 0 °C, eq. (5),
// over water from 0 °C up, eq. (6).
double EpwSaturationPressure(double t);
// Humidity ratio [kg/kg] of air at t [°C] whose thermodynamic wet bulb is
// twb [°C], at pressure p [Pa]: eq. (33) for twb >= 0 °C, eq. (35) below.
double EpwHumidityRatioFromWetBulb(double t, double twb, double p);
// Thermodynamic wet-bulb temperature [°C] of air at t [°C] with vapour
// pressure pw [Pa] at pressure p [Pa], by bisection between -100 °C and t to
// 1e-7 K (at most 200 halvings). Vapour above saturation counts as saturated
// air, so the result never exceeds t. Nothing when an argument is not finite
// or the pressure is not above the vapour pressure.
std::optional<double> EpwWetBulb(double t, double pw, double p);
// The same for air at t [°C] whose dew point (over water) is dewPoint [°C]:
// its vapour pressure is EpwWaterSaturationPressure(dewPoint), and the dew
// point bounds the wet bulb from below, which makes the solution quicker.
std::optional<double> EpwWetBulbFromDewPoint(double t, double dewPoint, double p);
// Standard atmospheric pressure [Pa] at an elevation [m], eq. (3).
double StandardPressureAtElevation(double elevationM);
// x in tenths, rounded half away from zero as the fixed-column year is
// written; the 1e-9 lets 26.05, held as 26.0499..., round up as it reads.
long long TenthsHalfAwayFromZero(double x);

}  // namespace termalis
