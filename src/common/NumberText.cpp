#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace termalis {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the number grammar; returns the length of the accepted text or 0.
// Also reports the decimal exponent of the first significant digit, used
// to tell an overflow from an underflow.
std::size_t ScanNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == intStart) return 0;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == fracStart) return 0;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == expStart) return 0;
  }
  return i;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

// Order of magnitude of the value, for an out-of-range conversion: positive
// means too large, negative too small.
long long DecimalMagnitude(std::string_view s) {
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  long long position = 0;  // exponent of the first significant digit
  bool seenSignificant = false;
  bool afterPoint = false;
  long long integerDigits = 0;
  long long leadingFractionZeros = 0;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (s[i] != '0') seenSignificant = true;
    if (!afterPoint) {
      if (seenSignificant) ++integerDigits;
    } else if (!seenSignificant) {
      ++leadingFractionZeros;
    }
  }
  if (!seenSignificant) return 0;
  position = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  long long exponent = 0;
  if (i < s.size()) {
    ++i;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    for (; i < s.size(); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent;
}

}  // namespace

bool IsNumberText(std::string_view text) {
  const std::string_view s = SkipBlanks(text);
  return !s.empty() && ScanNumber(s) == s.size();
}

bool IsEntryText(std::string_view text) { return SkipBlanks(text).empty() || IsNumberText(text); }

double ReadNumber(std::string_view text) {
  const std::string_view s = SkipBlanks(text);
  if (s.empty() || ScanNumber(s) != s.size()) return 0.0;
  // from_chars takes no leading '+'.
  const bool negative = s[0] == '-';
  const std::string_view body = (s[0] == '+' || s[0] == '-') ? s.substr(1) : s;
  // A whole number of up to 15 digits, as every fixed-column field is, is
  // exact in a double: the same value from_chars gives, without its cost.
  if (body.size() <= 15 && std::all_of(body.begin(), body.end(), IsDigit)) {
    long long whole = 0;
    for (const char c : body) whole = whole * 10 + (c - '0');
    const double exact = static_cast<double>(whole);
    return negative ? -exact : exact;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    value = DecimalMagnitude(body) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

namespace {

bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimField(std::string_view text) {
  while (!text.empty() && IsFieldBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsFieldBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> ReadDecimalField(std::string_view field) {
  std::string_view s = TrimField(field);
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  // from_chars would also take "inf" and "nan", and a second sign: after
  // its one sign a number starts with a digit or a point.
  if (s.empty() || !(IsDigit(s.front()) || s.front() == '.')) return std::nullopt;
  if (const auto plain = ReadPlainDecimal(s)) return negative ? -*plain : *plain;
  double value = 0.0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> ReadCommaDecimalField(std::string_view field) {
  std::string_view s = TrimField(field);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = TrimField(s.substr(1, s.size() - 2));
  // Longer than any number a climate file holds: not one.
  char text[64];
  if (s.size() >= sizeof text) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i) text[i] = s[i] == ',' ? '.' : s[i];
  return ReadDecimalField({text, s.size()});
}

std::optional<int> ReadIntegerField(std::string_view field) {
  const std::string_view s = TrimField(field);
  if (s.empty()) return std::nullopt;
  // A month, day or hour: up to four digits, read without from_chars.
  if (s.size() <= 4 && std::all_of(s.begin(), s.end(), IsDigit)) {
    int whole = 0;
    for (const char c : s) whole = whole * 10 + (c - '0');
    return whole;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<long long> ReadWholeNumber(std::string_view text, bool allowSign, long long cap) {
  bool negative = false;
  if (allowSign && !text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const int digit = c - '0';
    value = value > (cap - digit) / 10 ? cap : value * 10 + digit;
  }
  return negative ? -value : value;
}

double RoundHalfEven(double x) { return std::nearbyint(x); }

namespace {

// printf into a string as long as the text needs: the whole part of a large
// double has up to 309 digits, more than any fixed buffer meant for a field.
template <class... Args>
std::string PrintfText(const char* format, Args... args) {
  const int needed = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

}  // namespace

std::string FormatTenths(double x) {
  if (!std::isfinite(x)) return "---";
  const double whole = std::trunc(x);
  const double tenth = std::fabs(std::trunc((x - whole) * 10.0));
  return PrintfText("%.0f.%.0f", whole == 0.0 ? 0.0 : whole, tenth);
}

std::string FormatFixed(double x, int width, int decimals) {
  // to_chars and not printf: printf takes the decimal separator of the C
  // library's locale, which the window system sets from the desktop (a comma
  // under pt_BR), and the program's texts always read "." back.
  if (!std::isfinite(x)) return PrintfText("%*.*f", width, decimals, x);
  std::string text(400 + static_cast<std::size_t>(decimals > 0 ? decimals : 0), '\0');
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed,
                    decimals < 0 ? 6 : decimals);
  text.resize(error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace termalis
