/*
 * Turns a climate file, plain text or a .zip, into a ClimateYear, and replays a finished year hour
 * by hour. An archive is unpacked in memory and its member then goes down the same text path as a
 * plain file: encoding check, kind from the first line, the record source of that kind, ReadHours.
 * Failures are not thrown but left in the year as status, message and hoursBeforeFailure, and that
 * last field is what makes ClimateYearRecords report failure at the same hour as the original
 * reading.
 */
#include "climate/ClimateYear.h"

#include <cstdio>
#include <memory>

#include "climate/ClimateArchive.h"
#include "climate/StationRecords.h"

namespace termalis {
namespace {

// The kind of a file just opened, told by its first line, which stays unread:
// "LOCATION," after a byte-order mark and blanks; "LOCATION;" too, an EPW
// saved by a spreadsheet, its cells in quotes or not; a station file's
// metadata or header.
ClimateFileKind KindOf(ClimateFile& file) {
  std::string_view start = file.firstBytes();
  // The station test gets the untouched first bytes; the byte-order mark and blanks are stripped
  // for the LOCATION test alone.
  if (IsStationFileStart(start)) return ClimateFileKind::Station;
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  while (!start.empty() && (start.front() == ' ' || start.front() == '\t')) start.remove_prefix(1);
  // A spreadsheet that quotes its cells: "LOCATION";...
  const bool quoted = start.starts_with('"');
  if (quoted) start.remove_prefix(1);
  // The keyword is the header start without its final separator, so that a comma and a semicolon
  // can both be accepted below.
  const std::string_view keyword = EpwHeaderStart.substr(0, EpwHeaderStart.size() - 1);
  // Equal length is refused too: the character after the keyword must exist to be tested as the
  // separator.
  if (start.size() <= keyword.size()) return ClimateFileKind::FixedColumn;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const char c = start[i] >= 'a' && start[i] <= 'z' ? static_cast<char>(start[i] - 'a' + 'A') : start[i];
    if (c != keyword[i]) return ClimateFileKind::FixedColumn;
  }
  // With the opening quote gone, "LOCATION"; has its closing quote at index 8 and its separator at
  // index 9, so at least ten characters are needed before either is indexed.
  if (quoted && (start.size() <= keyword.size() + 1 || start[keyword.size()] != '"')) {
    return ClimateFileKind::FixedColumn;
  }
  const char separator = start[keyword.size() + (quoted ? 1 : 0)];
  return separator == ',' || separator == ';' ? ClimateFileKind::Epw : ClimateFileKind::FixedColumn;
}

// The 8760 hours through the record source, each kept as it gave it, then
// the rest of the file (up to the line limit) for its health.
void ReadHours(ClimateFileRecords& records, ClimateFile& file, ClimateYear& year, bool keepTexts) {
  if (keepTexts) year.lineTexts.resize(HoursPerClimateYear);
  if (file.failed()) year.hoursBeforeFailure = 0;
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const ClimateRecord record = records.readRecord();
    ClimateHour& hour = year.hours[static_cast<std::size_t>(h)];
    hour.dryBulb = record.dryBulb;
    hour.wetBulb = record.wetBulb;
    hour.present = record.present;
    hour.stationPressurePa = record.stationPressurePa;
    hour.observed = record.observations();
    if (file.failed()) {
      if (year.hoursBeforeFailure > h) year.hoursBeforeFailure = h + 1;
      continue;
    }
    hour.line = records.lastLine();
    // The text is copied because lastText is a view that the next readRecord replaces.
    if (keepTexts && hour.inFile()) year.lineTexts[static_cast<std::size_t>(h)] = records.lastText();
  }
  // Tested before readRest, so a failure in the lines after the year's hours leaves the status Ok
  // and shows only in readFailed.
  if (file.failed()) {
    year.status = LoadStatus::ReadError;
    year.message = ReadErrorMessage(year.name, file.failureReason());
  }
  records.readRest();
  year.readFailed = file.failed();
  year.failureReason = file.failureReason();
}

}  // namespace

