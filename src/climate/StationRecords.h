#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"
#include "climate/ClimateRecordSource.h"
#include "climate/RecordText.h"

namespace termalis {

// True when the first line of a file is that of an INMET automatic
// station's hourly file: one of its metadata lines ("REGIÃO:;SE",
// "UF:;SP", "ESTAÇÃO:;...", "CODIGO (WMO):;A701") or its header
// ("Data;Hora UTC;..." or "DATA (YYYY-MM-DD);HORA (UTC);..."), in Latin-1
// or UTF-8, after a byte-order mark.
bool IsStationFileStart(std::string_view firstBytes);

// True for the two letters of a Brazilian state ("SP", "df"), accents and
// blanks aside.
bool IsBrazilianState(std::string_view state);

// The state, station code and name an INMET file name gives
// ("INMET_N_RO_A925_PORTO VELHO_01-01-2021_A_31-12-2021.CSV", in any
// folder): all empty for any other name.
struct StationFileName {
  std::string state, code, name;
};
StationFileName StationFileNameOf(std::string_view path);

// The hours [h] to add to UTC for the local standard time of a Brazilian
// station, by its state (AC -5; AM -4, -5 west of 67.5° W; RO, RR, MT, MS
// -4; the rest -3) and its longitude (islands east of 34° W: -2); a station
// of no known state takes the longitude's zone, between -5 and -2. Brazil
// keeps no daylight saving time since 2019.
int StationUtcOffsetHours(std::string_view state, double longitude);

// Where the zone came from, for check: "UTC-4, do estado e da longitude
// nos metadados", "UTC-4, do estado no nome do arquivo", "UTC-3, suposto ...".
std::string StationZoneText(double timeZone, StationZoneSource source);

// The hours of one calendar year of an INMET automatic station's hourly
// file, as the fixed-column year would hold them: its rows, in UTC, are
// read whole (up to MaxClimateFileLines lines), placed in the station's
// local standard time (EPW hour 14 is the row of 14:00 local time), and
// each gives the dry bulb and the wet bulb at the station's pressure from
// the dew point (or from the relative humidity), in tenths, as an EPW does.
// The columns are found by the header's names, in either layout; -9999 or
// an empty field is a missing value, and such an hour is not present, never
// 0 °C. 29 February is dropped. The local evening of 31 December that a
// file of one year in UTC lacks is taken from the evening of the year
// before, which it holds at its start. With a health record, every gap is
// noted by its hour of the year.
class StationRecords final : public ClimateFileRecords {
public:
  // year: the calendar year to read; 0 for the file's only one. fileName:
  // the file's name, whose state gives the time zone, code and name a file
  // without metadata lacks.
  // yearArgument: how the face that asks names the year ("--year", "year=").
  StationRecords(ClimateFile& file, ClimateHealth* health, int year, bool keepTexts, std::string_view fileName = {},
                 std::string_view yearArgument = "--year");
  // The station's name, state, WMO code, latitude, longitude and altitude
  // from the metadata, country "BRA", and the UTC offset as time zone.
  const EpwLocation& location() const { return location_; }
  // The years (UTC) of the file's rows, in order.
  const std::vector<int>& years() const { return years_; }
  // The year read; 0 when none was.
  int year() const { return year_; }
  // Portuguese: why the year asked for could not be read (the file holds
  // several and none was asked for, or it does not hold that one); empty
  // when it could.
  const std::string& yearProblem() const { return yearProblem_; }

  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  void readRest() override;

private:
  struct Row;
  struct Columns;
  struct LinesRead;
  void read(int year, bool keepTexts);
  // The metadata into the location, the header's columns and the rows.
  LinesRead readLines(bool keepTexts);
  // A metadata line, "KEY:" and its value, into the location.
  void readMetadata(const std::vector<std::string_view>& fields, long long line);
  // The time zone from the metadata read so far, else from the file's name,
  // else UTC-3, once.
  void settleTimeZone();
  // The row of a line after the header, in local time; nothing, the problem
  // noted, when it has no date and hour. A date written day first sets
  // `rewritten`.
  std::optional<Row> rowOf(const std::vector<std::string_view>& fields, const Columns& columns, long long line,
                           bool& rewritten);
  // The years of the rows, each by its year in UTC but for the rows that
  // close the year before in local time.
  std::vector<int> YearsOf(const std::vector<Row>& rows);
  // The year to read; 0, with yearProblem_ saying why, when none can be.
  int chooseYear(int year);
  void place(int year, std::vector<Row>& rows);
  ClimateRecord recordOf(const Row& row, long long hour);
  // The row's dew point, relative humidity, radiation (in Wh/m²) and wind,
  // each NaN where the file gives none, and its year in local time.
  static HourObservations observationsOf(const Row& row);

  EpwLocation location_;
  StationFileName fileName_;
  bool metadataState_ = false;  // the metadata names a state
  std::string_view yearArgument_;
  int century_ = 0;  // of the first row whose year is written in full
  std::vector<int> years_;
  int year_ = 0;
  std::string yearProblem_;
  std::vector<ClimateRecord> records_;
  std::vector<long long> lines_;
  std::vector<std::string> texts_;
  int nextHour_ = 0;
};

}  // namespace termalis
