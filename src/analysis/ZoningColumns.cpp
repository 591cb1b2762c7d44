/*
 * Names the zoning columns and appends their cells to a row. Names and cells pair up by position
 * alone, so a change to one list needs the same change in the other.
 */
#include "analysis/ZoningColumns.h"

namespace termalis {

const std::vector<std::string>& ZoningColumns() {
  static const std::vector<std::string> columns = {"zone2024",         "dryBulbMean",      "relativeHumidityMean",
                                                   "hoursAveraged",    "referenceCity",    "nbr15575Interval",
                                                   "nbr15575Band"};
  return columns;
}

void AppendZoningCells(std::vector<TableCell>& row, const BioclimaticZone2024& zone, const AnnualMeans& means) {
  if (zone.zone.empty()) {
    // The added cells are default ones, hence Absent: a row of 4 cells grows to 11, and whatever
    // is appended later stays under its column.
    row.resize(row.size() + ZoningColumns().size());
    return;
  }
  row.push_back(TableCell::Text(zone.zone));
  row.push_back(TableCell::Decimal(means.dryBulb));
  row.push_back(TableCell::Decimal(means.relativeHumidity));
  row.push_back(TableCell::Whole(means.hours));
  // Without a reference an Absent cell still holds the place, so the two cells after it do not
  // shift left.
  row.push_back(zone.nearestReference ? TableCell::Text(std::string(zone.nearestReference->name)) : TableCell::Absent());
  row.push_back(TableCell::Whole(zone.interval15575));
  row.push_back(TableCell::Text(std::string(zone.band15575)));
}

}  // namespace termalis
