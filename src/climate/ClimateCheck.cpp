#include "climate/ClimateCheck.h"

#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"

namespace termalis {

ClimateCheck CheckClimateFile(const std::string& path) {
  ClimateCheck check;
  ClimateFile file;
  if (!file.open(path)) {
    check.status = LoadStatus::CannotOpen;
    check.message = CannotOpenMessage(path, file.openError());
    return check;
  }
  return CheckClimateFile(file, path);
}

ClimateCheck CheckClimateFile(ClimateFile& file, const std::string& path) {
  ClimateCheck check;
  if (auto refusal = ReadClimateRecords(file, check.health, check.kind, check.location,
                                        [](auto& hours) { hours.readRest(); })) {
    check.status = LoadStatus::ReadError;
    check.message = ReadErrorMessage(path, *refusal);
    return check;
  }
  if (file.failed()) {
    check.status = LoadStatus::ReadError;
    check.message = ReadErrorMessage(path, file.failureReason());
  }
  return check;
}

}  // namespace termalis
