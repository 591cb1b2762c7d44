#pragma once

#include <cstddef>
#include <string_view>

namespace termalis {

// What an entry field takes: the characters a user can type into it (any,
// when empty) and how many. The dialogs' edit fields are built from these,
// and the command-line tool refuses an option value that its field could
// not hold.
struct EntryField {
  std::string_view characters;
  std::size_t maxLength = 0;
};

inline constexpr std::string_view Digits = "0123456789";
inline constexpr std::string_view DigitsAndPoint = "0123456789.";
inline constexpr std::string_view DigitsPointAndMinus = "0123456789.-";

// The comfort dialog: clothing (93) and metabolic rate (94); air and mean
// radiant temperature (1311, 1312), the only ones that take a sign; air
// velocity and the three humidity measures (1313 to 1316).
inline constexpr EntryField ClothingField{DigitsAndPoint, 5};
inline constexpr EntryField MetabolicRateField{DigitsAndPoint, 5};
inline constexpr EntryField TemperatureField{DigitsPointAndMinus, 4};
inline constexpr EntryField EnvironmentField{DigitsAndPoint, 4};
// The comfort-region dialog: the PMV limit (2101) and the pressure in kPa (2102).
inline constexpr EntryField RegionField{DigitsAndPoint, 3};
// The plot-mode parameter dialogs: months, days and hours.
inline constexpr EntryField CalendarField{Digits, 2};
// The print scale dialog: any character, read as a whole number or 0.
inline constexpr EntryField ScaleField{"", 2};

}  // namespace termalis
