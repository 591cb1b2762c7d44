// The moist-air routines, vectorised as numpy's functions are.

#include "ModuleParts.h"
#include "psychro/Psychro.h"

namespace termalis::python {

void DefinePsychro(py::module_& m) {
  const auto p = py::arg("p") = StandardPressurePa;
  m.def("saturation_pressure", py::vectorize(SaturationPressure), py::arg("t"),
        "Pressão de saturação [Pa] à temperatura t [°C]: sobre a água para t >= 0, sobre o gelo abaixo.");
  m.def("vapour_pressure_from_wet_bulb", py::vectorize(VapourPressureFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Pressão de vapor [Pa] das temperaturas de bulbo seco t e úmido twb [°C] à pressão p [Pa].");
  m.def("vapour_pressure_from_rel_humidity", py::vectorize(VapourPressureFromRelHumidity), py::arg("t"),
        py::arg("rh"), p, "Pressão de vapor [Pa] da umidade relativa rh [%] à temperatura t [°C]; p não é usada.");
  m.def("rel_humidity_from_vapour_pressure", py::vectorize(RelHumidityFromVapourPressure), py::arg("pv"),
        py::arg("t"), "Umidade relativa [%] da pressão de vapor pv [Pa] à temperatura t [°C].");
  m.def("rel_humidity_from_wet_bulb", py::vectorize(RelHumidityFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Umidade relativa [%] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("saturation_humidity_ratio", py::vectorize(SaturationHumidityRatio), py::arg("t"), p,
        "Razão de umidade de saturação [kg/kg] à temperatura t [°C] e pressão p [Pa].");
  m.def("humidity_ratio_from_wet_bulb", py::vectorize(HumidityRatioFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Razão de umidade [kg/kg] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("humidity_ratio_from_rel_humidity", py::vectorize(HumidityRatioFromRelHumidity), py::arg("t"),
        py::arg("rh"), p, "Razão de umidade [kg/kg] da umidade relativa rh [%] à temperatura t [°C].");
  m.def("dew_point_from_humidity_ratio", py::vectorize(DewPointFromHumidityRatio), py::arg("w"), p,
        py::arg("t_start"),
        "Ponto de orvalho [°C] na grade de 0,3 K abaixo de t_start: a temperatura da grade cuja pressão de\n"
        "saturação é a mais próxima da pressão de vapor de w [kg/kg]. NaN quando a busca não pode terminar.");
  m.def("vapour_pressure_from_humidity_ratio", py::vectorize(VapourPressureFromHumidityRatio), py::arg("w"), p,
        "Pressão de vapor [Pa] da razão de umidade w [kg/kg].");
  m.def("rel_humidity_from_humidity_ratio", py::vectorize(RelHumidityFromHumidityRatio), py::arg("t"),
        py::arg("w"), p, "Umidade relativa como fração (ar saturado dá 1,0) da razão de umidade w [kg/kg].");
  m.def("wet_bulb_from_humidity_ratio", py::vectorize(WetBulbFromHumidityRatio), py::arg("t"), py::arg("w"), p,
        "Bulbo úmido [°C] da temperatura t [°C] e da razão de umidade w [kg/kg]; NaN acima da saturação,\n"
        "abaixo do ar mais seco do intervalo [t - 60, t] ou para w que não é número.");
  m.def("enthalpy_from_humidity_ratio", py::vectorize(EnthalpyFromHumidityRatio), py::arg("t"), py::arg("w"),
        "Entalpia específica [kJ/kg de ar seco]: 1,006 t + w (2501 + 1,86 t).");
}

}  // namespace termalis::python
