#include "climate/PlotModes.h"

namespace termalis {

std::string_view PlotModeName(int mode) {
  static constexpr std::string_view names[] = {
      "",
      "Todas 8760 horas plotadas",
      "Dias e horas especificados",
      "Máxima e mínima diária para meses especificados ",
      "Médias mensais plotadas para o ano inteiro",
      "Máx e Min dos dias 7,11,21,28 de cada mês",
  };
  return mode >= 1 && mode <= 5 ? names[mode] : names[0];
}

namespace {

constexpr int HoursPerDay = 24;

bool IsMonth(int m) { return m >= 1 && m <= 12; }

// Highest and lowest dry bulb of a day with the wet bulb of the hour that set
// each. The wet bulbs carry over from day to day within one run; before any
// hour has set them they are 0.0.
struct DailyExtremes {
  double maximum = 0.0;
  double wetBulbAtMaximum = 0.0;
  double minimum = 100.0;
  double wetBulbAtMinimum = 0.0;
  int hourOfMaximum = 0, hourOfMinimum = 0;  // hour of the day that set each
  bool anyHour = false;  // the day had at least one hour present
};

// Reads the 24 hours of a day into the extremes; false when a read failed.
bool ReadDayExtremes(ClimateRecordSource& hours, DailyExtremes& extremes) {
  extremes.maximum = 0.0;
  extremes.minimum = 100.0;
  // An extreme that no hour of this day set is of no hour (the wet bulbs do carry over).
  extremes.hourOfMaximum = extremes.hourOfMinimum = 0;
  extremes.anyHour = false;
  for (int hour = 1; hour <= HoursPerDay; ++hour) {
    const ClimateRecord r = hours.readRecord();
    if (hours.failed()) return false;
    if (!r.present) continue;
    extremes.anyHour = true;
    // Strict comparisons: on ties the earliest hour wins.
    if (r.dryBulb > extremes.maximum) {
      extremes.maximum = r.dryBulb;
      extremes.wetBulbAtMaximum = r.wetBulb;
      extremes.hourOfMaximum = hour;
    }
    if (r.dryBulb < extremes.minimum) {
      extremes.minimum = r.dryBulb;
      extremes.wetBulbAtMinimum = r.wetBulb;
      extremes.hourOfMinimum = hour;
    }
  }
  return true;
}

// A day without any hour present gives no points; false when the set is full.
bool AppendExtremes(const DailyExtremes& extremes, int day, ClimatePoints& points) {
  if (!extremes.anyHour) return true;
  const int month = MonthOfDay(day);
  return AppendClimatePoint(points, extremes.maximum, extremes.wetBulbAtMaximum, month, extremes.hourOfMaximum,
                            day) &&
         AppendClimatePoint(points, extremes.minimum, extremes.wetBulbAtMinimum, month, extremes.hourOfMinimum,
                            day);
}

// Appends the hour just read unless the read failed or the hour is not
// present; false when the mode must stop.
bool AppendHour(ClimateRecordSource& hours, int day, int hour, ClimatePoints& points) {
  const ClimateRecord r = hours.readRecord();
  if (hours.failed()) return false;
  return !r.present || AppendClimatePoint(points, r.dryBulb, r.wetBulb, MonthOfDay(day), hour, day);
}

}  // namespace

void PlotAllHours(ClimateRecordSource& hours, ClimatePoints& points) {
  for (int day = 1; day <= DaysBeforeMonth[13]; ++day) {
    for (int h = 0; h < HoursPerDay; ++h) {
      if (!AppendHour(hours, day, h + 1, points)) return;
    }
  }
}

void PlotSpecifiedDaysAndHours(ClimateRecordSource& hours, const DayHourWindow& w, ClimatePoints& points) {
  if (!IsMonth(w.initialMonth) || !IsMonth(w.finalMonth)) return;
  if (w.initialDay < 1 || w.initialDay > DaysInMonth[w.initialMonth]) return;
  if (w.finalDay < 1 || w.finalDay > DaysInMonth[w.finalMonth]) return;
  if (w.initialHour < 1 || w.finalHour > HoursPerDay) return;
  const int first = DaysBeforeMonth[w.initialMonth] + w.initialDay;
  const int last = DaysBeforeMonth[w.finalMonth] + w.finalDay;
  const int count = w.finalHour - w.initialHour;
  if (last < first || count < 1) return;

  hours.skipRecords((first - 1) * HoursPerDay + w.initialHour);
  for (int day = first; day <= last; ++day) {
    if (day > first) hours.skipRecords(HoursPerDay - count);
    for (int h = 0; h < count; ++h) {
      if (!AppendHour(hours, day, w.initialHour + 1 + h, points)) return;
    }
  }
}

void PlotDailyMaxMinForMonths(ClimateRecordSource& hours, const MonthRange& months, ClimatePoints& points) {
  if (!IsMonth(months.initialMonth) || !IsMonth(months.finalMonth)) return;
  const int first = DaysBeforeMonth[months.initialMonth] + 1;
  const int days = DaysBeforeMonth[months.finalMonth + 1] - DaysBeforeMonth[months.initialMonth];
  if (days < 1) return;
  hours.skipRecords(DaysBeforeMonth[months.initialMonth] * HoursPerDay);
  DailyExtremes extremes;
  for (int day = first; day < first + days; ++day) {
    if (!ReadDayExtremes(hours, extremes) || !AppendExtremes(extremes, day, points)) return;
  }
}

void PlotMonthlyMeans(ClimateRecordSource& hours, ClimatePoints& points) {
  for (int m = 1; m <= 12; ++m) {
    const int lines = HoursPerDay * DaysInMonth[m];
    double sumDryBulb = 0.0;
    double sumWetBulb = 0.0;
    int present = 0;
    for (int i = 0; i < lines; ++i) {
      const ClimateRecord r = hours.readRecord();
      if (hours.failed()) return;
      if (!r.present) continue;
      sumDryBulb += r.dryBulb;
      sumWetBulb += r.wetBulb;
      ++present;
    }
    if (present == 0) continue;
    // The month's point is that of the mean temperatures, not the mean of
    // the hourly humidity ratios.
    if (!AppendClimatePoint(points, sumDryBulb / present, sumWetBulb / present, m)) return;
  }
}

void PlotMaxMinOfFixedDays(ClimateRecordSource& hours, ClimatePoints& points) {
  // Hours to skip before days 7, 11, 21 and 28, counted from the end of the
  // previous day read (or from the start of the month).
  constexpr std::array<int, 4> gapBefore = {6 * HoursPerDay, 3 * HoursPerDay, 9 * HoursPerDay,
                                            6 * HoursPerDay};
  constexpr std::array<int, 4> fixedDays = {7, 11, 21, 28};
  DailyExtremes extremes;
  for (int m = 1; m <= 12; ++m) {
    for (std::size_t k = 0; k < gapBefore.size(); ++k) {
      hours.skipRecords(gapBefore[k]);
      const int day = DaysBeforeMonth[static_cast<std::size_t>(m)] + fixedDays[k];
      if (!ReadDayExtremes(hours, extremes) || !AppendExtremes(extremes, day, points)) return;
    }
    hours.skipRecords((DaysInMonth[m] - 28) * HoursPerDay);
  }
}

void PlotAllHours(ClimateFile& file, ClimatePoints& points) {
  FixedColumnRecords lines(file);
  PlotAllHours(lines, points);
}

void PlotSpecifiedDaysAndHours(ClimateFile& file, const DayHourWindow& window, ClimatePoints& points) {
  FixedColumnRecords lines(file);
  PlotSpecifiedDaysAndHours(lines, window, points);
}

void PlotDailyMaxMinForMonths(ClimateFile& file, const MonthRange& months, ClimatePoints& points) {
  FixedColumnRecords lines(file);
  PlotDailyMaxMinForMonths(lines, months, points);
}

void PlotMonthlyMeans(ClimateFile& file, ClimatePoints& points) {
  FixedColumnRecords lines(file);
  PlotMonthlyMeans(lines, points);
}

void PlotMaxMinOfFixedDays(ClimateFile& file, ClimatePoints& points) {
  FixedColumnRecords lines(file);
  PlotMaxMinOfFixedDays(lines, points);
}

}  // namespace termalis
