#pragma once

#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"
#include "climate/ClimateRecordSource.h"
#include "climate/RecordText.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace termalis {

// An EPW begins with this header line, whatever the file's extension.
inline constexpr std::string_view EpwHeaderStart = "LOCATION,";
// Header lines before the first hourly row.
inline constexpr int EpwHeaderLines = 8;
// Fields of an hourly row.
inline constexpr int EpwRowFields = 35;

// Lines 6 to 8 of an EPW's header as texts to show (after their keyword and
// its separator, quotes around them dropped, at most 1000 bytes each): where
// the producer says what the data are, which years the months came from and
// which days the rows cover. Empty when the header lacks the line.
struct EpwComments {
  std::string comments1, comments2, dataPeriods;
};

// The hours of an EPW in calendar order, each as the fixed-column year would
// hold it: the dry bulb, and the wet bulb at the hour's station pressure from
// the dew point (or from the relative humidity when the dew point is
// missing), both rounded to tenths. Rows of 29 February are dropped. An hour
// without a usable row (missing, cut short, marked missing, repeated out of
// order) is not present, and with a health record its cause is noted.
// A file whose first line is "LOCATION;" was saved by a spreadsheet: its
// fields are read at ";" with decimal commas, and the health says so.
class EpwRecords final : public ClimateFileRecords {
public:
  // Reads the eight header lines.
  explicit EpwRecords(ClimateFile& file, ClimateHealth* health = nullptr);
  const EpwLocation& location() const { return location_; }
  const EpwComments& comments() const { return comments_; }

  ClimateRecord readRecord() override;
  void skipRecords(long long n) override;
  void readRest() override;

private:
  struct Row {
    int hour = 0;  // hour of the year, 0 to 8759
    long long line = 0;
    ClimateRecord record;
  };
  // What a row's fields read as: the number of fields, and the numbers of
  // the ones an hour is made of (nothing where a field is not a number).
  struct RowFields {
    int count = 0;
    std::optional<int> year, month, day, hour;
    std::optional<double> dryBulb, dewPoint, relativeHumidity, stationPressure;
    std::optional<double> globalHorizontal, windDirection, windSpeed;
  };
  RowFields fieldsOf(std::string_view text) const;
  void readHeader();
  // The next row that holds an hour of the year not before `hour`; false at
  // the end of the rows.
  bool readRow(int hour, Row& row);
  // Reads one line into kept_; false when there is none left.
  bool readLine();
  ClimateRecord recordOf(const RowFields& fields, long long line);

  EpwLocation location_;
  EpwComments comments_;
  std::optional<double> number(std::string_view field) const;

  double standardPressurePa_ = 101325.0;
  char separator_ = ',';
  int nextHour_ = 0;
  bool pending_ = false;  // row_ holds a row read ahead, for a later hour
  Row row_;
  int keptCount_ = 0;
  std::array<char, KeptLineBytes> kept_{};
};

}  // namespace termalis
