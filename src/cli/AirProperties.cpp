/*
 * Builds the list of seven air properties by passing dry bulb, humidity ratio and one standard
 * pressure to the psychrometric functions.
 */
#include "AirProperties.h"

#include "psychro/Psychro.h"

namespace termalis::cli {

// Relative humidity is computed as a fraction and multiplied by 100, so 0.5 becomes 50 %.
std::vector<AirProperty> AirPropertiesOf(double t, double w) {
  const double p = StandardPressurePa;
  return {
      {"dryBulb", "bulbo seco", t, 2, "°C"},
      {"wetBulb", "bulbo úmido", WetBulbFromHumidityRatio(t, w, p), 2, "°C"},
      {"humidityRatio", "razão de umidade", w, 6, "kg/kg"},
      {"relativeHumidity", "umidade relativa", RelHumidityFromHumidityRatio(t, w, p) * 100, 1, "%"},
      {"vapourPressure", "pressão de vapor", VapourPressureFromHumidityRatio(w, p), 1, "Pa"},
      {"dewPoint", "ponto de orvalho", DewPointFromHumidityRatio(w, p, t), 1, "°C"},
      {"enthalpy", "entalpia", EnthalpyFromHumidityRatio(t, w), 2, "kJ/kg"},
  };
}

}  // namespace termalis::cli
