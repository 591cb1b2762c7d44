#pragma once

#include <string>
#include <string_view>

namespace termalis {

// The one reader of numbers of the program, for climate fields and typed
// values alike. Leading blanks are skipped; the rest must be, in full, an
// optional sign, digits, optionally "." and digits, optionally an exponent
// (e or E, optional sign, digits). Anything else is 0. "." is the decimal
// point whatever the locale. A value beyond the range of double is +-infinity.
double ReadNumber(std::string_view text);

// True when ReadNumber would accept the text as a number (not fall back to 0).
bool IsNumberText(std::string_view text);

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
