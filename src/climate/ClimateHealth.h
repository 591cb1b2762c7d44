#pragma once

#include <array>
#include <string>
#include <vector>

#include "climate/Calendar.h"

namespace termalis {

// The kinds of climate file the program reads: the fixed-column year, the
// EnergyPlus weather file (also inside a .zip, as TMYx archives come), and
// the hourly file of an INMET automatic station; told apart by their first
// bytes.
enum class ClimateFileKind { FixedColumn, Epw, Station };

// True for the kinds whose rows are dated and name their place (EPW and
// station file): an hour without a usable row gives no point, where a
// fixed-column line is read whatever it holds.
constexpr bool IsDatedKind(ClimateFileKind kind) { return kind != ClimateFileKind::FixedColumn; }
// How the program names the kind to the user: "colunas fixas", "EPW",
// "estação automática do INMET".
const char* KindName(ClimateFileKind kind);
// The kind in the tool's JSON and CSV: "fixed", "epw", "station".
const char* KindKey(ClimateFileKind kind);
// The kinds the program tries on a file, for a file that is none of them.
inline constexpr const char* KnownKindsText =
    "ano em colunas fixas (*.TRY), EPW, EPW num arquivo .zip (TMYx) e arquivo horário de estação "
    "automática do INMET (*.CSV: o do ano, a tabela do portal, o do BDMEP, também no .zip do ano com "
    "todas as estações)";

// What can be wrong with a line of a climate file. The first five apply to
// both kinds; the rest only to EPW rows.
enum class ClimateProblem {
  ShortLine,             // fixed: under 11 characters; EPW: under 35 fields
  NotANumber,            // a field that is not a number in full
  WetAboveDry,           // fixed: wet bulb above dry bulb; EPW: dew point above dry bulb
  BeyondYear,            // after line 8760, or after the 8760 hours of an EPW
  MissingHour,           // an hour of the year the file does not hold
  MissingValue,          // EPW: 99.9 / 999 marker or a value outside its range
  HumidityFromRelative,  // EPW: dew point missing, relative humidity used instead
  PressureReplaced,      // EPW: station pressure missing, standard pressure used
  OutOfOrder,            // EPW: an hour given again or out of calendar order
  BadTimestamp,          // EPW: month, day or hour that is not a time of the year
  BadHeader,             // EPW: a header line not as the format has it
  ExtraFields,           // EPW: over 35 fields, as a decimal comma ("25,5") makes
  OutOfRange,            // fixed: a temperature no climate has (beyond -70 to 70 °C)
};
inline constexpr int ClimateProblemCount = 13;

// The temperatures a climate file may hold [°C]; beyond them a value is a
// damaged field, whatever the file's kind.
inline constexpr double LowestClimateTemperature = -70.0;
inline constexpr double HighestClimateTemperature = 70.0;

// Where a station file's time zone came from: its metadata (state or
// longitude), the state in its INMET file name ("INMET_N_RO_A925_..."), or
// neither, and then Brasília's time (UTC-3) is assumed.
enum class StationZoneSource { Metadata, FileName, Assumed };

// Consecutive lines with the same problem. For MissingHour the numbers are
// hours of the year (1 to 8760), which for a fixed-column file are its line
// numbers; for every other problem they are line numbers of the file, but
// in a station file (whose rows are in UTC and whose hours are placed in
// local time) where they are hours of the year too, except for the
// problems of a line as such (ProblemOfHours).
struct ClimateProblemRange {
  ClimateProblem problem = ClimateProblem::ShortLine;
  long long first = 0;
  long long last = 0;
};

// At most this many ranges are kept; the counts stay exact beyond them.
inline constexpr int MaxProblemRanges = 100;

// What a reading of a whole climate file found. Its size does not depend on
// the file: the ranges are capped, the counts are numbers.
struct ClimateHealth {
  long long lines = 0;                                 // lines in the file (header included)
  std::array<long long, ClimateProblemCount> count{};  // lines (or hours) per problem
  std::vector<ClimateProblemRange> ranges;             // in order of their first line
  long long rangesLeftOut = 0;                         // ranges beyond MaxProblemRanges
  long long hoursWithoutPoint = 0;                     // EPW hours the plot modes leave out
  long long leapDayRowsDropped = 0;                    // EPW rows of 29 February, not a problem
  long long usableHours = 0;                           // hours of the year the file gives with values
  long long semicolonRows = 0;                         // EPW rows cut short that hold ";" instead
  // Saved by a spreadsheet: an EPW with ";" between its fields and decimal
  // commas, or a station file with its dates rewritten; read all the same.
  bool spreadsheetSaved = false;
  bool decimalComma = false;  // an EPW saved so: its decimals written with commas
  // A station file in UTC: hours of the local evening of 31 December taken
  // from the evening of the year before, which the file holds at its start,
  // for the evening it lacks at its end; that year.
  long long eveningFromYearBefore = 0;
  int yearBefore = 0;
  // A station file: its dated rows, and the columns an hour needs that its
  // header lacks ("a coluna de bulbo seco"; empty when it has them or has
  // no header).
  long long stationRows = 0;
  std::string stationHeaderLacks;
  StationZoneSource stationZone = StationZoneSource::Metadata;
  // Rows of 1 January in UTC counted as the evening of 31 December of the
  // year before, which they close in local time; that year.
  long long rowsClosingYear = 0;
  int closedYear = 0;
  // Station rows refused for a year of two digits before any written in full.
  long long twoDigitYearRows = 0;
  bool stoppedEarly = false;                           // reading ended before the end of the file
  std::string stopReason;                              // Portuguese, when stoppedEarly

  long long operator[](ClimateProblem p) const { return count[static_cast<int>(p)]; }
  // True when nothing at all was found wrong.
  bool clean() const;
  // Counts one line (or hour) with the problem, merging it into the range
  // that ends just before it.
  void note(ClimateProblem problem, long long line);
  // Counts lines first to last, all with the problem, as one range.
  void noteRange(ClimateProblem problem, long long first, long long last);

private:
  // Per problem: the range that ends at its last line (-1: none kept) and that line.
  std::array<int, ClimateProblemCount> lastRange_ = [] {
    std::array<int, ClimateProblemCount> none{};
    none.fill(-1);
    return none;
  }();
  std::array<long long, ClimateProblemCount> lastLine_ = [] {
    std::array<long long, ClimateProblemCount> none{};
    none.fill(-2);
    return none;
  }();
};

// Portuguese texts of a problem: `summary` for a count ("linhas com menos de
// 11 caracteres"), `cause` after one line number or a range of them.
struct ClimateProblemText {
  std::string summary;
  std::string causeOne;
  std::string causeMany;
};
const ClimateProblemText& TextOf(ClimateProblem problem, ClimateFileKind kind);

// True when the ranges of the problem count hours of the year, not lines.
bool ProblemOfHours(ClimateProblem problem, ClimateFileKind kind);

// "25/03, hora 5" of an hour of the 365-day year (1 to 8760); "?" beyond it.
std::string HourOfYearText(long long hour);

// "linha 9", "linhas 101 a 8760", or for missing EPW hours "01/01, hora 9",
// "01/01, hora 9 a 01/01, hora 12".
std::string RangeText(const ClimateProblemRange& range, ClimateFileKind kind);

// One Portuguese line per problem found, with its count and where it first
// occurs ("linhas com menos de 11 caracteres: 2 (a primeira, linha 9)"),
// then the reason reading stopped, if it did. Empty for a clean file.
std::vector<std::string> SummariseClimateHealth(const ClimateHealth& health, ClimateFileKind kind);

}  // namespace termalis
