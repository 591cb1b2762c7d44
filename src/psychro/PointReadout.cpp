/*
 * Turns a click on the chart into the texts of its temperature and humidity. The position is
 * checked against the chart area, mapped back to dry bulb and humidity ratio, and tested against
 * saturation; the texts are made just for points below it.
 */
#include "psychro/PointReadout.h"

#include <cmath>
#include <cstdint>

#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis {

std::string FormatReadoutTemperature(double t) {
  const double whole = std::trunc(t);
  auto wholePart = static_cast<long>(whole);
  auto tenth = static_cast<long>(RoundHalfEven((t - whole) * 10.0));
  // 0.97 would give a tenth of 10: show 1.0, never "0.10".
  if (tenth >= 10) {
    ++wholePart;
    tenth -= 10;
  } else if (tenth <= -10) {
    --wholePart;
    tenth += 10;
  }
  return std::to_string(wholePart) + "." + std::to_string(tenth) + " [°C]  ";
}

std::string FormatReadoutHumidity(double gramsPerKg) {
  return std::to_string(static_cast<int>(RoundHalfEven(gramsPerKg))) + " [g/kg]  ";
}

std::optional<ChartReadoutPoint> ReadOutChartPoint(int x, int y) {
  const auto ux = static_cast<std::uint16_t>(x);
  const auto uy = static_cast<std::uint16_t>(y);
  if (ux <= 30 || ux >= 530 || uy >= 330) return std::nullopt;
  ChartReadoutPoint point;
  point.marker = {x - 2, y - 2, x + 2, y + 2};
  // Inverts the mapping of ChartX and ChartY: a click at (280, 220) gives 250 / 10 = 25 °C and 110
  // / 11000 = 0.01 kg/kg.
  const double t = (x - 30) / 10.0;
  const double w = (330 - y) / 11000.0;
  point.belowSaturation = RelHumidityFromHumidityRatio(t, w, StandardPressurePa) < 1.0;
  if (point.belowSaturation) {
    point.temperature = FormatReadoutTemperature(t);
    point.humidity = FormatReadoutHumidity((330 - y) / 11.0);
  }
  return point;
}

}  // namespace termalis
