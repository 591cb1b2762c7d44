#pragma once

#include "climate/PlotModes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace termalis {

// The whole number a dialog field spells: its digits, empty is 0. A text
// with anything but digits is 0 too (the dialogs let only digits be typed).
int DialogFieldValue(std::string_view text);

// Checks of the "ESPECIFIC" dialog, fields in its order (initial month, final
// month, initial day, final day, initial hour, final hour): the message of the
// first failing check, or nullopt when the window is valid.
std::optional<std::string> ValidateDayHourWindow(const std::array<std::string, 6>& fields);
DayHourWindow DayHourWindowFromFields(const std::array<std::string, 6>& fields);

// Checks of the "MaxMin" dialog, fields initial month and final month.
std::optional<std::string> ValidateMonthRange(const std::array<std::string, 2>& fields);
MonthRange MonthRangeFromFields(const std::array<std::string, 2>& fields);

}  // namespace termalis
