/*
 * A year's hours are summed in one pass into twelve months, the whole year and a wind rose for
 * each season. An hour's values go into the month's Tally and, except for radiation, into the
 * year's as well, so the yearly means weigh hours and not months. Tally::finish then turns the
 * sums into a MonthClimate. NaN marks a missing value throughout, so values are tested with
 * isfinite or hasValue before they are added.
 */
#include "climate/MonthlyClimate.h"

#include <algorithm>
#include <cmath>

#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

// A sum and how many values went into it.
struct Mean {
  double sum = 0;
  int count = 0;
  // Takes x unchecked: a single NaN would turn the sum into NaN for good.
  void add(double x) {
    sum += x;
    ++count;
  }
  double value() const { return count > 0 ? sum / count : MonthClimate::None; }
};

// The dew point [°C] of vapour pressure pv [Pa]: the temperature whose
// saturation pressure it is, halved to 1e-6 K between -70 °C and `above`.
double DewPointOfVapour(double pv, double above) {
  // Written as !(pv > 0) so that a NaN pressure is turned away too, which pv <= 0 would let
  // through.
  if (!(pv > 0) || !std::isfinite(above)) return MonthClimate::None;
  double low = LowestClimateTemperature, high = above;
  // Air at or past saturation gets `above` itself, so the dew point never exceeds the dry bulb
  // passed in.
  if (SaturationPressure(high) <= pv) return high;
  // From -70 to 30 °C the width is 100 K, and 27 halvings bring it under 1e-6; the limit of 60
  // only bounds the loop.
  for (int i = 0; i < 60 && high - low > 1e-6; ++i) {
    const double middle = 0.5 * (low + high);
    (SaturationPressure(middle) < pv ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

// The relative humidity [%] and dew point [°C] of an hour: the file's, or
// for a fixed-column year those of its dry and wet bulbs at 101325 Pa.
struct Humidity {
  double relative = MonthClimate::None, dewPoint = MonthClimate::None;
};
Humidity HumidityOf(const ClimateHour& hour, bool fromWetBulb) {
  // The file's own humidity is taken even when the hour has no usable dry bulb.
  if (!fromWetBulb) return {hour.observed.relativeHumidity, hour.observed.dewPoint};
  if (!hour.hasValue()) return {};
  const double pv = VapourPressureFromWetBulb(hour.dryBulb, hour.wetBulb, ClimatePressure);
  const double rh = RelHumidityFromWetBulb(hour.dryBulb, hour.wetBulb, ClimatePressure);
  // A humidity of 103 % becomes 100 %, in step with the dew point, which stops at the dry bulb.
  return {std::isfinite(rh) ? std::clamp(rh, 0.0, 100.0) : MonthClimate::None, DewPointOfVapour(pv, hour.dryBulb)};
}

// What a stretch of hours (a month, the year) sums up to.
struct Tally {
  Mean dryBulb, dailyMax, dailyMin, dailyRange, relative, dewPoint, windSpeed;
  // Infinite starts let the first value replace both, also in a month that stays below 0 °C.
  double maxDryBulb = -INFINITY, minDryBulb = INFINITY;
  std::array<Mean, 24> radiationByHour;  // of the month only
  std::array<int, WindSectorCount> sectors{};

  void finish(MonthClimate& m) const {
    m.hours = dryBulb.count;
    m.meanDryBulb = dryBulb.value();
    // With no hours the extremes are still infinite, so the month keeps its NaN instead.
    if (dryBulb.count > 0) m.maxDryBulb = maxDryBulb, m.minDryBulb = minDryBulb;
    m.days = dailyRange.count;
    m.meanDailyMax = dailyMax.value();
    m.meanDailyMin = dailyMin.value();
    m.meanDailyRange = dailyRange.value();
    m.meanRelativeHumidity = relative.value();
    m.meanDewPoint = dewPoint.value();
    m.meanWindSpeedMS = windSpeed.value();
    // max_element returns the first of equals: with 40 hours each from N and S, N prevails. If all
    // counts are 0 it points at N, hence the test that follows.
    const auto most = std::max_element(sectors.begin(), sectors.end());
    if (*most > 0) m.prevailingSector = static_cast<int>(most - sectors.begin());
  }
};

}  // namespace

// The 22.5° shift centres the sectors: 350° becomes 372.5, wraps to 12.5 and gives 0 (N). Since
// fmod keeps the sign, 360 is added for negative input: -30° gives 352.5 and sector 7 (NO). The
// direction must be finite, as converting NaN to int is undefined.
int WindSectorOf(double degrees) {
  const double turned = std::fmod(std::fmod(degrees + 22.5, 360.0) + 360.0, 360.0);
  return std::min(WindSectorCount - 1, static_cast<int>(turned / 45.0));
}

const char* WindSectorName(int sector) {
  constexpr const char* names[WindSectorCount] = {"N", "NE", "L", "SE", "S", "SO", "O", "NO"};
  return sector >= 0 && sector < WindSectorCount ? names[sector] : "";
}

// Hours with wind but no direction are in neither count, so this can be less than the hours behind
// the mean speed.
int WindRose::hours() const {
  int n = calm;
  for (const int s : sectors) n += s;
  return n;
}

const char* SeasonName(int season, bool southern) {
  constexpr const char* south[SeasonCount] = {"Verão", "Outono", "Inverno", "Primavera"};
  constexpr const char* north[SeasonCount] = {"Inverno", "Primavera", "Verão", "Outono"};
  if (season < 0 || season >= SeasonCount) return "";
  return southern ? south[season] : north[season];
}

const char* SeasonMonths(int season) {
  constexpr const char* months[SeasonCount] = {"Dez–Fev", "Mar–Mai", "Jun–Ago", "Set–Nov"};
  return season >= 0 && season < SeasonCount ? months[season] : "";
}

// December gives 12 % 12 / 3 = 0, as do January and February; March gives 1 and November 3.
int SeasonOfMonth(int month) { return month % 12 / 3; }

MonthlyClimate SummariseMonths(const ClimateYear& year) {
  MonthlyClimate result;
  result.humidityFromWetBulb = year.kind == ClimateFileKind::FixedColumn;
  // An unknown latitude, or one of exactly 0, counts as north.
  result.southern = std::isfinite(year.location.latitude) && year.location.latitude < 0;
  Tally yearTally;
  for (int m = 1; m <= 12; ++m) {
    Tally tally;
    const int firstDay = DaysBeforeMonth[static_cast<std::size_t>(m)];
    // Days are counted from 0 through the year, so February starts at day 31 and hour 744. For
    // December the table is read at index 13.
    for (int d = firstDay; d < DaysBeforeMonth[static_cast<std::size_t>(m) + 1]; ++d) {
      double dayMax = -INFINITY, dayMin = INFINITY;
      int dayHours = 0;
      for (int h = 0; h < 24; ++h) {
        const ClimateHour& hour = year.hour(d * 24 + h);
        const HourObservations& o = hour.observed;
        // Only the temperatures depend on this test; radiation and wind below count on their own.
        if (hour.hasValue()) {
          ++dayHours;
          dayMax = std::max(dayMax, hour.dryBulb);
          dayMin = std::min(dayMin, hour.dryBulb);
          for (Tally* t : {&tally, &yearTally}) {
            t->dryBulb.add(hour.dryBulb);
            t->maxDryBulb = std::max(t->maxDryBulb, hour.dryBulb);
            t->minDryBulb = std::min(t->minDryBulb, hour.dryBulb);
          }
        }
        const Humidity humidity = HumidityOf(hour, result.humidityFromWetBulb);
        if (std::isfinite(humidity.relative)) {
          tally.relative.add(humidity.relative);
          yearTally.relative.add(humidity.relative);
        }
        if (std::isfinite(humidity.dewPoint)) {
          tally.dewPoint.add(humidity.dewPoint);
          yearTally.dewPoint.add(humidity.dewPoint);
        }
        // Goes to the month alone; the year's radiation is worked out from the months at the end.
        if (std::isfinite(o.globalHorizontalWhM2)) tally.radiationByHour[static_cast<std::size_t>(h)].add(o.globalHorizontalWhM2);
        if (std::isfinite(o.windSpeedMS)) {
          tally.windSpeed.add(o.windSpeedMS);
          yearTally.windSpeed.add(o.windSpeedMS);
          WindRose& rose = result.seasons[static_cast<std::size_t>(SeasonOfMonth(m))];
          // A calm hour stays out of the sectors even if it has a direction, so calms cannot
          // decide the prevailing wind.
          if (o.windSpeedMS < CalmBelowMS) {
            ++rose.calm;
          } else if (std::isfinite(o.windDirectionDegrees)) {
            const auto sector = static_cast<std::size_t>(WindSectorOf(o.windDirectionDegrees));
            ++rose.sectors[sector];
            ++tally.sectors[sector];
            ++yearTally.sectors[sector];
          }
        }
      }
      // A day with 19 hours may lack its peak or its low, so it is left out here, though its hours
      // still count in the mean dry bulb.
      if (dayHours >= HoursOfAWholeDay) {
        for (Tally* t : {&tally, &yearTally}) {
          t->dailyMax.add(dayMax);
          t->dailyMin.add(dayMin);
          t->dailyRange.add(dayMax - dayMin);
        }
      }
    }
    MonthClimate& month = result.months[static_cast<std::size_t>(m - 1)];
    tally.finish(month);
    const bool anyRadiation = std::any_of(tally.radiationByHour.begin(), tally.radiationByHour.end(),
                                          [](const Mean& hour) { return hour.count > 0; });
    if (anyRadiation) {
      // The field starts as NaN, which would swallow the additions.
      month.dailyGlobalHorizontalWhM2 = 0;
      for (const Mean& hour : tally.radiationByHour) month.dailyGlobalHorizontalWhM2 += hour.count > 0 ? hour.value() : 0.0;
    }
  }
  yearTally.finish(result.year);
  Mean radiation;
  for (int m = 1; m <= 12; ++m) {
    const MonthClimate& month = result.months[static_cast<std::size_t>(m - 1)];
    if (!std::isfinite(month.dailyGlobalHorizontalWhM2)) continue;
    // Weighted by days: with only January at 6000 and February at 5000, the year gives (6000 * 31
    // + 5000 * 28) / 59, about 5525. Months without radiation add neither sum nor days.
    radiation.sum += month.dailyGlobalHorizontalWhM2 * DaysInMonth[static_cast<std::size_t>(m)];
    radiation.count += DaysInMonth[static_cast<std::size_t>(m)];
  }
  result.year.dailyGlobalHorizontalWhM2 = radiation.value();
  // A yearly mean is finite once a single hour has given a value, so it tells whether the quantity
  // is present.
  result.dewPoint = std::isfinite(result.year.meanDewPoint);
  result.relativeHumidity = std::isfinite(result.year.meanRelativeHumidity);
  result.radiation = std::isfinite(result.year.dailyGlobalHorizontalWhM2);
  result.wind = std::isfinite(result.year.meanWindSpeedMS);
  return result;
}

}  // namespace termalis
