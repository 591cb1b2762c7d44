#pragma once

#include <string>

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

enum class WriteStatus { Ok, Failed };

struct WriteResult {
  WriteStatus status = WriteStatus::Ok;
  std::string message;  // for Failed: names the file and the system's reason
};

// Creates the results file (replacing one of that name) with the header and
// the record. An existing file is replaced only once the new one is complete.
WriteResult CreateResultsFile(const std::string& path, const std::string& recordBytes);

// Appends the record to an existing results file; on failure the file keeps
// the bytes it held.
WriteResult AppendResultsRecord(const std::string& path, const std::string& recordBytes);

}  // namespace termalis
