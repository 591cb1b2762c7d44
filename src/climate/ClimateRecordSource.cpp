#include "climate/ClimateRecordSource.h"

#include "climate/EpwPsychrometrics.h"
#include "common/NumberText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace termalis {

namespace {

struct FieldNumber {
  double value = 0;  // as ReadNumber reads the field
  bool isNumber = false;  // as IsNumberText judges it
};

// A field of three columns, in one pass where it is what nearly every line
// holds, blanks and then a signed whole number; anything else goes to the
// general reader.
FieldNumber ReadColumnField(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  int whole = 0;
  const std::size_t digits = i;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c < '0' || c > '9') return {ReadNumber(field), IsNumberText(field)};
    whole = whole * 10 + (c - '0');
  }
  if (i == digits) return {ReadNumber(field), IsNumberText(field)};
  return {static_cast<double>(negative ? -whole : whole), true};
}

}  // namespace

ClimateRecord FixedColumnRecordOf(const char* kept, int count, long long line, ClimateHealth* health) {
  const auto field = [&](int start) {
    const int end = count < start + 3 ? count : start + 3;
    if (end <= start) return std::string_view();
    return std::string_view(kept + start, static_cast<std::size_t>(end - start));
  };
  const std::string_view dry = field(5);
  const std::string_view wet = field(8);
  const FieldNumber dryField = ReadColumnField(dry);
  const FieldNumber wetField = ReadColumnField(wet);
  ClimateRecord record;
  record.dryBulb = dryField.value / 10.0;
  record.wetBulb = wetField.value / 10.0;
  if (health != nullptr) {
    if (count < 11) health->note(ClimateProblem::ShortLine, line);
    // A field the short line does not reach at all is its shortness, not a bad number.
    const bool dryNumber = dryField.isNumber;
    const bool wetNumber = wetField.isNumber;
    const bool numbers = dryNumber && wetNumber;
    if ((!dry.empty() && !dryNumber) || (!wet.empty() && !wetNumber)) {
      health->note(ClimateProblem::NotANumber, line);
    }
    if (record.wetBulb > record.dryBulb) health->note(ClimateProblem::WetAboveDry, line);
    const auto possible = [](double t) {
      return t >= LowestClimateTemperature && t <= HighestClimateTemperature;
    };
    if (!possible(record.dryBulb) || !possible(record.wetBulb)) health->note(ClimateProblem::OutOfRange, line);
    if (count >= 11 && numbers) ++health->usableHours;
  }
  return record;
}

std::optional<ClimateRecord> RecordInTenths(double t, std::optional<double> dewPoint, double pw, double p,
                                            double stationPa) {
  const auto wetBulb = dewPoint ? EpwWetBulbFromDewPoint(t, *dewPoint, p) : EpwWetBulb(t, pw, p);
  if (!wetBulb) return std::nullopt;
  // Rounding can never lift the wet bulb above the dry bulb, and the minimum
  // keeps it so.
  const long long dry = TenthsHalfAwayFromZero(t);
  const long long wet = std::min(TenthsHalfAwayFromZero(*wetBulb), dry);
  return ClimateRecord{static_cast<double>(dry) / 10.0, static_cast<double>(wet) / 10.0, true, stationPa};
}

ClimateRecord ReadClimateRecord(ClimateFile& file) {
  // Characters 1 to 11 are all that matter; the rest of the line is discarded.
  char kept[11];
  const int count = file.readLine(kept, 11);
  return FixedColumnRecordOf(kept, count, 0, nullptr);
}

bool ReadRecordLine(ClimateFile& file, char* kept, int size, int& count, ClimateHealth* health) {
  count = 0;
  if (file.failed()) return false;
  const long long before = file.linesRead();
  if (before >= MaxClimateFileLines) {
    // Once at the limit: does the file go on? Past it, nothing more is read.
    if (before > MaxClimateFileLines) return false;
    file.readLine(nullptr, 0);
    if (file.linesRead() != before && health != nullptr) {
      health->stoppedEarly = true;
      health->stopReason = "o arquivo tem mais de " + std::to_string(MaxClimateFileLines) +
                           " linhas; o resto não foi lido";
    }
    return false;
  }
  count = file.readLine(kept, size);
  return file.linesRead() != before && !file.failed();
}

void ClimateFileRecords::note(ClimateProblem problem, long long at) {
  if (health_ != nullptr) health_->note(problem, at);
}

void ClimateFileRecords::noteFailure() {
  if (health_ != nullptr && file_.failed() && !health_->stoppedEarly) {
    health_->stoppedEarly = true;
    health_->stopReason = file_.failureReason();
  }
}

FixedColumnRecords::FixedColumnRecords(ClimateFile& file, ClimateHealth* health, int keptBytes)
    : ClimateFileRecords(file, health), keptBytes_(keptBytes < 11 ? 11 : keptBytes),
      kept_(static_cast<std::size_t>(keptBytes_)) {}

ClimateRecord FixedColumnRecords::readRecord() {
  // Characters 1 to 11 are all that matter to the rule; the rest of the line
  // is discarded, but for what lastText keeps.
  const bool aLine = ReadRecordLine(file_, kept_.data(), keptBytes_, keptCount_, health_);
  const long long line = file_.linesRead();
  lastLine_ = aLine ? line : 0;
  if (!aLine) keptCount_ = 0;
  lastText_ = {kept_.data(), static_cast<std::size_t>(keptCount_)};
  // Past line 8760 only the line count matters to the health report.
  const bool examined = aLine && line <= HoursPerClimateYear;
  ClimateRecord record = FixedColumnRecordOf(kept_.data(), keptCount_ < 11 ? keptCount_ : 11, line,
                                             examined ? health_ : nullptr);
  if (aLine && !examined) note(ClimateProblem::BeyondYear, line);
  return record;
}

void FixedColumnRecords::skipRecords(long long n) {
  if (health_ == nullptr) {
    SkipClimateLines(file_, n);
    return;
  }
  for (long long i = 0; i < n && !file_.failed(); ++i) readRecord();
}

void FixedColumnRecords::readRest() {
  if (health_ == nullptr) return;
  for (long long before = -1; before != file_.linesRead();) {
    before = file_.linesRead();
    readRecord();
  }
  finish();
}

void FixedColumnRecords::finish() {
  if (health_ == nullptr) return;
  health_->lines = file_.linesRead();
  if (file_.failed()) {
    health_->stoppedEarly = true;
    health_->stopReason = file_.failureReason();
    return;
  }
  // Lines are missing only when the file ended before the year did, not
  // when the mode simply needed no more of them.
  if (file_.atEnd()) health_->noteRange(ClimateProblem::MissingHour, health_->lines + 1, HoursPerClimateYear);
}

}  // namespace termalis
