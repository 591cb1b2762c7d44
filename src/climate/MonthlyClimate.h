#pragma once

#include <array>
#include <limits>

#include "climate/ClimateYear.h"

namespace termalis {

// Wind directions are counted in eight sectors of 45°, the first centred
// on north, clockwise: N, NE, L, SE, S, SO, O, NO.
inline constexpr int WindSectorCount = 8;
// Below this speed [m/s] an hour is calm and has no direction (the WMO's
// calm, under one knot).
inline constexpr double CalmBelowMS = 0.5;
// A day counts in the daily range only with this many of its 24 hours.
inline constexpr int HoursOfAWholeDay = 20;

// The sector (0 N to 7 NO) of a direction in degrees from north.
int WindSectorOf(double degrees);
// "N", "NE", "L", "SE", "S", "SO", "O", "NO"; "" for any other number.
const char* WindSectorName(int sector);

// A month's climate (or the year's) from a file's own hours. Every value
// is NaN where no hour of the month gives it.
struct MonthClimate {
  static constexpr double None = std::numeric_limits<double>::quiet_NaN();
  int hours = 0;  // hours with a dry bulb
  double meanDryBulb = None, maxDryBulb = None, minDryBulb = None;  // [°C]
  // Over the days with HoursOfAWholeDay hours: the means of each day's
  // highest and lowest dry bulb, and of its range (the highest less the lowest).
  int days = 0;
  double meanDailyMax = None, meanDailyMin = None, meanDailyRange = None;  // [°C]
  double meanRelativeHumidity = None;  // [%]
  double meanDewPoint = None;          // [°C]
  // The mean day's global horizontal radiation [Wh/m² per day]: the sum over
  // the 24 hours of the day of each hour's mean over the month's days that
  // give it, so that a gap does not count as a dark hour; an hour of the day
  // that no day gives counts as night (a station writes no value at night).
  double dailyGlobalHorizontalWhM2 = None;
  double meanWindSpeedMS = None;  // over every hour with a speed, calms included
  int prevailingSector = -1;      // the sector of most hours with wind; -1 when none has
};

// How often the wind comes from each sector in a season, and how often it is calm.
struct WindRose {
  std::array<int, WindSectorCount> sectors{};
  int calm = 0;
  int hours() const;  // the sectors' and the calms'
};

// The four seasons of three months each, by the months (December, January
// and February first); their names depend on the hemisphere.
inline constexpr int SeasonCount = 4;
// "Verão", "Outono", "Inverno", "Primavera" for season 0 to 3 south of the
// equator (December to February is summer), the other way round north of it.
const char* SeasonName(int season, bool southern);
// "Dez–Fev", "Mar–Mai", "Jun–Ago", "Set–Nov".
const char* SeasonMonths(int season);
// The season (0 to 3) of a month (1 to 12).
int SeasonOfMonth(int month);

// The twelve months and the year of a climate file, from its own columns.
struct MonthlyClimate {
  std::array<MonthClimate, 12> months;  // January first
  MonthClimate year;                    // the year's radiation: the mean of the months', by their days
  // What the file has: a column of it with a value in at least one hour.
  bool relativeHumidity = false, dewPoint = false, radiation = false, wind = false;
  // A fixed-column year has no humidity columns: its relative humidity and
  // dew point are those of its dry and wet bulbs at 101325 Pa.
  bool humidityFromWetBulb = false;
  bool southern = false;  // the site lies south of the equator; seasons by it
  std::array<WindRose, SeasonCount> seasons{};
};

// The months of the year's hours: each quantity over the hours that give
// it, the temperatures over those with a usable dry bulb.
MonthlyClimate SummariseMonths(const ClimateYear& year);

}  // namespace termalis
