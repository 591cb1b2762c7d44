#include "climate/PlotModeValidation.h"

#include "common/NumberText.h"

namespace termalis {
namespace {

// Larger than any valid field; caps the value so that a long text cannot overflow.
constexpr int FieldValueCap = 1000;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::optional<std::string> CheckMonths(int initialMonth, int finalMonth) {
  if (!InRange(initialMonth, 1, 12)) return InitialMonthRefusal;
  if (!InRange(finalMonth, 1, 12)) return FinalMonthRefusal;
  if (initialMonth > finalMonth) return MonthOrderRefusal;
  return std::nullopt;
}

}  // namespace

int DialogFieldValue(std::string_view text) {
  return static_cast<int>(ReadWholeNumber(text, false, FieldValueCap).value_or(0));
}

DayHourWindow DayHourWindowFromFields(const std::array<std::string, 6>& fields) {
  DayHourWindow w;
  w.initialMonth = DialogFieldValue(fields[0]);
  w.finalMonth = DialogFieldValue(fields[1]);
  w.initialDay = DialogFieldValue(fields[2]);
  w.finalDay = DialogFieldValue(fields[3]);
  w.initialHour = DialogFieldValue(fields[4]);
  w.finalHour = DialogFieldValue(fields[5]);
  return w;
}

MonthRange MonthRangeFromFields(const std::array<std::string, 2>& fields) {
  return {DialogFieldValue(fields[0]), DialogFieldValue(fields[1])};
}

std::optional<std::string> ValidateDayHourWindow(const std::array<std::string, 6>& fields) {
  const DayHourWindow w = DayHourWindowFromFields(fields);
  if (auto message = CheckMonths(w.initialMonth, w.finalMonth)) return message;
  if (!InRange(w.initialDay, 1, DaysInMonth[w.initialMonth])) {
    return InitialDayRefusal;
  }
  if (!InRange(w.finalDay, 1, DaysInMonth[w.finalMonth])) {
    return FinalDayRefusal;
  }
  // The plot reads one stretch from the initial date to the final date and
  // plots nothing when the final date comes first, so the whole dates are
  // compared; the months are already in order, so this only fails within one month.
  if (DaysBeforeMonth[w.initialMonth] + w.initialDay > DaysBeforeMonth[w.finalMonth] + w.finalDay) {
    return DayOrderRefusal;
  }
  if (!InRange(w.initialHour, 1, 24)) return InitialHourRefusal;
  if (!InRange(w.finalHour, 1, 24)) return FinalHourRefusal;
  if (w.initialHour > w.finalHour) return HourOrderRefusal;
  return std::nullopt;
}

std::optional<std::string> ValidateMonthRange(const std::array<std::string, 2>& fields) {
  const MonthRange r = MonthRangeFromFields(fields);
  return CheckMonths(r.initialMonth, r.finalMonth);
}

}  // namespace termalis
