#include "climate/EpwRecords.h"

#include "common/NumberText.h"

#include "climate/EpwPsychrometrics.h"
#include "climate/Calendar.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace termalis {
namespace {

// The values an EPW allows; the 99.9 of a missing temperature lies outside.
bool IsTemperature(double t) { return t > LowestClimateTemperature && t < HighestClimateTemperature; }
bool IsRelativeHumidity(double rh) { return rh >= 0.0 && rh <= 100.0; }
// Station pressures the converter accepts; anything else, 999999 included,
// is replaced by the standard pressure at the header's elevation.
bool IsStationPressure(double p) { return p >= 50000.0 && p <= 110000.0; }

constexpr std::uint64_t Ones = 0x0101010101010101u;
constexpr std::uint64_t Lows = 0x7F7F7F7F7F7F7F7Fu;

// 0x80 in each byte of the word that equals the separator, 0 elsewhere
// (exact: no carry crosses a byte).
std::uint64_t SeparatorMask(std::uint64_t word, std::uint64_t pattern) {
  const std::uint64_t x = word ^ pattern;
  return ~(((x & Lows) + Lows) | x | Lows);
}

// The separators in the text, eight bytes at a time.
std::size_t CountSeparators(std::string_view text, char separator) {
  const std::uint64_t pattern = Ones * static_cast<unsigned char>(separator);
  std::size_t count = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      // One set byte a separator: their count in the top byte, without a
      // library call for a population count.
      count += static_cast<std::size_t>(((SeparatorMask(word, pattern) >> 7) * Ones) >> 56);
    }
  }
  for (; i < text.size(); ++i) count += text[i] == separator ? 1u : 0u;
  return count;
}

// Splits at the separator: the first fields into `first`, and the number
// of fields in the text. The first ones are found eight bytes at a time,
// their separators placed one by one from a word's mask; the rest is only
// counted.
template <std::size_t N>
int SplitFields(std::string_view text, std::array<std::string_view, N>& first, char separator) {
  const std::uint64_t pattern = Ones * static_cast<unsigned char>(separator);
  std::size_t fields = 0;
  std::size_t start = 0;  // of the field being read
  const auto place = [&](std::size_t at) {
    first[fields++] = text.substr(start, at - start);
    start = at + 1;
  };
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= text.size() && fields < first.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      for (std::uint64_t mask = SeparatorMask(word, pattern); mask != 0 && fields < first.size(); mask &= mask - 1) {
        place(i + static_cast<std::size_t>(std::countr_zero(mask)) / 8);
      }
    }
  }
  for (; i < text.size() && fields < first.size(); ++i) {
    if (text[i] == separator) place(i);
  }
  if (fields < first.size()) {
    first[fields] = text.substr(start);
    return static_cast<int>(fields) + 1;
  }
  return static_cast<int>(fields + CountSeparators(text.substr(start), separator)) + 1;
}

// Reads the fields of a row as nearly every EPW writes them, in one pass:
// commas, whole numbers of up to four digits for the date, plain decimals
// ("-3.3", "92473") for the air. Each value is the one the general field
// readers give, to the bit; false, with nothing promised, when any field
// read is written otherwise (blanks, quotes, a sign '+', an exponent, more
// than 15 digits, an empty field), and the general readers take the row.
class PlainRowReader {
public:
  explicit PlainRowReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool skipField() {
    // The year and the minute are a few characters: looked at one by one,
    // they cost less than a call; the long fields go to memchr.
    for (int i = 0; i < 6 && at_ < end_; ++i, ++at_) {
      if (*at_ == ',') {
        ++at_;
        return true;
      }
    }
    const void* comma = std::memchr(at_, ',', static_cast<std::size_t>(end_ - at_));
    if (comma == nullptr) return false;
    at_ = static_cast<const char*>(comma) + 1;
    return true;
  }

