/*
 * Finds the plotted point nearest a chart position, gathers its date, air properties and zone into
 * one HourReadout, and words that as short texts or as a numbered explanation of the zone. The
 * index from the search feeds both the read-out and the lookup of the file's hour behind the
 * point. That hour is optional: with it the site humidity comes from the file's own wet bulb,
 * without it from a wet bulb worked back from the plotted point.
 */
#include "bioclimatic/HourReadout.h"

#include <cstring>

#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "common/NumberText.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

namespace termalis {

// Compares squared distances, so no root is needed, and works in 64 bits so that squaring a far
// coordinate does not overflow.
std::optional<int> NearestPlottedPoint(const ClimatePoints& points, int x, int y, int reach) {
  std::optional<int> nearest;
  // Starting from the squared reach makes the search and the cut-off one test. With a reach of 20,
  // a point 12 across and 16 up gives 144 + 256 = 400 and is still accepted.
  long long best = static_cast<long long>(reach) * reach;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The centre of the square (x, y) to (x + 2, y + 2) the chart draws.
    const long long dx = ChartXOf(points.dryBulb[k]) + 1 - x;
    const long long dy = ChartY(points.humidityRatio[k]) + 1 - y;
    const long long distance = dx * dx + dy * dy;
    // "Less than or equal" lets a later point replace an earlier one at the same distance, and
    // keeps a point exactly at the reach.
    if (distance <= best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

// The index is not checked here; it must be that of a plotted point, such as NearestPlottedPoint
// returns.
HourReadout ReadOutPlottedPoint(const ClimatePoints& points, int index) {
  const auto k = static_cast<std::size_t>(index);
  HourReadout r;
  r.index = index;
  r.dryBulb = points.dryBulb[k];
  r.humidityRatio = points.humidityRatio[k];
  const int x = ChartXOf(r.dryBulb), y = ChartY(r.humidityRatio);
  r.square = {x, y, x + 2, y + 2};
  r.month = points.month[k];
  r.hour = points.hour[k];
  // A valid day of the year overrides the stored month, so day and month agree. Day 46 falls in
  // February, after 31 earlier days, and becomes 15/2. Without one, as for a monthly mean, the
  // stored month stays and the day remains 0.
  if (const int dayOfYear = points.day[k]; dayOfYear >= 1 && MonthOfDay(dayOfYear) != 0) {
    r.month = MonthOfDay(dayOfYear);
    r.day = dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(r.month)];
  }
  r.properties = AirPropertiesOf(r.dryBulb, r.humidityRatio);
  // Besides returning the zone, this call fills r.tests, which ZoneExplanationText lists later.
  r.zone = ClassifyPoint(r.dryBulb, r.humidityRatio, r.tests);
  return r;
}

namespace {

// The read-out names these, in this order, out of the tool's list.
constexpr const char* ReadOutKeys[] = {"dryBulb",  "wetBulb",       "relativeHumidity",
                                       "dewPoint", "humidityRatio", "enthalpy"};

std::string PropertyText(const AirProperty& p) {
  std::string value = FormatFixed(p.value, 0, p.decimals);
  // Drops leading blanks from the number so that exactly one space follows the label.
  value.erase(0, value.find_first_not_of(' '));
  return std::string(p.label) + " " + value + " " + p.unit;
}

std::string WhenText(const HourReadout& r) {
  if (r.day != 0 && r.hour != 0) {
    return "Hora mais próxima: " + std::to_string(r.day) + "/" + std::to_string(r.month) + ", hora " +
           std::to_string(r.hour);
  }
  // A day's extreme that no hour set (a day at or below 0 °C has no maximum above it).
  if (r.day != 0) return "Ponto mais próximo: " + std::to_string(r.day) + "/" + std::to_string(r.month);
  // The cases with a day have returned by now, so a month with no hour is a monthly mean.
  if (r.month != 0 && r.hour == 0) return std::string("Ponto mais próximo: média mensal de ") + MonthAbbreviation(r.month);
  return "Ponto mais próximo";
}

}  // namespace

// The pointer is borrowed from the year and must not be used after the year is gone or its hours
// change.
const ClimateHour* HourOfPlottedPoint(const ClimatePoints& points, int index, const ClimateYear* year) {
  if (year == nullptr || index < 0 || index >= points.pointCount) return nullptr;
  const auto k = static_cast<std::size_t>(index);
  const int dayOfYear = points.day[k], hourOfDay = points.hour[k];
  if (dayOfYear < 1 || hourOfDay < 1 || hourOfDay > 24) return nullptr;
  // Hours run from 1 to 24 and the vector from 0: day 15, hour 14 gives 14 * 24 + 13 = 349.
  const int hourOfYear = (dayOfYear - 1) * 24 + hourOfDay - 1;
  if (hourOfYear >= static_cast<int>(year->hours.size())) return nullptr;
  const ClimateHour& hour = year->hour(hourOfYear);
  return hour.hasValue() ? &hour : nullptr;
}

HourReadoutTexts HourReadoutTextsOf(const HourReadout& readout, double stationPressurePa, const ClimateHour* hour) {
  HourReadoutTexts texts;
  // The hour's own pressure comes first, then the year's mean. If neither is positive, both
  // branches below are passed over and the site text stays empty.
  const double hourPressurePa = hour != nullptr && hour->stationPressurePa > 0 ? hour->stationPressurePa : stationPressurePa;
  if (hour != nullptr && hourPressurePa > 0) {
    const double site = HumidityRatioFromWetBulb(hour->dryBulb, hour->wetBulb, hourPressurePa);
    std::string hPa = FormatFixed(hourPressurePa / 100.0, 0, 1);
    std::string ratio = FormatFixed(site, 0, 6);
    texts.site = "no local (" + hPa.substr(hPa.find_first_not_of(' ')) + " hPa): razão de umidade " +
                 ratio.substr(ratio.find_first_not_of(' ')) + " kg/kg";
  } else if (stationPressurePa > 0) {
    // The point's wet bulb at the chart's pressure is the air's; at the
    // station's pressure the same dry and wet bulb hold more water.
    const double wetBulb = WetBulbFromHumidityRatio(readout.dryBulb, readout.humidityRatio, ClimatePressure);
    // Only the pressure changes between the two conversions; the dry and wet bulb stay the same,
    // which makes the two ratios comparable.
    const double site = HumidityRatioFromWetBulb(readout.dryBulb, wetBulb, stationPressurePa);
    std::string hPa = FormatFixed(stationPressurePa / 100.0, 0, 1);
    std::string ratio = FormatFixed(site, 0, 6);
    texts.site = "no local (" + hPa.substr(hPa.find_first_not_of(' ')) + " hPa): razão de umidade " +
                 ratio.substr(ratio.find_first_not_of(' ')) + " kg/kg";
  }
  texts.when = WhenText(readout);
  texts.zone = "zona: " + std::string(ZoneInfoOf(readout.zone).reportLabel);
  // The keys form the outer loop so that the texts follow the order of ReadOutKeys, whatever the
  // order of the properties. A key with no matching property adds nothing.
  for (const char* key : ReadOutKeys) {
    for (const AirProperty& p : readout.properties) {
      if (std::strcmp(p.key, key) == 0) texts.properties.push_back(PropertyText(p));
    }
  }
  return texts;
}

std::string ZoneExplanationText(const HourReadout& readout) {
  std::string text = WhenText(readout) + "\nZona: " + std::string(ZoneInfoOf(readout.zone).reportLabel) +
                     "\n\nTestes do classificador, na ordem:";
  // The tests are numbered from 1 in their stored order, which is the order the classifier made
  // them in.
  for (std::size_t i = 0; i < readout.tests.size(); ++i) {
    text += '\n';
    text += std::to_string(i + 1);
    text += ". ";
    text += ClassifierTestText(readout.tests[i]);
  }
  return text;
}

}  // namespace termalis
