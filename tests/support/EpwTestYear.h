#pragma once

#include <charconv>
#include <cstdio>
#include <string>

#include "climate/PlotModes.h"

namespace termalis::test {

// A small EPW written by the test. Each row of hour n of the year (1 to
// 8760) has the dry bulb EpwDryBulb(n), a dew point of 5.0 °C, 70 %
// relative humidity and 101325 Pa, so that the dry bulb tells which hour a
// record came from and the wet bulb is the same for every row of the same
// dry bulb.
inline double EpwDryBulb(int hourOfYear) { return 10.0 + (hourOfYear % 250) / 10.0; }

inline std::string EpwHeader(const std::string& location =
                                 "LOCATION,Cidade Teste,SP,BRA,TESTE,123456,-23.50,-46.60,-3.0,800.0") {
  return location + "\r\n"
         "DESIGN CONDITIONS,0\r\n"
         "TYPICAL/EXTREME PERIODS,0\r\n"
         "GROUND TEMPERATURES,0\r\n"
         "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\n"
         "COMMENTS 1,escrito pelo teste\r\n"
         "COMMENTS 2,\r\n"
         "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
}

// One row of 35 fields with the given texts for fields 7 to 10.
inline std::string EpwRow(int month, int day, int hour, const std::string& dryBulb,
                          const std::string& dewPoint = "5.0", const std::string& relative = "70",
                          const std::string& pressure = "101325") {
  char start[64];
  std::snprintf(start, sizeof start, "2005,%d,%d,%d,60,A7A7A7A7*0,", month, day, hour);
  std::string row = std::string(start) + dryBulb + "," + dewPoint + "," + relative + "," + pressure;
  for (int field = 11; field <= 35; ++field) row += ",0";
  return row + "\r\n";
}

// t with one decimal and ".", whatever the locale (a Qt test runs in the user's).
inline std::string DryBulbText(double t) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, t, std::chars_format::fixed, 1).ptr;
  return std::string(text, end);
}

// Month, day and hour of day of hour n of the 365-day year.
struct EpwTime {
  int month = 0, day = 0, hour = 0;
};
inline EpwTime TimeOfHour(int hourOfYear) {
  const int dayOfYear = (hourOfYear - 1) / 24 + 1;
  const int month = MonthOfDay(dayOfYear);
  return {month, dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(month)], (hourOfYear - 1) % 24 + 1};
}

// The usual row of hour n.
inline std::string EpwYearRow(int hourOfYear) {
  const EpwTime time = TimeOfHour(hourOfYear);
  return EpwRow(time.month, time.day, time.hour, DryBulbText(EpwDryBulb(hourOfYear)));
}

// The file line of hour n's row in an EPW without gaps: the header is 8 lines.
inline long long EpwLineOfHour(int hourOfYear) { return 8 + hourOfYear; }

// Header and the rows of hours 1 to `hours`.
inline std::string EpwYearText(int hours = 8760) {
  std::string text = EpwHeader();
  for (int n = 1; n <= hours; ++n) text += EpwYearRow(n);
  return text;
}

}  // namespace termalis::test
