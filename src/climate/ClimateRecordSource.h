#pragma once

#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace termalis {

// One hour of a climate year: dry-bulb and wet-bulb temperatures [°C].
// present is false for an hour the file does not give usably (an EPW row
// that is missing, cut short or marked missing); the plot modes leave such
// an hour out instead of plotting it at 0 °C. A fixed-column line is always
// present, damaged or not: its rule reads what is not a number as 0.
// What a dated file's row says of its hour besides the air the chart plots:
// each value as the file gives it, NaN where the file has no such column or
// marks the value missing (a fixed-column line has none of them).
struct HourObservations {
  static constexpr double None = std::numeric_limits<double>::quiet_NaN();
  double dewPoint = None;                // [°C]
  double relativeHumidity = None;        // [%]
  double globalHorizontalWhM2 = None;    // global horizontal radiation of the hour [Wh/m²]
  double windDirectionDegrees = None;    // where the wind comes from, clockwise from north [°]
  double windSpeedMS = None;             // [m/s]
  int year = 0;                          // the calendar year the row was recorded in; 0 where not said
};

struct ClimateRecord {
  double dryBulb = 0, wetBulb = 0;
  bool present = true;
  double stationPressurePa = 0;  // the row's station pressure; 0 where the file gives none
  // The row's HourObservations, member by member: a record is often written
  // as a brace list of its first values, which a member struct would spoil.
  double dewPoint = HourObservations::None, relativeHumidity = HourObservations::None;
  double globalHorizontalWhM2 = HourObservations::None;
  double windDirectionDegrees = HourObservations::None, windSpeedMS = HourObservations::None;
  int year = 0;

  HourObservations observations() const {
    return {dewPoint, relativeHumidity, globalHorizontalWhM2, windDirectionDegrees, windSpeedMS, year};
  }
  void setObservations(const HourObservations& o) {
    dewPoint = o.dewPoint;
    relativeHumidity = o.relativeHumidity;
    globalHorizontalWhM2 = o.globalHorizontalWhM2;
    windDirectionDegrees = o.windDirectionDegrees;
    windSpeedMS = o.windSpeedMS;
    year = o.year;
  }
};

// An hour the file does not give.
inline constexpr ClimateRecord AbsentRecord{0.0, 0.0, false};

// The hours of a climate year in calendar order, read forward once, as the
// plot modes consume them. Hour n of the year is line n of a fixed-column
// file; an EPW gives it from the row of that month, day and hour.
class ClimateRecordSource {
public:
  virtual ~ClimateRecordSource() = default;
  // The next hour of the year.
  virtual ClimateRecord readRecord() = 0;
  // Reads and discards n hours (nothing when n is below 1).
  virtual void skipRecords(long long n) = 0;
  // True once a read has failed; nothing more is read from then on.
  virtual bool failed() const = 0;
};

// Reading stops after this many lines: a climate file has 8760 (8768 for an
// EPW, 8792 for a leap year), and a stream that never ends, a device of
// random bytes say, must not be read forever; a tenth of a second of reading.
inline constexpr long long MaxClimateFileLines = 100'000;

// Reads the next line for a record source, as ClimateFile::readLine, keeping
// at most `size` of its first characters (their number in `count`); false
// when no line was read: at the end, once a read has failed, and past
// MaxClimateFileLines. Reaching that limit, it reads one line more to learn
// whether the file goes on, and if so notes in the health that the rest was
// not read.
bool ReadRecordLine(ClimateFile& file, char* kept, int size, int& count, ClimateHealth* health);

// The hours of a climate file, read through a ClimateFile, with a health
// record or none: besides each hour, the line it came from; and once the
// plot mode is done, the rest of the file, so that the health covers it all.
// A fixed-column, an EPW and a station file each have theirs.
class ClimateFileRecords : public ClimateRecordSource {
public:
  bool failed() const final { return file_.failed(); }
  // Reads what the plot mode left, up to MaxClimateFileLines lines, and
  // closes the health report.
  virtual void readRest() = 0;
  // The line the last readRecord took its hour from and its first kept
  // characters; 0 (and empty) when no line gave that hour.
  long long lastLine() const { return lastLine_; }
  std::string_view lastText() const { return lastText_; }

protected:
  ClimateFileRecords(ClimateFile& file, ClimateHealth* health) : file_(file), health_(health) {}
  // Notes a problem in the health record, when there is one.
  void note(ClimateProblem problem, long long at);
  // Notes that a failed read stopped the reading, unless something had
  // stopped it before.
  void noteFailure();

  ClimateFile& file_;
  ClimateHealth* health_;
  long long lastLine_ = 0;
  std::string_view lastText_;
};

// The lines of a fixed-column file, each read by the fixed-column rule. With
// a health record, every line read is also examined for the health report;
// without one, readRest reads nothing. The missing and extra lines are noted
// at the end.
class FixedColumnRecords final : public ClimateFileRecords {
public:
  // keptBytes: how much of each line lastText keeps (the rule reads 11).
  explicit FixedColumnRecords(ClimateFile& file, ClimateHealth* health = nullptr, int keptBytes = 11);
  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  void readRest() override;

private:
  void finish();

  int keptBytes_;
  int keptCount_ = 0;
  std::vector<char> kept_;
};

// The record of a line's first characters, by the fixed-column rule; with a
// health record, also what is wrong with the line, as line number `line`.
ClimateRecord FixedColumnRecordOf(const char* kept, int count, long long line, ClimateHealth* health);

// The record of an hour of a dated file (EPW or station) as a fixed-column
// year would hold it: the dry bulb t [°C], and the wet bulb at pressure p
// [Pa] from the dew point [°C], or without one from the vapour pressure pw
// [Pa], both in tenths, the wet bulb never above the dry bulb; stationPa is
// the record's station pressure. Nothing when the wet bulb cannot be found.
std::optional<ClimateRecord> RecordInTenths(double t, std::optional<double> dewPoint, double pw, double p,
                                            double stationPa);

// Reads the next line by the fixed-column rule: characters 1-5 skipped, 6-8
// the dry bulb and 9-11 the wet bulb in tenths of a degree, the rest
// ignored. A field that is not a number in full reads as 0.
ClimateRecord ReadClimateRecord(ClimateFile& file);

}  // namespace termalis
