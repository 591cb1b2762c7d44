/*
 * Builds table cells so that the kind and the value field it names are set together, while the
 * other fields keep their defaults.
 */
#include "analysis/Table.h"

#include <cmath>
#include <utility>

namespace termalis {

TableCell TableCell::Text(std::string value) {
  TableCell cell;
  cell.kind = Kind::Text;
  cell.text = std::move(value);
  return cell;
}

TableCell TableCell::Whole(long long value) {
  TableCell cell;
  cell.kind = Kind::Whole;
  cell.whole = value;
  return cell;
}

TableCell TableCell::Decimal(double value) {
  TableCell cell;
  if (!std::isfinite(value)) return cell;
  cell.kind = Kind::Decimal;
  cell.decimal = value;
  return cell;
}

}  // namespace termalis
