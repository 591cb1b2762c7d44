// The moist-air routines, vectorised as numpy's functions are, with the
// total pressure checked element by element. termalis/psychro.py gives them
// their defaults, their documentation and the pandas labels.

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ModuleParts.h"
#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis::python {
namespace {

// A number as the messages write it: the shortest digits (or `decimals`
// of them after the point), decimal comma.
std::string Text(double x, int decimals = -1) {
  char buffer[512];  // room for the largest double in fixed notation
  const auto written =
      decimals < 0 ? std::to_chars(buffer, buffer + sizeof buffer, x)
                   : std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  std::string text(buffer, written.ptr);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// A total pressure the relations can take: positive and finite. NaN is a
// missing value and gives NaN, as a missing temperature does.
void CheckPressure(double p) {
  if (!(p > 0.0) || std::isinf(p)) {
    if (std::isnan(p)) return;
    throw py::value_error("p deve ser uma pressão total positiva e finita, em Pa, não " + Text(p));
  }
}

// The same, and above the vapour pressure pv of the air (`what` says which,
// for the message): at or below it the humidity ratio's denominator
// p - pv is no longer positive, and the relations give nonsense.
void CheckPressureAbove(double p, double pv, const char* what) {
  CheckPressure(p);
  if (p <= pv) {
    throw py::value_error("p = " + Text(p) + " Pa não está acima da " + what + ", " + Text(pv, 1) +
                          " Pa: a pressão total deve ser maior que ela");
  }
}

// Up to 60 °C the saturation pressure stays below 20 kPa (19.92 kPa at
// 60 °C, 611 Pa at most over ice): air in that range at a pressure above it
// needs no saturation pressure of its own to be checked, and the check costs
// next to nothing.
constexpr double GuardTemperature = 60.0;
constexpr double GuardPressurePa = 20000.0;

bool SurelyAboveSaturation(double p, double t) {
  return p > GuardPressurePa && p <= std::numeric_limits<double>::max() && t <= GuardTemperature;
}

// p above the saturation pressure at temperature t, called `name` in the message.
void CheckAboveSaturation(double p, double t, const char* name) {
  if (SurelyAboveSaturation(p, t)) return;
  const std::string what = std::string("pressão de saturação a ") + name + " = " + Text(t) + " °C";
  CheckPressureAbove(p, SaturationPressure(t), what.c_str());
}

// p above the vapour pressure of air at t and rh [%].
void CheckAboveVapour(double p, double t, double rh) {
  if (SurelyAboveSaturation(p, t) && rh <= 100.0) return;
  CheckPressureAbove(p, VapourPressureFromRelHumidity(t, rh, p), "pressão de vapor do ar");
}

// The dew-point search steps 0.3 K down from tStart, so it ends on
// tStart - 0.3 k: with tStart's decimals (one at least) that is a decimal
// number, given as the double nearest it rather than as the sum of k
// subtractions (14.2, not 14.199999999999974). Within 1e-9 K of the search.
double OnDewPointGrid(double dew, double tStart) {
  if (!std::isfinite(dew)) return dew;
  for (std::size_t n = 1; n <= 9; ++n) {
    const double scale = ExactPowersOfTen[n];
    if (std::fabs(tStart * scale - std::nearbyint(tStart * scale)) <= 1e-9 * scale) {
      return std::nearbyint(dew * scale) / scale;
    }
  }
  return dew;
}

// Where the chart starts its search for w = k g/kg (10.0, 11.5, ... 53.5 °C,
// 10 + 1.5 (k - 1)), for any w, to the tenth: the same dew points as the
// chart's at whole grams, always well above the dew point.
double ChartDewPointStart(double w) { return std::nearbyint(10.0 * (8.5 + 1500.0 * w)) / 10.0; }

double DewPoint(double w, double p, double tStart) {
  CheckPressure(p);
  return OnDewPointGrid(DewPointFromHumidityRatio(w, p, tStart), tStart);
}

}  // namespace

void DefinePsychro(py::module_& m) {
  const auto t = py::arg("t"), twb = py::arg("twb"), rh = py::arg("rh"), w = py::arg("w"), p = py::arg("p");
  m.def("saturation_pressure", py::vectorize(SaturationPressure), t,
        "Pressão de saturação [Pa] à temperatura t [°C]: sobre a água para t >= 0, sobre o gelo abaixo.");
  m.def("vapour_pressure_from_wet_bulb", py::vectorize([](double t, double twb, double p) {
          CheckAboveSaturation(p, twb, "twb");
          return VapourPressureFromWetBulb(t, twb, p);
        }),
        t, twb, p,
        "Pressão de vapor [Pa] das temperaturas de bulbo seco t e úmido twb [°C] à pressão p [Pa].");
  m.def("vapour_pressure_from_rel_humidity", py::vectorize([](double t, double rh, double p) {
          const double pv = VapourPressureFromRelHumidity(t, rh, p);
          CheckPressureAbove(p, pv, "pressão de vapor do ar");
          return pv;
        }),
        t, rh, p, "Pressão de vapor [Pa] da umidade relativa rh [%] à temperatura t [°C].");
  m.def("rel_humidity_from_vapour_pressure", py::vectorize(RelHumidityFromVapourPressure), py::arg("pv"), t,
        "Umidade relativa [%] da pressão de vapor pv [Pa] à temperatura t [°C].");
  m.def("rel_humidity_from_wet_bulb", py::vectorize([](double t, double twb, double p) {
          CheckAboveSaturation(p, twb, "twb");
          return RelHumidityFromWetBulb(t, twb, p);
        }),
        t, twb, p, "Umidade relativa [%] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("saturation_humidity_ratio", py::vectorize([](double t, double p) {
          CheckAboveSaturation(p, t, "t");
          return SaturationHumidityRatio(t, p);
        }),
        t, p, "Razão de umidade de saturação [kg/kg] à temperatura t [°C] e pressão p [Pa].");
  m.def("humidity_ratio_from_wet_bulb", py::vectorize([](double t, double twb, double p) {
          CheckAboveSaturation(p, twb, "twb");
          return HumidityRatioFromWetBulb(t, twb, p);
        }),
        t, twb, p, "Razão de umidade [kg/kg] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("humidity_ratio_from_rel_humidity", py::vectorize([](double t, double rh, double p) {
          CheckAboveVapour(p, t, rh);
          return HumidityRatioFromRelHumidity(t, rh, p);
        }),
        t, rh, p, "Razão de umidade [kg/kg] da umidade relativa rh [%] à temperatura t [°C].");
  m.def("dew_point_from_humidity_ratio", py::vectorize(DewPoint), w, p, py::arg("t_start"),
        "Ponto de orvalho [°C] na grade de 0,3 K abaixo de t_start, como o número decimal da grade.");
  m.def("dew_point_from_humidity_ratio_on_chart", py::vectorize([](double w, double p) {
          const double start = ChartDewPointStart(w);
          return DewPoint(w, p, start);
        }),
        w, p, "Ponto de orvalho [°C] com a busca partindo de onde a carta parte: 10 + 1,5 (1000 w - 1) °C.");
  m.def("vapour_pressure_from_humidity_ratio", py::vectorize([](double w, double p) {
          CheckPressure(p);
          return VapourPressureFromHumidityRatio(w, p);
        }),
        w, p, "Pressão de vapor [Pa] da razão de umidade w [kg/kg].");
  m.def("rel_humidity_from_humidity_ratio", py::vectorize([](double t, double w, double p) {
          CheckPressure(p);
          return 100.0 * RelHumidityFromHumidityRatio(t, w, p);
        }),
        t, w, p, "Umidade relativa [%] da razão de umidade w [kg/kg] à temperatura t [°C].");
  m.def("wet_bulb_from_humidity_ratio", py::vectorize([](double t, double w, double p) {
          CheckAboveSaturation(p, t, "t");
          return WetBulbFromHumidityRatio(t, w, p);
        }),
        t, w, p, "Bulbo úmido [°C] da temperatura t [°C] e da razão de umidade w [kg/kg].");
  m.def("enthalpy_from_humidity_ratio", py::vectorize(EnthalpyFromHumidityRatio), t, w,
        "Entalpia específica [kJ/kg de ar seco]: 1,006 t + w (2501 + 1,86 t).");
}

}  // namespace termalis::python
