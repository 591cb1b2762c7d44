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
  if (auto encoding = UnreadableEncoding(file)) {
    check.status = LoadStatus::ReadError;
    check.message = "Erro ao ler o arquivo " + path + ": " + *encoding;
    return check;
  }
  check.kind = KindOfClimateFile(file);
  if (check.kind == ClimateFileKind::Epw) {
    EpwRecords hours(file, &check.health);
    check.location = hours.location();
    hours.readRest();
  } else {
    FixedColumnRecords hours(file, &check.health);
    hours.readRest();
  }
  if (file.failed()) {
    check.status = LoadStatus::ReadError;
    check.message = "Erro ao ler o arquivo " + path + ": " + file.failureReason();
  }
  return check;
}

}  // namespace termalis
