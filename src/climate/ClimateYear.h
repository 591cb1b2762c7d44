#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "climate/Calendar.h"
#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"
#include "climate/ClimateRecordSource.h"
#include "climate/EpwRecords.h"

namespace termalis {

enum class LoadStatus { Ok, CannotOpen, ReadError };

// One hour of the year as the file's record source gave it. A fixed-column
// line is present whatever it holds (its rule reads what is not a number as
// 0); an EPW hour without a usable row is not. An hour the file does not
// reach has no line: past the end of a short fixed-column file (which its
// rule reads as 0 °C, and which is never plotted), an EPW hour without a
// row, or after a failed read.
struct ClimateHour {
  double dryBulb = 0, wetBulb = 0;
  bool present = false;
  long long line = 0;  // the line that gave the hour; 0 when none
  double stationPressurePa = 0;  // the file's station pressure of the hour; 0 where it gives none
  HourObservations observed;     // the row's other columns, kept even when its air is not usable

  bool inFile() const { return line != 0; }
  // The hour has values to analyse: given usably by a line of the file.
  bool hasValue() const { return present && inFile(); }
};

// What a reading keeps beyond the hours, the header and the health.
struct ClimateYearReading {
  // The SHA-256 of the bytes read, for a report that names its file.
  bool digest = false;
  // Each hour's line as the file has it (its first KeptLineBytes characters),
  // for an explanation that quotes it.
  bool keepLineTexts = false;
  // The calendar year to read from a station file that holds several; 0
  // for its only one. The typical years of the other kinds have none.
  int year = 0;
  // How the face that asks names the year, in the refusal of a file of
  // several years: the tool's option, the module's argument.
  std::string_view yearArgument = "--year";
  // The station to read from a .zip of INMET station files: its code (A701),
  // its member's name or a part of its name no other has; and how the face
  // names the choice.
  std::string station{};
  std::string_view stationArgument = "--station";
};

// A climate file read once, in one bounded pass (at most MaxClimateFileLines
// lines of at most MaxClimateLineBytes): every hour of the year by its hour
// of the year (0 is 1 January, 0:00 to 1:00), the header, the health of the
// whole file. Every analysis takes this, never the path.
struct ClimateYear {
  std::string name;  // as the user named it: the path, or "-" for standard input
  LoadStatus status = LoadStatus::Ok;
  std::string message;  // Portuguese, naming the file, when not Ok
  bool refused = false;  // the bytes were refused (a text in UTF-16) before any was read
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;  // the LOCATION line of an EPW, the metadata of a station file
  EpwComments comments;  // an EPW's COMMENTS and DATA PERIODS lines
  std::string archiveMember;  // the EPW read from inside a .zip; empty for a file read as it is
  std::vector<std::string> archiveStations;  // the station files of a .zip of them, whichever was read
  std::vector<std::string> archiveMembers;   // the EPWs of a .zip refused for holding several
  int stationYear = 0;        // the calendar year read from a station file
  std::vector<int> stationYears;  // the years a station file's rows are in
  ClimateHealth health;  // of every line read; hoursWithoutPoint: of all 8760 hours
  std::vector<ClimateHour> hours = std::vector<ClimateHour>(HoursPerClimateYear);
  // Hours the record source gave before a read failed (HoursPerClimateYear
  // when none failed while the hours were read): the hours from this one on
  // are not the file's.
  int hoursBeforeFailure = INT_MAX;
  bool readFailed = false;     // a read failed, while the hours were read or after them
  std::string failureReason;   // Portuguese, when readFailed
  // Of ClimateYearReading::digest: the 64 hexadecimal digits of the bytes
  // read, how many, and whether they are the whole file.
  std::string sha256;
  long long bytesRead = 0;
  bool wholeFileRead = false;
  std::vector<std::string> lineTexts;  // of keepLineTexts, by hour; empty otherwise

  const ClimateHour& hour(int hourOfYear) const { return hours[static_cast<std::size_t>(hourOfYear)]; }
  // Hours the file gives with values (present and in the file).
  int hoursWithValue() const;
  // The mean of the station pressures the file gives [Pa]; 0 when it gives
  // none (a fixed-column year, or an EPW whose pressures are all missing).
  double meanStationPressurePa() const;
};

// Reads the climate at the path. A path that cannot be opened gives
// CannotOpen with the program's message; a text in UTF-16 is refused before
// anything is read; a read that fails keeps what was read before it. A ZIP
// archive is read as the one EPW it holds (bounded: MaxClimateArchiveBytes,
// MaxArchiveMemberBytes), a station file as the year of `reading`.
ClimateYear ReadClimateYear(const std::string& path, ClimateYearReading reading = {});
// The climate member of an archive already read whole (a .zip of station
// files read once for each of its stations), called `name` in the messages.
ClimateYear ReadClimateArchiveYear(std::string_view archive, const std::string& name, ClimateYearReading reading = {});
// The same from a file already open (standard input), called `name` in the
// messages.
ClimateYear ReadClimateYear(ClimateFile& file, const std::string& name, ClimateYearReading reading = {});

// The hours of a year read forward once, as the plot modes consume them, as
// the file's own record source gave them, a failed read included, but for
// the hours the file does not reach, which are never present. With a health
// record, the hours of an EPW it gives or skips without a value are counted
// as hoursWithoutPoint.
class ClimateYearRecords : public ClimateRecordSource {
public:
  explicit ClimateYearRecords(const ClimateYear& year, ClimateHealth* health = nullptr);
  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  bool failed() const override { return next_ >= year_.hoursBeforeFailure; }

private:
  const ClimateYear& year_;
  ClimateHealth* health_;
  int next_ = 0;
};

// The fixed-column line of an hour of the year ("linha 1" is hour 1, which
// ends at 1:00, of 1 January), 1 to 8760.
inline long long FixedColumnLineOfHour(int hourOfYear) { return hourOfYear + 1LL; }

}  // namespace termalis
