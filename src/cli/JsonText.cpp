/*
 * Turns text and doubles into output tokens that don't depend on the locale: strings are escaped
 * byte by byte, and numbers go through std::to_chars.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace termalis::cli {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative, fall below 0x20 and get
  // escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string DecimalNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // Fixed notation: no exponent for a spreadsheet to misread; at most 330
  // characters for the smallest double.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  // A whole value such as 50 leaves to_chars as "50" and becomes "50.0" here.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace termalis::cli
