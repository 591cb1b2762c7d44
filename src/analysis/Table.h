#pragma once

#include <string>
#include <vector>

namespace termalis {

// One cell of a table: absent (an empty CSV field, null in JSON, NaN in an
// array), a text, a whole number or a decimal. A decimal that is not finite
// is absent.
struct TableCell {
  enum class Kind { Absent, Text, Whole, Decimal };
  Kind kind = Kind::Absent;
  std::string text;
  long long whole = 0;
  double decimal = 0;

  static TableCell Absent() { return {}; }
  static TableCell Text(std::string value);
  static TableCell Whole(long long value);
  static TableCell Decimal(double value);
};

// Named columns and rows of cells, one per column. Every table the tool
// writes and the module returns goes through it, so that a column has one
// name and one type in every command, format and face.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<TableCell>> rows;
};

}  // namespace termalis
