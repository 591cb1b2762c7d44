#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace termalis {

// The calendar of the 365-day climate year: no 29 February, whatever the
// year a file was recorded in.

// Hours in the climate year.
inline constexpr int HoursPerClimateYear = 8760;

// Days of months 1 to 12 (index 0 unused).
inline constexpr std::array<int, 13> DaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days of the year before day 1 of month m; [13] = 365, the end of December.
inline constexpr std::array<int, 14> DaysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                                        181, 212, 243, 273, 304, 334, 365};

// The month (1 to 12) of a day of the year (1 to 365); 0 outside the year.
constexpr int MonthOfDay(int dayOfYear) {
  if (dayOfYear < 1 || dayOfYear > DaysBeforeMonth[13]) return 0;
  int m = 1;
  while (DaysBeforeMonth[static_cast<std::size_t>(m) + 1] < dayOfYear) ++m;
  return m;
}

// Short Portuguese month names, "Jan" to "Dez", for month 1 to 12; "" for any other.
constexpr const char* MonthAbbreviation(int month) {
  constexpr const char* names[] = {"",    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                   "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
  return month >= 1 && month <= 12 ? names[month] : "";
}

// A date and hour as every message and report writes them, day first:
// "25/03, hora 5" (the hour that ends at 5:00).
inline std::string DayAndHourText(int month, int day, int hour) {
  const auto two = [](int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
  };
  return two(day) + "/" + two(month) + ", hora " + std::to_string(hour);
}

}  // namespace termalis
