#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// True when a dialog's field holds one number or nothing (blanks at most):
// the texts a dialog reads; "0..5" or a lone "-" is refused, not read as 0.
bool IsEntryText(std::string_view text);

// Powers of ten that a double holds exactly.
inline constexpr std::array<double, 16> ExactPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A plain decimal as climate files write them ("24.00", "92473", ".5"):
// digits with at most one point and a digit after it, 15 digits at most, no
// sign, nothing else. Its digits are a whole number below 2^53 and the power
// of ten is exact, so one division rounds correctly: the very double
// from_chars gives, at a fraction of its cost. Nothing for any other text.
inline std::optional<double> ReadPlainDecimal(std::string_view s) {
  const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  std::uint64_t digits = 0;
  std::size_t i = 0;
  for (; i < s.size() && digit(s[i]); ++i) digits = digits * 10 + static_cast<unsigned>(s[i] - '0');
  std::size_t count = i;
  std::size_t afterPoint = 0;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fraction = ++i;
    for (; i < s.size() && digit(s[i]); ++i) digits = digits * 10 + static_cast<unsigned>(s[i] - '0');
    afterPoint = i - fraction;
    if (afterPoint == 0) return std::nullopt;
    count += afterPoint;
  }
  if (i != s.size() || count == 0 || count > 15) return std::nullopt;
  const double whole = static_cast<double>(digits);
  return afterPoint > 0 ? whole / ExactPowersOfTen[afterPoint] : whole;
}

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
