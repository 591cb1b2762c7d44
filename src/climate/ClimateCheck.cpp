/*
 * Turns a climate year already read into the result of a check: the fields are carried over as
 * they stand, and a load that ended Ok becomes a read error when reading failed later on.
 */
#include "climate/ClimateCheck.h"

#include "climate/ClimateYear.h"

namespace termalis {
ClimateCheck CheckClimateYear(const ClimateYear& year) {
  ClimateCheck check;
  check.status = year.status;
  check.message = year.message;
  check.kind = year.kind;
  check.location = year.location;
  check.archiveMember = year.archiveMember;
  check.archiveStations = year.archiveStations;
  check.stationYear = year.stationYear;
  check.stationYears = year.stationYears;
  check.health = year.health;
  check.stationPressurePa = year.meanStationPressurePa();
  // A failure past the hours, reading the rest, fails the check too.
  if (check.status == LoadStatus::Ok && year.readFailed) {
    // An earlier failure keeps its own status and message.
    check.status = LoadStatus::ReadError;
    check.message = ReadErrorMessage(year.name, year.failureReason);
  }
  return check;
}

}  // namespace termalis
