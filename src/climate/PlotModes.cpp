#include "climate/PlotModes.h"

namespace termalis {

const std::array<int, 13> DaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<int, 14> DaysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                             181, 212, 243, 273, 304, 334, 365};

namespace {

constexpr int HoursPerDay = 24;
constexpr int HoursPerYear = 8760;

bool IsMonth(int m) { return m >= 1 && m <= 12; }

// Highest and lowest dry bulb of a day with the wet bulb of the hour that set
// each. The wet bulbs carry over from day to day within one run; before any
// hour has set them they are 0.0.
struct DailyExtremes {
  double maximum = 0.0;
  double wetBulbAtMaximum = 0.0;
  double minimum = 100.0;
  double wetBulbAtMinimum = 0.0;
};

// Reads the 24 lines of a day into the extremes; false when a read failed.
bool ReadDayExtremes(ClimateFile& file, DailyExtremes& extremes) {
  extremes.maximum = 0.0;
  extremes.minimum = 100.0;
  for (int hour = 1; hour <= HoursPerDay; ++hour) {
    const ClimateRecord r = ReadClimateRecord(file);
    if (file.failed()) return false;
    // Strict comparisons: on ties the earliest hour wins.
    if (r.dryBulb > extremes.maximum) {
      extremes.maximum = r.dryBulb;
      extremes.wetBulbAtMaximum = r.wetBulb;
    }
    if (r.dryBulb < extremes.minimum) {
      extremes.minimum = r.dryBulb;
      extremes.wetBulbAtMinimum = r.wetBulb;
    }
  }
  return true;
}

bool AppendExtremes(const DailyExtremes& extremes, ClimatePoints& points) {
  return AppendClimatePoint(points, extremes.maximum, extremes.wetBulbAtMaximum) &&
         AppendClimatePoint(points, extremes.minimum, extremes.wetBulbAtMinimum);
}

// Appends the line just read unless the read failed; false when the mode must stop.
bool AppendLine(ClimateFile& file, ClimatePoints& points) {
  const ClimateRecord r = ReadClimateRecord(file);
  return !file.failed() && AppendClimatePoint(points, r.dryBulb, r.wetBulb);
}

}  // namespace

void PlotAllHours(ClimateFile& file, ClimatePoints& points) {
  for (int line = 1; line <= HoursPerYear; ++line) {
    if (!AppendLine(file, points)) return;
  }
}

void PlotSpecifiedDaysAndHours(ClimateFile& file, const DayHourWindow& w, ClimatePoints& points) {
  if (!IsMonth(w.initialMonth) || !IsMonth(w.finalMonth)) return;
  if (w.initialDay < 1 || w.initialDay > DaysInMonth[w.initialMonth]) return;
  if (w.finalDay < 1 || w.finalDay > DaysInMonth[w.finalMonth]) return;
  if (w.initialHour < 1 || w.finalHour > HoursPerDay) return;
  const int first = DaysBeforeMonth[w.initialMonth] + w.initialDay;
  const int last = DaysBeforeMonth[w.finalMonth] + w.finalDay;
  const int hours = w.finalHour - w.initialHour;
  if (last < first || hours < 1) return;

  SkipClimateLines(file, (first - 1) * HoursPerDay + w.initialHour);
  for (int day = first; day <= last; ++day) {
    if (day > first) SkipClimateLines(file, HoursPerDay - hours);
    for (int h = 0; h < hours; ++h) {
      if (!AppendLine(file, points)) return;
    }
  }
}

void PlotDailyMaxMinForMonths(ClimateFile& file, const MonthRange& months, ClimatePoints& points) {
  if (!IsMonth(months.initialMonth) || !IsMonth(months.finalMonth)) return;
  const int days = DaysBeforeMonth[months.finalMonth + 1] - DaysBeforeMonth[months.initialMonth];
  if (days < 1) return;
  SkipClimateLines(file, DaysBeforeMonth[months.initialMonth] * HoursPerDay);
  DailyExtremes extremes;
  for (int day = 0; day < days; ++day) {
    if (!ReadDayExtremes(file, extremes) || !AppendExtremes(extremes, points)) return;
  }
}

void PlotMonthlyMeans(ClimateFile& file, ClimatePoints& points) {
  for (int m = 1; m <= 12; ++m) {
    const int lines = HoursPerDay * DaysInMonth[m];
    double sumDryBulb = 0.0;
    double sumWetBulb = 0.0;
    for (int i = 0; i < lines; ++i) {
      const ClimateRecord r = ReadClimateRecord(file);
      if (file.failed()) return;
      sumDryBulb += r.dryBulb;
      sumWetBulb += r.wetBulb;
    }
    // The month's point is that of the mean temperatures, not the mean of
    // the hourly humidity ratios.
    if (!AppendClimatePoint(points, sumDryBulb / lines, sumWetBulb / lines)) return;
  }
}

void PlotMaxMinOfFixedDays(ClimateFile& file, ClimatePoints& points) {
  // Lines to skip before days 7, 11, 21 and 28, counted from the end of the
  // previous day read (or from the start of the month).
  constexpr std::array<int, 4> gapBefore = {6 * HoursPerDay, 3 * HoursPerDay, 9 * HoursPerDay,
                                            6 * HoursPerDay};
  DailyExtremes extremes;
  for (int m = 1; m <= 12; ++m) {
    for (const int gap : gapBefore) {
      SkipClimateLines(file, gap);
      if (!ReadDayExtremes(file, extremes) || !AppendExtremes(extremes, points)) return;
    }
    SkipClimateLines(file, (DaysInMonth[m] - 28) * HoursPerDay);
  }
}

}  // namespace termalis
