#pragma once

#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"

#include <string_view>
#include <vector>

namespace termalis {

// One hour of a climate year: dry-bulb and wet-bulb temperatures [°C].
// present is false for an hour the file does not give usably (an EPW row
// that is missing, cut short or marked missing); the plot modes leave such
// an hour out instead of plotting it at 0 °C. A fixed-column line is always
// present, damaged or not: its rule reads what is not a number as 0.
struct ClimateRecord {
  double dryBulb = 0, wetBulb = 0;
  bool present = true;
  double stationPressurePa = 0;  // the row's station pressure; 0 where the file gives none
};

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

// The lines of a fixed-column file, each read by the fixed-column rule. With
// a health record, every line read is also examined for the health report.
class FixedColumnRecords : public ClimateRecordSource {
public:
  // keptBytes: how much of each line lastText keeps (the rule reads 11).
  explicit FixedColumnRecords(ClimateFile& file, ClimateHealth* health = nullptr, int keptBytes = 11);
  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  bool failed() const override { return file_.failed(); }
  // Reads the lines the plot mode left, up to MaxClimateFileLines, so that
  // the health covers the whole file; then the missing and extra lines.
  void readRest();
  // Closes the health report on the lines read so far.
  void finish();
  // The line the last readRecord read and its first keptBytes characters;
  // 0 (and empty) when it read none, past the end of the file.
  long long lastLine() const { return lastLine_; }
  std::string_view lastText() const { return {kept_.data(), static_cast<std::size_t>(keptCount_)}; }

private:
  ClimateFile& file_;
  ClimateHealth* health_;
  int keptBytes_;
  long long lastLine_ = 0;
  int keptCount_ = 0;
  std::vector<char> kept_;
};

// The record of a line's first characters, by the fixed-column rule; with a
// health record, also what is wrong with the line, as line number `line`.
ClimateRecord FixedColumnRecordOf(const char* kept, int count, long long line, ClimateHealth* health);

// Reads the next line by the fixed-column rule: characters 1-5 skipped, 6-8
// the dry bulb and 9-11 the wet bulb in tenths of a degree, the rest
// ignored. A field that is not a number in full reads as 0.
ClimateRecord ReadClimateRecord(ClimateFile& file);

}  // namespace termalis