// Hours without a value or a positive pressure are left out of both sum and count: 101000, 0 and
// 100000 Pa give 100500.
double ClimateYear::meanStationPressurePa() const {
  double sum = 0;
  int count = 0;
  for (const ClimateHour& h : hours) {
    if (!h.hasValue() || h.stationPressurePa <= 0) continue;
    sum += h.stationPressurePa;
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

int ClimateYear::hoursWithValue() const {
  int n = 0;
  for (const ClimateHour& h : hours) n += h.hasValue() ? 1 : 0;
  return n;
}

ClimateYear ReadClimateYear(const std::string& path, ClimateYearReading reading) {
  ClimateFile file;
  if (!file.open(path)) {
    ClimateYear year;
    year.name = path;
    year.status = LoadStatus::CannotOpen;
    year.message = CannotOpenMessage(path, file.openError());
    year.hoursBeforeFailure = 0;
    return year;
  }
  return ReadClimateYear(file, path, reading);
}

namespace {

// With hoursBeforeFailure at 0, a ClimateYearRecords over this year has failed before its first
// hour. readFailed is left to the caller, since a refusal need not come from a failed read.
void Refuse(ClimateYear& year, const std::string& reason) {
  year.status = LoadStatus::ReadError;
  year.message = ReadErrorMessage(year.name, reason);
  year.refused = true;
  year.hoursBeforeFailure = 0;
}

// The hours of a text file of any kind.
void ReadClimateText(ClimateFile& file, ClimateYear& year, const ClimateYearReading& reading) {
  if (auto refusal = UnreadableEncoding(file)) {
    Refuse(year, *refusal);
    return;
  }
  year.kind = KindOf(file);
  if (year.kind == ClimateFileKind::Station) {
    // Both strings belong to year, so the view stays valid while records is in use.
    const std::string_view fileName = year.archiveMember.empty() ? std::string_view(year.name) : year.archiveMember;
    StationRecords records(file, &year.health, reading.year, reading.keepLineTexts, fileName, reading.yearArgument);
    year.location = records.location();
    year.stationYear = records.year();
    year.stationYears = records.years();
    // Location and years are already stored, so a refused year still tells which years the file
    // holds.
    if (!records.yearProblem().empty()) {
      year.status = LoadStatus::ReadError;
      year.message = "Arquivo " + year.name + ": " + records.yearProblem();
      year.refused = true;
      year.hoursBeforeFailure = 0;
      return;
    }
    ReadHours(records, file, year, reading.keepLineTexts);
  } else if (year.kind == ClimateFileKind::Epw) {
    EpwRecords records(file, &year.health);
    year.location = records.location();
    year.comments = records.comments();
    ReadHours(records, file, year, reading.keepLineTexts);
  } else {
    FixedColumnRecords records(file, &year.health, reading.keepLineTexts ? KeptLineBytes : 11);
    ReadHours(records, file, year, reading.keepLineTexts);
  }
}

void ReadArchiveBytes(std::string_view bytes, ClimateYear& year, const ClimateYearReading& reading);

// The one EPW of an archive read whole from the file, as if it were the file.
void ReadClimateArchive(ClimateFile& file, ClimateYear& year, const ClimateYearReading& reading) {
  year.kind = ClimateFileKind::Epw;
  std::string bytes;
  // A false result means a failed read or too many bytes; failed() tells which.
  if (!file.readAll(bytes, MaxClimateArchiveBytes)) {
    if (file.failed()) {
      year.readFailed = true;
      year.failureReason = file.failureReason();
      Refuse(year, file.failureReason());
    } else {
      Refuse(year, "o arquivo .zip tem mais de " + std::to_string(MaxClimateArchiveBytes >> 20) +
                       " MiB; um de TMYx tem poucos MiB, um ano de estações do INMET cerca de 100");
    }
    return;
  }
  ReadArchiveBytes(bytes, year, reading);
}

}  // namespace

ClimateYear ReadClimateArchiveYear(std::string_view archive, const std::string& name, ClimateYearReading reading) {
  ClimateYear year;
  year.name = name;
  year.kind = ClimateFileKind::Epw;
  ReadArchiveBytes(archive, year, reading);
  return year;
}

namespace {

void ReadArchiveBytes(std::string_view bytes, ClimateYear& year, const ClimateYearReading& reading) {
  ArchiveMember member = ReadArchiveMember(bytes, reading.station, reading.stationArgument);
  // Both lists are moved out before the error is examined, so that a refusal still carries the
  // names to choose from.
  year.archiveStations = std::move(member.stations);
  year.archiveMembers = std::move(member.epwNames);
  if (!year.archiveStations.empty()) year.kind = ClimateFileKind::Station;
  if (!member.error.empty()) {
    Refuse(year, member.error);
    return;
  }
  // Set before the text is read, because ReadClimateText hands this name to the station reader.
  year.archiveMember = member.name;
  if (member.bytes.empty()) {
    Refuse(year, member.name + " no arquivo .zip está vazio");
    return;
  }
  // The stream reads straight from member.bytes without a copy; member is declared before inner
  // and so outlives it.
  std::FILE* stream = fmemopen(member.bytes.data(), member.bytes.size(), "rb");
  if (stream == nullptr) {
    Refuse(year, member.name + " no arquivo .zip não pode ser lido");
    return;
  }
  ClimateFile inner(stream);
  ReadClimateText(inner, year, reading);
}

}  // namespace

ClimateYear ReadClimateYear(ClimateFile& file, const std::string& name, ClimateYearReading reading) {
  ClimateYear year;
  year.name = name;
  // Started before the archive test, the first look at the file's contents here.
  if (reading.digest) file.startDigest();
  if (IsClimateArchive(file)) {
    ReadClimateArchive(file, year, reading);
  } else {
    ReadClimateText(file, year, reading);
  }
  // Taken from the outer file and before it is closed: for a .zip, the digest and byte count are
  // those of the archive, not of its member.
  if (reading.digest) {
    year.wholeFileRead = file.reachedEnd();
    year.bytesRead = file.bytesRead();
    year.sha256 = file.finishDigest();
  }
  file.close();
  return year;
}

// The year is held by reference and must outlive this object.
ClimateYearRecords::ClimateYearRecords(const ClimateYear& year, ClimateHealth* health)
    : year_(year), health_(IsDatedKind(year.kind) ? health : nullptr) {}

ClimateRecord ClimateYearRecords::readRecord() {
  if (next_ >= HoursPerClimateYear) return AbsentRecord;
  const ClimateHour& h = year_.hour(next_++);
  if (health_ != nullptr && !h.present) ++health_->hoursWithoutPoint;
  // An hour past the end of a short fixed-column file is read by the rule as
  // 0 °C; plotted, a truncated year would pass for a cold one.
  return {h.dryBulb, h.wetBulb, h.hasValue()};
}

// Skipped hours go through readRecord so that those without a point are still counted. With
// hoursBeforeFailure at 6, skipping 10 from the start stops after six.
void ClimateYearRecords::skipRecords(long long n) {
  for (long long i = 0; i < n && next_ < HoursPerClimateYear && !failed(); ++i) readRecord();
}

}  // namespace termalis
