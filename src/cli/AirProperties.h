#pragma once

#include <vector>

namespace termalis::cli {

// One property of moist air as the tool prints it: its key (JSON, CSV), its
// Portuguese label, its value, the decimals of the text and the unit.
struct AirProperty {
  const char* key;
  const char* label;
  double value;
  int decimals;
  const char* unit;
};

// The air of a chart point, dry bulb t [°C] and humidity ratio w [kg/kg], at
// the chart's 101325 Pa: dry and wet bulb, humidity ratio, relative humidity,
// vapour pressure, dew point and enthalpy, in that order.
std::vector<AirProperty> AirPropertiesOf(double t, double w);

}  // namespace termalis::cli
