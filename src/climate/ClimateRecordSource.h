#pragma once

#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"

namespace termalis {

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

// The lines of a fixed-column file, each read by the fixed-column rule. With
// a health record, every line read is also examined for the health report.
class FixedColumnRecords : public ClimateRecordSource {
public:
  explicit FixedColumnRecords(ClimateFile& file, ClimateHealth* health = nullptr);
  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  bool failed() const override { return file_.failed(); }
  // Reads the lines the plot mode left, up to MaxClimateFileLines, so that
  // the health covers the whole file; then the missing and extra lines.
  void readRest();
  // Closes the health report on the lines read so far.
  void finish();

private:
  ClimateFile& file_;
  ClimateHealth* health_;
};

// The record of a line's first characters, by the fixed-column rule; with a
// health record, also what is wrong with the line, as line number `line`.
ClimateRecord FixedColumnRecordOf(const char* kept, int count, long long line, ClimateHealth* health);

}  // namespace termalis
