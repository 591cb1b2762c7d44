#pragma once

#include <optional>
#include <string>

#include "draw/DrawingSurface.h"

namespace termalis {

// The value text of a read-out temperature t [°C]: its whole part and its
// tenth, "25.0 [°C]  "; a tenth that rounds to 10 carries into the whole part.
// The two trailing blanks cover the tail of a longer value drawn before.
std::string FormatReadoutTemperature(double t);
// The value text of a read-out humidity ratio [g/kg], rounded to whole g/kg:
// "10 [g/kg]  ".
std::string FormatReadoutHumidity(double gramsPerKg);

// What a left click at (x, y) of either psychrometric chart reads out.
struct ChartReadoutPoint {
  Rect marker;                   // the 4 x 4 square around the click
  bool belowSaturation = false;  // false: nothing new is drawn, the last texts stay
  std::string temperature;       // set when belowSaturation
  std::string humidity;
};

// The read-out of a click in window units, at standard pressure whatever the
// chart's; nothing for a click outside the chart area (x <= 30, x >= 530 or
// y >= 330, as unsigned 16-bit values, so a point left of or above the window
// is far outside).
std::optional<ChartReadoutPoint> ReadOutChartPoint(int x, int y);

}  // namespace termalis
