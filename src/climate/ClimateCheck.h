#pragma once

#include "climate/ClimateHealth.h"
#include "climate/ClimateYear.h"
#include "climate/EpwRecords.h"
#include "climate/LoadClimate.h"

#include <string>
#include <vector>

namespace termalis {

// What a check of a climate file found; message is the Portuguese text of a
// status other than Ok.
struct ClimateCheck {
  LoadStatus status = LoadStatus::Ok;
  std::string message;
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;
  std::string archiveMember;  // the EPW read from inside a .zip
  std::vector<std::string> archiveStations;  // the station files of a .zip of them
  int stationYear = 0;        // the year read from a station file; 0 when none was
  std::vector<int> stationYears;  // the years of a station file's rows
  double stationPressurePa = 0;  // the mean of the file's station pressures; 0 when none
  ClimateHealth health;
};

// What the reading of a fixed-column file or an EPW found (ReadClimateYear
// reads it once, to its end): every line the program would misread or leave
// out, and a read that failed anywhere.
ClimateCheck CheckClimateYear(const ClimateYear& year);

}  // namespace termalis
