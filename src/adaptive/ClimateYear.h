#pragma once

#include <array>
#include <string>

#include "climate/Calendar.h"
#include "climate/ClimateHealth.h"
#include "climate/EpwRecords.h"
#include "climate/LoadClimate.h"

namespace termalis {

// The dry bulbs of every hour of the climate year by their hour of the year
// (0 is 1 January, 0:00 to 1:00). hasValue is false for an hour the file
// does not give (an EPW hour missing, cut short or marked missing, or a
// year cut short by a read error, the lines missing at the end of a short
// fixed-column file); such an hour is never given a value.
struct HourlyDryBulbs {
  std::array<double, HoursPerClimateYear> dryBulb{};
  std::array<bool, HoursPerClimateYear> hasValue{};
  int hoursWithValue() const;
};

struct ClimateYearLoad {
  LoadStatus status = LoadStatus::Ok;
  std::string message;  // Portuguese, naming the file, when not Ok
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;
  ClimateHealth health;  // of the whole file, as LoadClimate gives it
  bool readFailed = false;
  HourlyDryBulbs hours;
};

// Reads every hour of the year from a fixed-column file or an EPW, in
// calendar order through the climate folder's record sources, then the rest
// of the file for its health. A fixed-column line is read by its rule (a
// damaged field reads as 0, as everywhere else in the program).
ClimateYearLoad LoadClimateYear(const std::string& path);

}  // namespace termalis
