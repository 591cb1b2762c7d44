/*
 * Loads a climate file into hourly dry bulbs, together with its kind, location and health.
 * LoadClimateYear opens the file and hands ReadYear to ReadClimateRecords, which supplies the
 * record source; ReadYear fills the hours in order and then reads the rest.
 */
#include "adaptive/ClimateYear.h"

#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"

#include <type_traits>

namespace termalis {
namespace {

template <typename Records>
void ReadYear(Records& records, ClimateFile& file, const std::string& path, ClimateYearLoad& load) {
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const long long linesBefore = file.linesRead();
    const ClimateRecord record = records.readRecord();
    // A line past the end of a short fixed-column file would read as 0 °C;
    // here it is an hour without a value, as an EPW's missing hour is.
    if constexpr (std::is_same_v<Records, FixedColumnRecords>) {
      // No line consumed means the file has ended; the remaining hours keep hasValue false.
      if (file.linesRead() == linesBefore) break;
    }
    // Checked before storing, so a record read during a failure is not kept.
    if (file.failed()) break;
    load.hours.dryBulb[static_cast<std::size_t>(h)] = record.present ? record.dryBulb : 0.0;
    load.hours.hasValue[static_cast<std::size_t>(h)] = record.present;
  }
  if (file.failed()) {
    load.status = LoadStatus::ReadError;
    load.message = ReadErrorMessage(path, file.failureReason());
  }
  records.readRest();
  // Taken after readRest, so it also covers a failure past the last hour, which leaves status
  // unchanged.
  load.readFailed = file.failed();
}

}  // namespace

int HourlyDryBulbs::hoursWithValue() const {
  int n = 0;
  for (const bool v : hasValue) n += v ? 1 : 0;
  return n;
}

ClimateYearLoad LoadClimateYear(const std::string& path) {
  ClimateYearLoad load;
  ClimateFile file;
  if (!file.open(path)) {
    load.status = LoadStatus::CannotOpen;
    load.message = CannotOpenMessage(path, file.openError());
    return load;
  }
  // A returned refusal replaces any status and message ReadYear had set.
  if (auto refusal = ReadClimateRecords(file, load.health, load.kind, load.location,
                                        [&](auto& records) { ReadYear(records, file, path, load); })) {
    load.status = LoadStatus::ReadError;
    load.message = ReadErrorMessage(path, *refusal);
  }
  file.close();
  return load;
}

}  // namespace termalis
