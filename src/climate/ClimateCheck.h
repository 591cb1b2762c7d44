#pragma once

#include "climate/ClimateHealth.h"
#include "climate/ClimateYear.h"
#include "climate/EpwRecords.h"
#include "climate/LoadClimate.h"

#include <string>

namespace termalis {

// What a check of a climate file found; message is the Portuguese text of a
// status other than Ok.
struct ClimateCheck {
  LoadStatus status = LoadStatus::Ok;
  std::string message;
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;
  ClimateHealth health;
};

// Reads a fixed-column file or an EPW once, to its end, and reports every
// line the program would misread or leave out, without loading any point.
ClimateCheck CheckClimateFile(const std::string& path);
// What the reading of a year found, as a check.
ClimateCheck CheckClimateYear(const ClimateYear& year);

}  // namespace termalis
