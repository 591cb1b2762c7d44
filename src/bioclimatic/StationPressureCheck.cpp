/*
 * Measures how far a station's pressure lies from the chart's, words a warning when the gap passes
 * the tolerance, and recounts the zones of the plotted points with their humidity taken at the
 * station's pressure. Both calculations hold the dry and wet bulb fixed and let only the pressure
 * change the humidity ratio.
 */
#include "bioclimatic/StationPressureCheck.h"

#include <cmath>

#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

std::string Fixed(double x, int decimals) {
  const std::string text = FormatFixed(x, 0, decimals);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::optional<StationPressureCheck> CheckStationPressure(double stationPressurePa) {
  // NaN, infinity, zero and negative values all mean that there is no pressure to compare.
  if (!std::isfinite(stationPressurePa) || stationPressurePa <= 0) return std::nullopt;
  StationPressureCheck check;
  check.stationPa = stationPressurePa;
  // Positive when the station's pressure is below the chart's; StationPressureWarning takes
  // "abaixo" or "acima" from this sign.
  check.relativeDifference = (check.chartPa - stationPressurePa) / check.chartPa;
  check.differs = std::fabs(check.relativeDifference) > StationPressureTolerance;
  // One sample of air, 25 °C dry and 20 °C wet bulb, stands for the whole effect, hence "cerca de"
  // in the warning.
  const double atChart = HumidityRatioFromWetBulb(25.0, 20.0, check.chartPa);
  const double atStation = HumidityRatioFromWetBulb(25.0, 20.0, stationPressurePa);
  // Lower pressure gives more water for the same two temperatures, so the result is then positive:
  // ratios of 0.0126 and 0.0140 give 0.10, "10 % mais seco".
  check.chartDrierBy = atStation > 0 ? 1.0 - atChart / atStation : 0;
  return check;
}

std::string StationPressureWarning(const StationPressureCheck& check) {
  if (!check.differs) return "";
  const bool below = check.relativeDifference > 0;
  return "estação a " + Fixed(check.stationPa / 100, 1) + " hPa, " +
         Fixed(std::fabs(check.relativeDifference) * 100, 1) + " % " + (below ? "abaixo" : "acima") +
         " da carta: nela o ar parece cerca de " + Fixed(std::fabs(check.chartDrierBy) * 100, 0) + " % " +
         (check.chartDrierBy >= 0 ? "mais seco" : "mais úmido");
}

// Expects a positive pressure, which CheckStationPressure tests but this function does not.
ZonesAtStation ZonesAtStationPressure(const ClimatePoints& points, double stationPressurePa) {
  ZonesAtStation at;
  double chartSum = 0, stationSum = 0;
  int n = 0;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double t = points.dryBulb[k], w = points.humidityRatio[k];
    // A point at or just above saturation (a float's rounding) has no wet
    // bulb below its dry bulb: it is saturated air.
    double wetBulb = WetBulbFromHumidityRatio(t, w, ClimatePressure);
    if (!std::isfinite(wetBulb) || wetBulb > t) wetBulb = t;
    const double atStation = HumidityRatioFromWetBulb(t, wetBulb, stationPressurePa);
    ++at.year.zones[ClassifyPointAtPressure(t, atStation, stationPressurePa)];
    chartSum += w;
    stationSum += atStation;
    ++n;
  }
  at.year.points = points.pointCount;
  // These run after the loop because they build on its finished counts, and the texts in turn on
  // the percentages.
  at.year.figures = CountsBehindPercentages(at.year.zones);
  at.year.percent = ComputeZonePercentages(at.year.zones, at.year.points);
  at.year.texts = FormatPercentTexts(at.year.percent);
  // Without points both means keep their defaults instead of dividing by zero.
  if (n > 0) {
    at.chartHumidityRatio = chartSum / n;
    at.stationHumidityRatio = stationSum / n;
  }
  return at;
}

}  // namespace termalis
