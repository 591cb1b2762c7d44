#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace termalis {

// Every reader of numbers of the program is here, each with the grammar its
// input has; "." is the decimal point whatever the locale.

// Typed values and fixed-column climate fields. Leading blanks are skipped; the rest must be, in full, an
// optional sign, digits, optionally "." and digits, optionally an exponent
// (e or E, optional sign, digits). Anything else is 0. "." is the decimal
// point whatever the locale. A value beyond the range of double is +-infinity.
double ReadNumber(std::string_view text);

// True when ReadNumber would accept the text as a number (not fall back to 0).
bool IsNumberText(std::string_view text);

// A number in a comma-separated data field (an EPW row): blanks around it
// are allowed, then an optional sign, digits with an optional "." and
// fraction (".5" and "5." included), an optional exponent, all of it.
// Nothing for anything else, and for a value that is not finite.
std::optional<double> ReadDecimalField(std::string_view field);
// The same with a decimal comma ("25,5", ",2"), as a spreadsheet in
// Portuguese and INMET's station files write numbers; a "." is read as the
// decimal point too, and double quotes around the field are dropped.
std::optional<double> ReadCommaDecimalField(std::string_view field);
// A whole number in full in a data field (blanks around it allowed), within int.
std::optional<int> ReadIntegerField(std::string_view field);

// A whole number written as digits only, with one leading "+" or "-" when
// allowSign; not even blanks around it. Values above cap give cap. Nothing
// for anything else (an empty text included).
std::optional<long long> ReadWholeNumber(std::string_view text, bool allowSign, long long cap);

// Nearest integer, ties to even (the rounding of every chart coordinate).
double RoundHalfEven(double x);

// x with one decimal, both parts truncated toward zero: "%d.%d" of trunc(x)
// and |trunc((x - trunc(x)) * 10)|; 12.97 gives "12.9", 100 gives "100.0".
// A value that is not finite gives "---": such a value is never shown as a number.
std::string FormatTenths(double x);

// The C library's "%*.*f" of x: fixed point, rounded to `decimals`,
// right-aligned in at least `width` characters.
std::string FormatFixed(double x, int width, int decimals);

}  // namespace termalis
