// libFuzzer target: the climate reader under every plot mode.
//
// The whole input is the climate file; its first nine bytes also choose the
// parameters of modes 2 and 3 (so the sample climates stay valid seeds). Each
// mode is loaded through LoadClimate from an in-memory file. A fixed-column
// load is compared with a reference built here by splitting the bytes into
// lines directly, without the streaming reader; an EPW load (a file that
// begins with "LOCATION,") is held to the bounds every load keeps. Then the
// points are classified, counted and drawn.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"
#include "climate/LoadClimate.h"
#include "climate/StationRecords.h"
#include "climate/PlotModeValidation.h"
#include "climate/PlotModes.h"
#include "common/NumberText.h"
#include "FuzzCheck.h"
#include "psychro/ChartGrid.h"

namespace termalis {
namespace {

constexpr int HoursPerDay = 24;

// The lines of the file as the format defines them: a line ends at LF, and a
// CR just before the LF or the end of the data belongs to the line end; a
// file whose first 64 KiB hold a CR and no LF ends its lines at each CR (a
// CR LF, or a LF, after them is one line end too).
struct Lines {
  std::vector<std::string_view> line;
  // Index (1-based) of the first line longer than the reader accepts; 0: none.
  long long firstTooLong = 0;
};

Lines SplitLines(std::string_view data) {
  Lines lines;
  const std::string_view first = data.substr(0, 64 * 1024);
  const bool loneCarriageReturns =
      first.find('\n') == std::string_view::npos && first.find('\r') != std::string_view::npos;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = loneCarriageReturns ? data.find_first_of("\r\n", start) : data.find('\n', start);
    const bool hasLineFeed = end != std::string_view::npos;
    if (!hasLineFeed) end = data.size();
    std::size_t contentEnd = end;
    if (loneCarriageReturns) {
      // The line end is the CR, or the LF, and a LF just after that CR.
      if (hasLineFeed && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    } else if (contentEnd > start && data[contentEnd - 1] == '\r') {
      --contentEnd;
    }
    const std::string_view content = data.substr(start, contentEnd - start);
    lines.line.push_back(content);
    if (lines.firstTooLong == 0 &&
        static_cast<long long>(content.size()) > MaxClimateLineBytes) {
      lines.firstTooLong = static_cast<long long>(lines.line.size());
    }
    start = hasLineFeed ? end + 1 : data.size();
  }
  return lines;
}

// The hour of a line by the fixed-column rule; a line the file does not
// reach is not present (0 °C by the rule, but never plotted).
ClimateRecord RecordOf(const Lines& lines, long long lineNumber) {
  ClimateRecord r;
  if (lineNumber < 1 || lineNumber > static_cast<long long>(lines.line.size())) {
    r.present = false;
    return r;
  }
  const std::string_view s = lines.line[static_cast<std::size_t>(lineNumber - 1)];
  const auto field = [&](std::size_t start) {
    return start < s.size() ? s.substr(start, 3) : std::string_view();
  };
  r.dryBulb = ReadNumber(field(5)) / 10.0;
  r.wetBulb = ReadNumber(field(8)) / 10.0;
  return r;
}

// One expected point: the pair it is made of, its month and the last line it
// needs. A point of hours the file does not reach is not plotted (plotted
// false) but still tells how far the mode reads.
struct ExpectedPoint {
  double t = 0, twb = 0;
  int month = 0;
  long long lastLine = 0;
  bool plotted = true;
};

struct Extremes {
  double maximum = 0, wetAtMaximum = 0, minimum = 100, wetAtMinimum = 0;
  bool anyHour = false;
};

// The day-of-year's extremes over the hours the file reaches; the wet bulbs
// carry over from the previous day.
void DayExtremes(const Lines& lines, int dayOfYear, Extremes& e) {
  e.maximum = 0.0;
  e.minimum = 100.0;
  e.anyHour = false;
  for (int h = 1; h <= HoursPerDay; ++h) {
    const ClimateRecord r = RecordOf(lines, static_cast<long long>(dayOfYear - 1) * HoursPerDay + h);
    if (!r.present) continue;
    e.anyHour = true;
    if (r.dryBulb > e.maximum) {
      e.maximum = r.dryBulb;
      e.wetAtMaximum = r.wetBulb;
    }
    if (r.dryBulb < e.minimum) {
      e.minimum = r.dryBulb;
      e.wetAtMinimum = r.wetBulb;
    }
  }
}

void AddExtremes(const Lines& lines, int dayOfYear, Extremes& e, std::vector<ExpectedPoint>& out) {
  DayExtremes(lines, dayOfYear, e);
  const long long last = static_cast<long long>(dayOfYear) * HoursPerDay;
  const int month = MonthOfDay(dayOfYear);
  out.push_back({e.maximum, e.wetAtMaximum, month, last, e.anyHour});
  out.push_back({e.minimum, e.wetAtMinimum, month, last, e.anyHour});
}

bool IsMonth(int m) { return m >= 1 && m <= 12; }

std::vector<ExpectedPoint> Expected(const Lines& lines, PlotMode mode,
                                    const std::optional<DayHourWindow>& window,
                                    const std::optional<MonthRange>& months) {
  std::vector<ExpectedPoint> out;
  switch (mode) {
    case PlotMode::AllHours:
      for (long long n = 1; n <= 8760; ++n) {
        const ClimateRecord r = RecordOf(lines, n);
        out.push_back({r.dryBulb, r.wetBulb, MonthOfDay(static_cast<int>((n - 1) / HoursPerDay) + 1), n, r.present});
      }
      break;
    case PlotMode::SpecifiedDaysAndHours: {
      if (!window) break;
      const DayHourWindow& w = *window;
      if (!IsMonth(w.initialMonth) || !IsMonth(w.finalMonth)) break;
      if (w.initialDay < 1 || w.initialDay > DaysInMonth[w.initialMonth]) break;
      if (w.finalDay < 1 || w.finalDay > DaysInMonth[w.finalMonth]) break;
      if (w.initialHour < 1 || w.finalHour > HoursPerDay) break;
      const int first = DaysBeforeMonth[w.initialMonth] + w.initialDay;
      const int last = DaysBeforeMonth[w.finalMonth] + w.finalDay;
      for (int day = first; day <= last; ++day) {
        for (int hour = w.initialHour + 1; hour <= w.finalHour; ++hour) {
          const long long n = static_cast<long long>(day - 1) * HoursPerDay + hour;
          const ClimateRecord r = RecordOf(lines, n);
          out.push_back({r.dryBulb, r.wetBulb, MonthOfDay(day), n, r.present});
        }
      }
      break;
    }
    case PlotMode::DailyMaxMinForMonths: {
      if (!months || !IsMonth(months->initialMonth) || !IsMonth(months->finalMonth)) break;
      Extremes e;
      for (int day = DaysBeforeMonth[months->initialMonth] + 1;
           day <= DaysBeforeMonth[months->finalMonth + 1]; ++day) {
        AddExtremes(lines, day, e, out);
      }
      break;
    }
    case PlotMode::MonthlyMeans:
      for (int m = 1; m <= 12; ++m) {
        double sumT = 0.0, sumTwb = 0.0;
        int present = 0;
        const long long firstLine = static_cast<long long>(DaysBeforeMonth[m]) * HoursPerDay + 1;
        const long long count = static_cast<long long>(DaysInMonth[m]) * HoursPerDay;
        for (long long n = firstLine; n < firstLine + count; ++n) {
          const ClimateRecord r = RecordOf(lines, n);
          if (!r.present) continue;
          sumT += r.dryBulb;
          sumTwb += r.wetBulb;
          ++present;
        }
        const double divisor = present == 0 ? 1.0 : static_cast<double>(present);
        out.push_back({sumT / divisor, sumTwb / divisor, m, firstLine + count - 1, present > 0});
      }
      break;
    case PlotMode::MaxMinOfFixedDays: {
      Extremes e;
      for (int m = 1; m <= 12; ++m) {
        for (const int day : {7, 11, 21, 28}) AddExtremes(lines, DaysBeforeMonth[m] + day, e, out);
      }
      break;
    }
  }
  return out;
}

class FixedParameters : public PlotParameterSource {
public:
  std::optional<DayHourWindow> window;
  std::optional<MonthRange> months;
  int asked = 0;
  std::optional<DayHourWindow> askDayHourWindow() override {
    ++asked;
    return window;
  }
  std::optional<MonthRange> askMonthRange() override {
    ++asked;
    return months;
  }
};

class CountingObserver : public LoadObserver {
public:
  int opened = 0, confirmed = 0, loaded = 0;
  void fileOpened() override { ++opened; }
  void parametersConfirmed() override { ++confirmed; }
  void climateLoadedNotice() override { ++loaded; }
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const ChartGridTables& StandardTables() {
  static const ChartGridTables tables = [] {
    ChartGridTables t;
    ComputeChartGridTables(t, ClimatePressure);
    return t;
  }();
  return tables;
}

// A byte as a small parameter around the calendar's ranges (-2 to 37).
int Parameter(const std::uint8_t* data, std::size_t size, std::size_t index) {
  return index < size ? static_cast<int>(data[index] % 40) - 2 : 0;
}

// The kind the first bytes announce: an EPW begins with its LOCATION line,
// after a byte-order mark and blanks if there are any, in any case, with
// "," or (an EPW saved with the wrong separator) ";" after the keyword.
ClimateFileKind KindOf(std::string_view data) {
  if (IsStationFileStart(data)) return ClimateFileKind::Station;
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  while (!data.empty() && (data.front() == ' ' || data.front() == '\t')) data.remove_prefix(1);
  // "LOCATION" in quotes, as a spreadsheet that quotes its cells saves it.
  const bool quoted = !data.empty() && data.front() == '"';
  if (quoted) data.remove_prefix(1);
  constexpr std::string_view keyword = "location";
  if (data.size() <= keyword.size()) return ClimateFileKind::FixedColumn;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const char c = data[i] >= 'A' && data[i] <= 'Z' ? static_cast<char>(data[i] - 'A' + 'a') : data[i];
    if (c != keyword[i]) return ClimateFileKind::FixedColumn;
  }
  if (quoted) {
    if (data.size() <= keyword.size() + 1 || data[keyword.size()] != '"') return ClimateFileKind::FixedColumn;
    data.remove_prefix(1);
  }
  const char separator = data[keyword.size()];
  return separator == ',' || separator == ';' ? ClimateFileKind::Epw : ClimateFileKind::FixedColumn;
}

// UTF-16 text, which no load reads: its byte-order mark, or a NUL beside
// each of the first two letters.
bool IsUtf16(std::string_view data) {
  if (data.substr(0, 2) == "\xFF\xFE" || data.substr(0, 2) == "\xFE\xFF") return true;
  return data.size() >= 4 && (data[0] == '\0') != (data[1] == '\0') && (data[2] == '\0') != (data[3] == '\0');
}

// The most points each mode may give.
std::size_t MostPoints(PlotMode mode, const FixedParameters& source, const Lines& lines) {
  return Expected(lines, mode, source.window, source.months).size();
}

// The points plotted of those expected before `end` (all of them when end is
// past the last).
std::vector<ExpectedPoint> Plotted(const std::vector<ExpectedPoint>& expected, std::size_t end) {
  std::vector<ExpectedPoint> plotted;
  for (std::size_t i = 0; i < end && i < expected.size(); ++i) {
    if (expected[i].plotted) plotted.push_back(expected[i]);
  }
  return plotted;
}

// A fixed-column load against the reference.
void CheckFixedColumnLoad(const std::string& path, const Lines& lines, PlotMode mode,
                          const FixedParameters& source, const LoadResult& result,
                          const ClimateData& climate) {
  const std::vector<ExpectedPoint> expected = Expected(lines, mode, source.window, source.months);
  // The mode reads up to the last line it needs (modes 1, 4 and 5 the whole year).
  long long lastRead = 8760;
  if (mode == PlotMode::SpecifiedDaysAndHours || mode == PlotMode::DailyMaxMinForMonths) {
    lastRead = expected.empty() ? 0 : expected.back().lastLine;
  }
  // A line too long for the reader fails the load when the mode needs it, and
  // then the points completed before it are kept; past those lines it only
  // ends the health report.
  const bool mustFail = lines.firstTooLong != 0 && lines.firstTooLong <= lastRead;
  std::size_t kept = expected.size();
  if (mustFail) {
    kept = 0;
    while (kept < expected.size() && expected[kept].lastLine < lines.firstTooLong) ++kept;
  }
  FUZZ_CHECK((result.status == LoadStatus::ReadError) == mustFail);
  if (mustFail) FUZZ_CHECK(result.message.find(path) != std::string::npos);
  if (!mustFail) FUZZ_CHECK(result.message.empty());

  const std::vector<ExpectedPoint> plotted = Plotted(expected, kept);
  FUZZ_CHECK(static_cast<std::size_t>(climate.points.pointCount) == plotted.size());
  ClimatePoints reference;
  for (const ExpectedPoint& point : plotted) AppendClimatePoint(reference, point.t, point.twb, point.month);
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    FUZZ_CHECK(SameBits(climate.points.dryBulb[i], reference.dryBulb[i]));
    FUZZ_CHECK(SameBits(climate.points.humidityRatio[i], reference.humidityRatio[i]));
    FUZZ_CHECK(climate.points.month[i] == plotted[i].month);
    // A field of three characters is at most "9e9" tenths.
    FUZZ_CHECK(std::isfinite(climate.points.dryBulb[i]));
  }
}

void CheckMode(const std::string& path, std::string_view data, const Lines& lines, PlotMode mode,
               FixedParameters& source) {
  ClimateData climate;
  // Stale points from an earlier load must be replaced.
  climate.points.pointCount = 5;
  climate.monthlyMeansPlotted = true;
  CountingObserver observer;
  const LoadResult result = LoadClimate(path, mode, source, climate, &observer);

  FUZZ_CHECK(result.status != LoadStatus::CannotOpen);
  if (IsUtf16(data)) {
    FUZZ_CHECK(result.status == LoadStatus::ReadError && climate.points.pointCount == 0);
    FUZZ_CHECK(result.message.find(path) != std::string::npos);
    return;
  }
  // An archive is read as its one EPW member; bytes that only begin as one
  // are refused as an archive, naming the file.
  if (data.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
    FUZZ_CHECK(result.status == LoadStatus::Ok || result.message.find(path) != std::string::npos);
    FUZZ_CHECK(climate.points.pointCount >= 0 && climate.points.pointCount <= 8760);
    return;
  }
  FUZZ_CHECK(result.kind == KindOf(data));
  FUZZ_CHECK(climate.climateLoaded);
  FUZZ_CHECK(observer.opened == 1 && observer.loaded == 1);
  // A station file whose rows are of several years is refused, no year
  // being asked for, with nothing plotted; the checks below still hold.
  FUZZ_CHECK(result.year != nullptr);
  const bool severalYears = result.kind == ClimateFileKind::Station && result.year->stationYears.size() > 1;
  FUZZ_CHECK(result.year->refused == severalYears);
  if (severalYears) {
    FUZZ_CHECK(result.status == LoadStatus::ReadError && result.message.find(path) != std::string::npos);
    FUZZ_CHECK(climate.points.pointCount == 0);
  }
  FUZZ_CHECK(climate.monthlyMeansPlotted == (mode == PlotMode::MonthlyMeans && !severalYears));
  FUZZ_CHECK(climate.points.pointCount >= 0 && climate.points.pointCount <= 8760);
  for (const std::string& line : SummariseClimateHealth(result.health, result.kind)) {
    FUZZ_CHECK(!ContainsNonFiniteWord(line));
  }
  FUZZ_CHECK(result.health.ranges.size() <= static_cast<std::size_t>(MaxProblemRanges));
  for (const long long count : result.health.count) FUZZ_CHECK(count >= 0);

  if (result.kind == ClimateFileKind::FixedColumn) {
    CheckFixedColumnLoad(path, lines, mode, source, result, climate);
  } else {
    // An EPW or a station file gives at most the points of a whole year,
    // each of its month, from temperatures it could read.
    FUZZ_CHECK(static_cast<std::size_t>(climate.points.pointCount) <= MostPoints(mode, source, lines));
    for (int i = 0; i < climate.points.pointCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      FUZZ_CHECK(climate.points.month[k] >= 1 && climate.points.month[k] <= 12);
      FUZZ_CHECK(std::isfinite(climate.points.dryBulb[k]));
    }
  }

  const ZoneFigures year = AnalyseZones(climate.points).year;
  int total = 0;
  for (const int c : year.zones.count) {
    FUZZ_CHECK(c >= 0);
    total += c;
  }
  FUZZ_CHECK(total == climate.points.pointCount);
  for (const std::string& text : year.texts) {
    FUZZ_CHECK(!ContainsNonFiniteWord(text));
    FUZZ_CHECK(text.size() <= 5);
  }

  CheckingSurface surface;
  PaintBioclimaticChart(surface, {StandardTables(), climate, true});
  FUZZ_CHECK(surface.texts > 0);
}

// The climate as an in-memory file with a path, so that LoadClimate opens it
// like any other file.
class MemoryFile {
public:
  explicit MemoryFile(std::string_view bytes) {
    fd_ = ::memfd_create("climate", 0);
    if (fd_ < 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { ::close(fd_); }
  const std::string& path() const { return path_; }

private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace
}  // namespace termalis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termalis;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Lines lines = SplitLines(bytes);
  const MemoryFile file(bytes);

  FixedParameters source;
  const DayHourWindow window{Parameter(data, size, 0), Parameter(data, size, 1),
                             Parameter(data, size, 2), Parameter(data, size, 3),
                             Parameter(data, size, 4), Parameter(data, size, 5)};
  const MonthRange months{Parameter(data, size, 6), Parameter(data, size, 7)};
  const std::uint8_t cancel = size > 8 ? data[8] : 0;
  if ((cancel & 1) == 0) source.window = window;
  if ((cancel & 2) == 0) source.months = months;

  // The dialogs' checks let through only windows the mode plots in full.
  const auto text = [](int v) { return v < 0 ? std::string("-") : std::to_string(v); };
  if (!ValidateDayHourWindow({text(window.initialMonth), text(window.finalMonth),
                              text(window.initialDay), text(window.finalDay),
                              text(window.initialHour), text(window.finalHour)})) {
    FUZZ_CHECK(IsMonth(window.initialMonth) && IsMonth(window.finalMonth));
    FUZZ_CHECK(window.initialHour >= 1 && window.finalHour <= 24);
    FUZZ_CHECK(window.initialHour <= window.finalHour);
  }
  if (!ValidateMonthRange({text(months.initialMonth), text(months.finalMonth)})) {
    FUZZ_CHECK(months.initialMonth <= months.finalMonth && IsMonth(months.initialMonth) &&
               IsMonth(months.finalMonth));
  }

  for (const PlotMode mode : {PlotMode::AllHours, PlotMode::SpecifiedDaysAndHours,
                              PlotMode::DailyMaxMinForMonths, PlotMode::MonthlyMeans,
                              PlotMode::MaxMinOfFixedDays}) {
    CheckMode(file.path(), bytes, lines, mode, source);
  }

  // The stream constructor reads the same lines as the path.
  if (size > 0 && KindOf(bytes) == ClimateFileKind::FixedColumn) {
    std::FILE* stream = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (stream == nullptr) std::abort();
    ClimateFile climateFile(stream);
    const long long count = static_cast<long long>(lines.line.size());
    for (long long n = 1; n <= count + 1 && !climateFile.failed(); ++n) {
      const ClimateRecord r = ReadClimateRecord(climateFile);
      if (climateFile.failed()) {
        FUZZ_CHECK(n == lines.firstTooLong);
        break;
      }
      const ClimateRecord expected = RecordOf(lines, n);
      FUZZ_CHECK(r.dryBulb == expected.dryBulb && r.wetBulb == expected.wetBulb);
    }
  }
  return 0;
}