  // Passes n fields, their commas found eight bytes at a time (the
  // radiation and wind lie past a dozen short fields).
  bool skipFields(int n) {
    const std::uint64_t pattern = Ones * static_cast<unsigned char>(',');
    while (n > 0) {
      if constexpr (std::endian::native == std::endian::little) {
        if (end_ - at_ >= 8) {
          std::uint64_t word;
          std::memcpy(&word, at_, 8);
          std::uint64_t mask = SeparatorMask(word, pattern);
          const int commas = static_cast<int>(((mask >> 7) * Ones) >> 56);
          if (commas < n) {
            n -= commas;
            at_ += 8;
            continue;
          }
          for (; n > 1; --n) mask &= mask - 1;
          at_ += std::countr_zero(mask) / 8 + 1;
          return true;
        }
      }
      while (at_ < end_ && *at_ != ',') ++at_;
      if (at_ == end_) return false;
      ++at_;
      --n;
    }
    return true;
  }

  bool wholeNumber(std::optional<int>& value) {
    int whole = 0;
    const char* start = at_;
    for (; at_ < end_ && IsDigit(*at_); ++at_) {
      if (at_ - start == 4) return false;  // a fifth digit: no month, day or hour
      whole = whole * 10 + (*at_ - '0');
    }
    if (at_ == start || !endOfField()) return false;
    value = whole;
    return true;
  }

  // ReadPlainDecimal's grammar and division, its digits read as the field
  // is scanned (a row has a dozen of them).
  bool decimal(std::optional<double>& value) {
    const bool negative = at_ < end_ && *at_ == '-';
    if (negative) ++at_;
    std::uint64_t digits = 0;
    const char* start = at_;
    for (; at_ < end_ && IsDigit(*at_); ++at_) digits = digits * 10 + static_cast<unsigned>(*at_ - '0');
    std::size_t count = static_cast<std::size_t>(at_ - start), afterPoint = 0;
    if (at_ < end_ && *at_ == '.') {
      const char* fraction = ++at_;
      for (; at_ < end_ && IsDigit(*at_); ++at_) digits = digits * 10 + static_cast<unsigned>(*at_ - '0');
      afterPoint = static_cast<std::size_t>(at_ - fraction);
      if (afterPoint == 0) return false;
      count += afterPoint;
    }
    if (count == 0 || count > 15 || !endOfField()) return false;
    const double whole = static_cast<double>(digits);
    const double magnitude = afterPoint > 0 ? whole / ExactPowersOfTen[afterPoint] : whole;
    value = negative ? -magnitude : magnitude;
    return true;
  }

  std::string_view rest() const { return {at_, static_cast<std::size_t>(end_ - at_)}; }

private:
  static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  // A field read ends at its comma, which is passed; the tenth field of a
  // row is never its last.
  bool endOfField() {
    if (at_ == end_ || *at_ != ',') return false;
    ++at_;
    return true;
  }

  const char* at_;
  const char* end_;
};

