#pragma once

#include "climate/PlotModes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace termalis {

// The refusals of the two parameter dialogs, in the order of their checks.
inline constexpr const char* InitialMonthRefusal = "Mês inicial entre 1 e 12";
inline constexpr const char* FinalMonthRefusal = "Mês final entre 1 e 12";
inline constexpr const char* MonthOrderRefusal = "Mês inicial maior que mês final";
inline constexpr const char* InitialDayRefusal = "Dia inicial entre 1 e 28/30/31 dependendo do mês";
inline constexpr const char* FinalDayRefusal = "Dia final entre 1 e 28/30/31 dependendo do mês";
inline constexpr const char* DayOrderRefusal = "Dia inicial maior que dia final";
inline constexpr const char* InitialHourRefusal = "Hora inicial entre 1 e 24";
inline constexpr const char* FinalHourRefusal = "Hora final entre 1 e 24";
inline constexpr const char* HourOrderRefusal = "Hora inicial maior que hora final";
inline constexpr std::array<const char*, 9> PlotModeRefusals = {
    InitialMonthRefusal, FinalMonthRefusal,  MonthOrderRefusal, InitialDayRefusal, FinalDayRefusal,
    DayOrderRefusal,     InitialHourRefusal, FinalHourRefusal,  HourOrderRefusal,
};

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
