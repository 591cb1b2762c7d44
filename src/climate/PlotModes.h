#pragma once

#include <string_view>

#include "climate/Calendar.h"
#include "climate/ClimateFile.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateRecordSource.h"

namespace termalis {

// The ways of choosing the hours to plot, numbered as in the plot-mode dialog.
enum class PlotMode {
  AllHours = 1,
  SpecifiedDaysAndHours = 2,
  DailyMaxMinForMonths = 3,
  MonthlyMeans = 4,
  MaxMinOfFixedDays = 5
};

// The name of each mode, as the plot-mode dialog offers it (mode 3's keeps
// its trailing blank); empty for a number that is no mode.
std::string_view PlotModeName(int mode);

// Parameters of mode 2; the hour window is half-open at its start
// (initial hour 8, final hour 18: hours 9 to 18 of every day).
struct DayHourWindow {
  int initialMonth = 0, finalMonth = 0, initialDay = 0, finalDay = 0, initialHour = 0, finalHour = 0;
};

// Parameters of mode 3.
struct MonthRange {
  int initialMonth = 0, finalMonth = 0;
};

// Each mode reads the hours forward from the current one, once, and appends
// its points, each with the month of its lines; it stops at the first failed
// read, keeping the points it had completed. Parameters outside the calendar
// give no points. An hour that is not present is left out: modes 1 and 2
// plot the others, modes 3 and 5 take a day's extremes from the hours it has
// (none: no points for that day), mode 4 a month's mean (none: no point).

// Mode 1: one point per hour, for the 8760 hours of the year.
void PlotAllHours(ClimateRecordSource& hours, ClimatePoints& points);
// Mode 2: hours initialHour + 1 to finalHour of every day of the window.
void PlotSpecifiedDaysAndHours(ClimateRecordSource& hours, const DayHourWindow& window,
                               ClimatePoints& points);
// Mode 3: maximum then minimum of every day of the months.
void PlotDailyMaxMinForMonths(ClimateRecordSource& hours, const MonthRange& months,
                              ClimatePoints& points);
// Mode 4: one point per month, from the mean dry bulb and the mean wet bulb.
void PlotMonthlyMeans(ClimateRecordSource& hours, ClimatePoints& points);
// Mode 5: maximum then minimum of days 7, 11, 21 and 28 of every month.
void PlotMaxMinOfFixedDays(ClimateRecordSource& hours, ClimatePoints& points);

// The same modes on the lines of a fixed-column file.
void PlotAllHours(ClimateFile& file, ClimatePoints& points);
void PlotSpecifiedDaysAndHours(ClimateFile& file, const DayHourWindow& window, ClimatePoints& points);
void PlotDailyMaxMinForMonths(ClimateFile& file, const MonthRange& months, ClimatePoints& points);
void PlotMonthlyMeans(ClimateFile& file, ClimatePoints& points);
void PlotMaxMinOfFixedDays(ClimateFile& file, ClimatePoints& points);

}  // namespace termalis
