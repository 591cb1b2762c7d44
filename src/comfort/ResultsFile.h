#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"

namespace termalis {

// The header line of a new results file, in the file's bytes (CR LF ended).
std::string ResultsFileHeader();

struct ResultsRecordInputs {
  bool clothingTyped = false;
  GarmentTicks garments{};
  bool activityTyped = false;
  ActivityChoice activities{};
  ComfortValues values;
  ComfortEvaluation evaluation;
};

// One record of the results file, in Windows-1252 bytes with CR LF line ends.
std::string ResultsRecordText(const ResultsRecordInputs& inputs);

// Refused: the target is no place for results (a FIFO, a socket, a file
// that is not a results file); Failed: the system would not write it.
enum class WriteStatus { Ok, Failed, Refused };

struct WriteResult {
  WriteStatus status = WriteStatus::Ok;
  std::string message;  // otherwise: names the file and the reason
};

// Every save is whole or leaves the file as it was, and saves made at the
// same time by several processes all keep their records: each takes an
// advisory lock (flock) on the file across its size check, its write, its
// flush and any roll-back. Links are followed to the file they name (a
// dangling link's file is created), a FIFO, socket or block device is
// refused before it is opened, and a character device (/dev/null, a
// terminal) or the process's own output is written as it is.

// Called once when a save has waited a second for the lock another process
// holds on the file; the save then waits on until the lock is free. Without
// one, a save waits silently.
using LockWaitNotice = std::function<void()>;

// What a save that waits for the lock tells the user, naming the file.
std::string LockWaitMessage(const std::string& path);

// The first save of a session: creates the results file with the header and
// the record, replacing a file of that name the user chose to replace. The
// replacement is complete before it takes the name, keeps the old file's
// mode, owner and hard links, and never happens to a file the user may not
// write. A file that appears between the choice and the save is appended to.
// The user chose to replace the file as it was when this is called: records
// that other saves append while this one waits for the lock are kept, after
// the new record.
WriteResult CreateResultsFile(const std::string& path, const std::string& recordBytes,
                              const LockWaitNotice& waiting = {});

// Appends the record to an existing results file (an empty file gets the
// header first). A file that does not begin with the header is refused.
WriteResult AppendResultsRecord(const std::string& path, const std::string& recordBytes,
                                const LockWaitNotice& waiting = {});

// Appends the record to the results file, creating it with its header when
// there is none; nothing is ever replaced.
WriteResult SaveResultsRecord(const std::string& path, const std::string& recordBytes,
                              const LockWaitNotice& waiting = {});

// One record of a results file, its values as the file writes them (UTF-8,
// blanks trimmed); a value the record does not hold is empty. Records carry
// no date or time.
struct ResultsFileRecord {
  std::vector<std::string> garments;  // file labels of the ticked garments
  std::string clothingClo;            // the typed clothing value [clo]
  std::string activity;               // the label of the activity chosen
  std::string metabolicRateWm2;       // the typed metabolic rate [W/m2]
  std::string airTemperatureC;
  std::string radiantTemperatureC;
  std::string airVelocityMs;
  std::string vapourPressurePa;
  std::string wetBulbC;
  std::string relativeHumidityPercent;
  std::string pmv, ppd, set, setPpd;
};

// NotResults: the file is there but holds something other than records
// (another file, a record cut short); TooLarge: more than ResultsFileMaxBytes.
enum class ResultsReadStatus { Ok, CannotOpen, ReadError, NotResults, TooLarge };

inline constexpr long long ResultsFileMaxBytes = 16LL * 1024 * 1024;

struct ResultsFileContents {
  ResultsReadStatus status = ResultsReadStatus::Ok;
  std::string message;  // otherwise: names the file and the reason, in Portuguese
  std::vector<ResultsFileRecord> records;
};

// The records of a results file, in the file's order; an empty file and a
// file of only the header hold none. Only a regular file is read (a FIFO is
// refused before it could block), and no more than ResultsFileMaxBytes.
ResultsFileContents ReadResultsFile(const std::string& path);

}  // namespace termalis
