#include "psychro/AirProperties.h"

#include <cmath>

#include "psychro/Psychro.h"

namespace termalis {
namespace {

// The dew point is searched in steps of 0.3 K down from the dry bulb: from a
// dry bulb that is a tenth (every file's, even held as a float) it is a tenth
// too, and is given as that tenth rather than with the steps' rounding.
double DewPointOnTheGrid(double t, double w, double p) {
  const double dew = DewPointFromHumidityRatio(w, p, t);
  const double tenths = 10.0 * t;
  if (!std::isfinite(dew) || std::fabs(tenths - std::nearbyint(tenths)) > 1e-4) return dew;
  return std::nearbyint(10.0 * dew) / 10.0;
}

}  // namespace

std::vector<AirProperty> AirPropertiesOf(double t, double w) {
  const double p = StandardPressurePa;
  return {
      {"dryBulb", "bulbo seco", t, 2, "°C"},
      {"wetBulb", "bulbo úmido", WetBulbFromHumidityRatio(t, w, p), 2, "°C"},
      {"humidityRatio", "razão de umidade", w, 6, "kg/kg"},
      {"relativeHumidity", "umidade relativa", RelHumidityFromHumidityRatio(t, w, p) * 100, 1, "%"},
      {"vapourPressure", "pressão de vapor", VapourPressureFromHumidityRatio(w, p), 1, "Pa"},
      {"dewPoint", "ponto de orvalho", DewPointOnTheGrid(t, w, p), 1, "°C"},
      {"enthalpy", "entalpia", EnthalpyFromHumidityRatio(t, w), 2, "kJ/kg"},
  };
}

}  // namespace termalis