// True when something other than blanks follows the row's 35th field: empty
// fields after it (trailing commas) are harmless, a value there means that
// every field was shifted, as a decimal comma ("25,5") does.
bool HasExtraValues(std::string_view row, char separator) {
  std::size_t at = 0;
  for (int comma = 0; comma < EpwRowFields; ++comma) {
    at = row.find(separator, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  const char ignored[] = {separator, ' ', '\t', '\0'};
  return row.find_first_not_of(ignored, at) != std::string_view::npos;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// A cell without the double quotes a spreadsheet may put around it.
std::string_view Unquoted(std::string_view field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') return field.substr(1, field.size() - 2);
  return field;
}

// The fields of a row read besides the date and the air: the global
// horizontal radiation, the wind's direction and speed.
constexpr std::size_t GlobalHorizontalField = 13, WindDirectionField = 20, WindSpeedField = 21;
constexpr std::size_t RowFieldsRead = WindSpeedField + 1;

// The values an EPW allows for them; its missing marks (9999, 999) lie outside.
bool IsGlobalHorizontal(double wh) { return wh >= 0.0 && wh <= 2000.0; }
bool IsWindDirection(double degrees) { return degrees >= 0.0 && degrees <= 360.0; }
bool IsWindSpeed(double ms) { return ms >= 0.0 && ms <= 40.0; }

double Valid(const std::optional<double>& value, bool (*valid)(double)) {
  return value && valid(*value) ? *value : HourObservations::None;
}

// The keywords lines 2 to 8 of the header begin with, as EnergyPlus and the
// converters write them ("HOLIDAYS/DAYLIGHT SAVING" too, as pvlib's does).
constexpr std::array<std::string_view, EpwHeaderLines - 1> HeaderKeywords = {
    "DESIGN CONDITIONS", "TYPICAL/EXTREME PERIODS", "GROUND TEMPERATURES",
    "HOLIDAYS/DAYLIGHT SAVING", "COMMENTS 1", "COMMENTS 2", "DATA PERIODS",
};

constexpr HeaderRange TimeZoneRange{-12.0, 14.0};

}  // namespace

EpwRecords::EpwRecords(ClimateFile& file, ClimateHealth* health) : ClimateFileRecords(file, health) {
  readHeader();
}

std::optional<double> EpwRecords::number(std::string_view field) const {
  return separator_ == ',' ? ReadDecimalField(field) : ReadCommaDecimalField(field);
}

bool EpwRecords::readLine() { return ReadRecordLine(file_, kept_.data(), KeptLineBytes, keptCount_, health_); }

void EpwRecords::readHeader() {
  for (int n = 1; n <= EpwHeaderLines; ++n) {
    if (!readLine()) {
      // The file ends inside its header: the line that should follow is missing.
      if (!file_.failed()) note(ClimateProblem::BadHeader, file_.linesRead() + 1);
      return;
    }
    std::string_view text(kept_.data(), static_cast<std::size_t>(keptCount_));
    // CR CR LF line ends leave a CR on the line, which would spoil its last field.
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (n > 1) {
      if (!text.empty() && text.front() == '"') text.remove_prefix(1);
      const std::string_view keyword = HeaderKeywords[static_cast<std::size_t>(n - 2)];
      if (!StartsWithIgnoringCase(text, keyword)) {
        note(ClimateProblem::BadHeader, n);
        continue;
      }
      if (n >= 6) {
        std::string_view rest = text.substr(keyword.size());
        if (rest.starts_with('"')) rest.remove_prefix(1);
        if (rest.starts_with(separator_)) rest.remove_prefix(1);
        std::string* kept = n == 6 ? &comments_.comments1 : n == 7 ? &comments_.comments2 : &comments_.dataPeriods;
        *kept = HeaderText(rest, 1000);
      }
      continue;
    }
    text = WithoutByteOrderMark(text);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // A spreadsheet that quotes its cells: "LOCATION";"Sao Paulo";...
    const bool quoted = !text.empty() && text.front() == '"';
    if (quoted) text.remove_prefix(1);
    const std::size_t afterKeyword = EpwHeaderStart.size() - 1 + (quoted ? 1 : 0);  // and its closing quote
    if (text.size() > afterKeyword && text[afterKeyword] == ';') {
      separator_ = ';';
      if (health_ != nullptr) health_->spreadsheetSaved = true;
    }
    std::array<std::string_view, 10> f{};
    const int fields = SplitFields(text, f, separator_);
    // What the spreadsheet wrote for a decimal: the latitude's, say, "-23,63" or "-23.63".
    if (health_ != nullptr && separator_ == ';') {
      for (const std::string_view field : {f[6], f[7], f[9]}) {
        if (field.find(',') != std::string_view::npos) health_->decimalComma = true;
      }
    }
    bool good = StartsWithIgnoringCase(text, EpwHeaderStart.substr(0, EpwHeaderStart.size() - 1)) && fields >= 10;
    location_.city = HeaderText(f[1]);
    location_.state = HeaderText(f[2]);
    location_.country = HeaderText(f[3]);
    location_.source = HeaderText(f[4]);
    location_.wmo = HeaderText(f[5]);
    const auto number = [&](std::string_view field, HeaderRange range) {
      const double value = HeaderNumber(this->number(field), range);
      if (std::isnan(value)) good = false;
      return value;
    };
    location_.latitude = number(f[6], LatitudeRange);
    location_.longitude = number(f[7], LongitudeRange);
    location_.timeZone = number(f[8], TimeZoneRange);
    location_.elevationM = number(f[9], ElevationRangeM);
    if (!good) note(ClimateProblem::BadHeader, 1);
    if (std::isfinite(location_.elevationM)) {
      standardPressurePa_ = StandardPressureAtElevation(location_.elevationM);
    }
  }
}

EpwRecords::RowFields EpwRecords::fieldsOf(std::string_view text) const {
  RowFields row;
  if (separator_ == ',') {
    PlainRowReader reader(text);
    if (reader.wholeNumber(row.year) && reader.wholeNumber(row.month) && reader.wholeNumber(row.day) &&
        reader.wholeNumber(row.hour) && reader.skipField() && reader.skipField() && reader.decimal(row.dryBulb) &&
        reader.decimal(row.dewPoint) && reader.decimal(row.relativeHumidity) && reader.decimal(row.stationPressure) &&
        reader.skipFields(3) && reader.decimal(row.globalHorizontal) && reader.skipFields(6) &&
        reader.decimal(row.windDirection) && reader.decimal(row.windSpeed)) {
      row.count = static_cast<int>(RowFieldsRead) + static_cast<int>(CountSeparators(reader.rest(), ',')) + 1;
      return row;
    }
    row = RowFields();
  }
  std::array<std::string_view, RowFieldsRead> f{};
  row.count = SplitFields(text, f, separator_);
  row.year = ReadIntegerField(Unquoted(f[0]));
  row.month = ReadIntegerField(Unquoted(f[1]));
  row.day = ReadIntegerField(Unquoted(f[2]));
  row.hour = ReadIntegerField(Unquoted(f[3]));
  row.dryBulb = number(f[6]);
  row.dewPoint = number(f[7]);
  row.relativeHumidity = number(f[8]);
  row.stationPressure = number(f[9]);
  // A row too short for these leaves them empty, and is refused for it.
  row.globalHorizontal = number(f[GlobalHorizontalField]);
  row.windDirection = number(f[WindDirectionField]);
  row.windSpeed = number(f[WindSpeedField]);
  return row;
}

ClimateRecord EpwRecords::recordOf(const RowFields& f, long long line) {
  const auto& dryBulb = f.dryBulb;
  if (!dryBulb) {
    note(ClimateProblem::NotANumber, line);
    return AbsentRecord;
  }
  if (!IsTemperature(*dryBulb)) {
    note(ClimateProblem::MissingValue, line);
    return AbsentRecord;
  }
  double vapourPa = 0.0;
  const auto& dewPoint = f.dewPoint;
  const bool byDewPoint = dewPoint && IsTemperature(*dewPoint);
  if (byDewPoint) {
    if (*dewPoint > *dryBulb) note(ClimateProblem::WetAboveDry, line);
  } else {
    const auto& relative = f.relativeHumidity;
    if (!relative || !IsRelativeHumidity(*relative)) {
      note(!dewPoint || !relative ? ClimateProblem::NotANumber : ClimateProblem::MissingValue, line);
      return AbsentRecord;
    }
    vapourPa = *relative / 100.0 * EpwWaterSaturationPressure(*dryBulb);
    note(ClimateProblem::HumidityFromRelative, line);
  }
  double pressurePa = standardPressurePa_;
  double stationPa = 0;
  if (const auto& station = f.stationPressure; station && IsStationPressure(*station)) {
    pressurePa = stationPa = *station;
  } else {
    note(ClimateProblem::PressureReplaced, line);
  }
  const auto record = RecordInTenths(*dryBulb, byDewPoint ? dewPoint : std::nullopt, vapourPa, pressurePa, stationPa);
  if (!record) {
    note(ClimateProblem::MissingValue, line);
    return AbsentRecord;
  }
  return *record;
}

bool EpwRecords::readRow(int hour, Row& row) {
  while (readLine()) {
    const long long line = file_.linesRead();
    const std::string_view text(kept_.data(), static_cast<std::size_t>(keptCount_));
    if (IsBlankText(text)) continue;
    const RowFields f = fieldsOf(text);
    const int fields = f.count;
    if (fields < 4) {
      note(ClimateProblem::ShortLine, line);
      if (health_ != nullptr && text.find(';') != std::string_view::npos) ++health_->semicolonRows;
      continue;
    }
    const auto& month = f.month;
    const auto& day = f.day;
    const auto& hourOfDay = f.hour;
    if (!month || !day || !hourOfDay) {
      note(ClimateProblem::NotANumber, line);
      continue;
    }
    const bool validHour = *hourOfDay >= 1 && *hourOfDay <= 24;
    if (*month == 2 && *day == 29 && validHour) {
      // The climate year has 365 days.
      if (health_ != nullptr) ++health_->leapDayRowsDropped;
      continue;
    }
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth[static_cast<std::size_t>(*month)] ||
        !validHour) {
      note(ClimateProblem::BadTimestamp, line);
      continue;
    }
    const int rowHour = (DaysBeforeMonth[static_cast<std::size_t>(*month)] + *day - 1) * 24 + *hourOfDay - 1;
    if (rowHour < hour) {
      note(ClimateProblem::OutOfOrder, line);
      continue;
    }
    row.hour = rowHour;
    row.line = line;
    if (fields < EpwRowFields) {
      note(ClimateProblem::ShortLine, line);
      if (health_ != nullptr && text.find(';') != std::string_view::npos) ++health_->semicolonRows;
      row.record = AbsentRecord;
    } else if (fields > EpwRowFields && HasExtraValues(text, separator_)) {
      // Every field after a decimal comma is one place off: none can be trusted.
      note(ClimateProblem::ExtraFields, line);
      row.record = AbsentRecord;
    } else {
      row.record = recordOf(f, line);
      // The row's other columns, whether or not its air is usable.
      ClimateRecord& r = row.record;
      r.dewPoint = Valid(f.dewPoint, IsTemperature);
      r.relativeHumidity = Valid(f.relativeHumidity, IsRelativeHumidity);
      r.globalHorizontalWhM2 = Valid(f.globalHorizontal, IsGlobalHorizontal);
      r.windDirectionDegrees = Valid(f.windDirection, IsWindDirection);
      r.windSpeedMS = Valid(f.windSpeed, IsWindSpeed);
    }
    if (f.year && *f.year > 0) row.record.year = *f.year;
    return true;
  }
  return false;
}

ClimateRecord EpwRecords::readRecord() {
  lastLine_ = 0;
  lastText_ = {};
  if (nextHour_ >= HoursPerClimateYear) return AbsentRecord;
  const int hour = nextHour_++;
  if (!pending_) pending_ = readRow(hour, row_);
  if (pending_ && row_.hour == hour) {
    pending_ = false;
    // No line has been read since the row's: kept_ still holds it.
    lastLine_ = row_.line;
    lastText_ = {kept_.data(), static_cast<std::size_t>(keptCount_)};
    if (health_ != nullptr) ++(row_.record.present ? health_->usableHours : health_->hoursWithoutPoint);
    return row_.record;
  }
  // The next row is for a later hour, or there is none: this hour is missing.
  if (!file_.failed()) note(ClimateProblem::MissingHour, hour + 1);
  if (health_ != nullptr) ++health_->hoursWithoutPoint;
  return AbsentRecord;
}

void EpwRecords::skipRecords(long long n) {
  for (long long i = 0; i < n && nextHour_ < HoursPerClimateYear && !file_.failed(); ++i) readRecord();
}

void EpwRecords::readRest() {
  while (nextHour_ < HoursPerClimateYear && !file_.failed()) readRecord();
  while (readLine()) {
    const std::string_view text(kept_.data(), static_cast<std::size_t>(keptCount_));
    if (!IsBlankText(text)) note(ClimateProblem::BeyondYear, file_.linesRead());
  }
  if (health_ != nullptr) health_->lines = file_.linesRead();
  noteFailure();
}

}  // namespace termalis
