#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace termalis::cli {

// Every JSON the tool writes is built as one of these: an ordered_json keeps
// an object's keys in the order they were set, which is the order each
// output has always had.
using Json = nlohmann::ordered_json;

// The value as compact JSON text on one line. Text that is not valid UTF-8
// (a path in Latin-1) has U+FFFD in place of its stray bytes instead of
// throwing, and a number that is not finite is null.
std::string JsonText(const Json& value);
// The value's text and a line end.
void WriteJson(const Json& value, std::ostream& out);

}  // namespace termalis::cli
