#pragma once

#include <string>
#include <string_view>

namespace termalis::cli {

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(std::string_view text);
// A JSON number with the shortest text that reads back as the same double;
// null for a value that is not finite.
std::string JsonNumber(double value);
// The shortest text that reads back as the same double, in plain decimal
// notation and always with a decimal point ("0.0", "50.0", "0.0114"), so that
// a reader gives every value of a column the same type; null when not finite.
std::string DecimalNumber(double value);

}  // namespace termalis::cli
