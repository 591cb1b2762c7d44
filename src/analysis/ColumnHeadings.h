#pragma once

#include <string>
#include <string_view>

namespace termalis {

// The Portuguese heading of a column of the tool's tables, for the CSV a
// Portuguese spreadsheet opens (csv-pt); the plain CSV and JSON keep the key
// for programs. Every key of one table has a heading of its own; a key no
// table uses is its own heading.
std::string PortugueseHeading(std::string_view key);

}  // namespace termalis
