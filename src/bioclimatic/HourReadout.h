#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "draw/DrawingSurface.h"
#include "psychro/AirProperties.h"

namespace termalis {

struct ClimateHour;
struct ClimatePoints;
struct ClimateYear;

// How far from a click [chart units] a plotted point is still read out: two
// degrees across, nearly two g/kg up or down.
inline constexpr int HourReadoutReach = 20;

// The index of the plotted point nearest (x, y) [chart units], measured to
// the centre of the square the chart draws for it; on a tie the later point,
// which the chart draws over the earlier. Nothing when no point lies within
// `reach` units.
std::optional<int> NearestPlottedPoint(const ClimatePoints& points, int x, int y, int reach = HourReadoutReach);

// What the bioclimatic chart reads out of one plotted point: when it is, its
// air and its zone with the classifier's tests, all from the stored point
// (dry bulb [°C] and humidity ratio [kg/kg] as plotted), as termalis-cli
// explain gives them for that hour.
struct HourReadout {
  int index = 0;
  int month = 0, day = 0, hour = 0;  // day of the month; 0 when the point has none
  Rect square;                       // the point's square on the chart
  double dryBulb = 0, humidityRatio = 0;
  std::vector<AirProperty> properties;  // AirPropertiesOf the point
  BioclimaticZone zone{};
  std::vector<ClassifierTest> tests;  // in the order the classifier made them
};
HourReadout ReadOutPlottedPoint(const ClimatePoints& points, int index);

// The read-out's texts: when the point is ("Hora mais próxima: 15/1, hora 14";
// for a monthly mean "Ponto mais próximo: média mensal de Jan"), its zone
// ("zona: Ventilação"), and its dry bulb, wet bulb, relative humidity, dew
// point, humidity ratio and enthalpy, each "bulbo seco 25.30 °C" with the
// decimals explain prints.
struct HourReadoutTexts {
  std::string when;
  std::string zone;
  std::vector<std::string> properties;
  // With a station pressure (Pa > 0): the same air's humidity ratio there,
  // beside the chart's ("no local (923.7 hPa): razão de umidade 0.012654
  // kg/kg"); empty otherwise.
  std::string site;
};
// With the point's own hour of the file (`hour`, when it has a value), the
// site line is explain's: that hour's dry and wet bulb at its own station
// pressure, or at the year's mean `stationPressurePa` where the hour gives
// none. Without one (a monthly mean), the point's air at the year's mean.
HourReadoutTexts HourReadoutTextsOf(const HourReadout& readout, double stationPressurePa = 0,
                                    const ClimateHour* hour = nullptr);
// The hour of the year's file that gave the plotted point, when the point
// is of one hour and the year has that hour's value; nothing otherwise.
const ClimateHour* HourOfPlottedPoint(const ClimatePoints& points, int index, const ClimateYear* year);

// Why the point is in its zone: the read-out's when and zone, then each of
// the classifier's tests, numbered, in ClassifierTestText's words.
std::string ZoneExplanationText(const HourReadout& readout);

}  // namespace termalis
