/*
 * Drives the five plotting modes with a synthetic year whose values depend on the line, so that a
 * point can be traced back to its hour. A mode reads records in order from a source, picks or
 * combines hours, and adds points with dry bulb, humidity ratio, month and day. A run uses up its
 * source, so another run needs a reopened file and fresh points. Other sources fail like a disk or
 * leave hours out, which fixes what counts as a completed unit and how gaps are treated. Lines
 * count from 1, point indices from 0.
 */
#include "climate/PlotModes.h"

#include "ClimateTestYear.h"
#include "climate/Calendar.h"
#include "common/SystemError.h"
#include "psychro/Psychro.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace termalis {
namespace {

using test::ExpectPoint;
using test::ExpectPointFromLine;
using test::FirstLineOfDay;
using test::TempDir;
using test::YearText;

// Holds one file and one set of points per test. GoogleTest builds a new fixture object for each
// test, so nothing carries over between tests, but cases looped inside one test must reset both
// themselves.
class PlotModeTest : public ::testing::Test {
protected:
  void openFile(const std::string& text) { ASSERT_TRUE(file.open(dir.write("year.TRY", text))); }
  void openYear() { openFile(YearText()); }

  // The points must be exactly the lines of these closed ranges, in order.
  void expectLines(const std::vector<std::pair<int, int>>& ranges) {
    // The count is settled before any point is looked at, so the indices below stay inside the
    // filled part. Ranges 705 to 714 and 729 to 738 give 10 + 10 = 20 points.
    int expectedCount = 0;
    for (const auto& [from, to] : ranges) expectedCount += to - from + 1;
    ASSERT_EQ(points.pointCount, expectedCount);
    // The index runs on across the ranges: the first line of a range must directly follow the last
    // line of the one before.
    int i = 0;
    for (const auto& [from, to] : ranges) {
      for (int line = from; line <= to; ++line) ExpectPointFromLine(points, i++, line);
    }
  }

  // Points 2k and 2k + 1 must be the maximum and minimum of the k-th of these
  // days of the year: hours 24 and 1 of the test year.
  void expectDailyExtremes(const std::vector<int>& days) {
    ASSERT_EQ(points.pointCount, 2 * static_cast<int>(days.size()));
    for (std::size_t k = 0; k < days.size(); ++k) {
      SCOPED_TRACE("day " + std::to_string(days[k]));
      ExpectPointFromLine(points, static_cast<int>(2 * k), FirstLineOfDay(days[k]) + 23);
      ExpectPointFromLine(points, static_cast<int>(2 * k + 1), FirstLineOfDay(days[k]));
    }
  }

  TempDir dir;
  ClimateFile file;
  ClimatePoints points;
};

// The two tables must agree, since code that turns a date into a line number uses both. Entry 13
// closes the year, so that the end of December is found as DaysBeforeMonth[m + 1] like that of any
// other month.
TEST(CalendarTables, DaysBeforeEachMonthAddUpTheMonths) {
  EXPECT_EQ(DaysBeforeMonth[1], 0);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(DaysBeforeMonth[m + 1], DaysBeforeMonth[m] + DaysInMonth[m]) << "month " << m;
  }
  EXPECT_EQ(DaysInMonth[2], 28);
  EXPECT_EQ(DaysBeforeMonth[13], 365);
}

TEST(CalendarTables, MonthAbbreviationsArePortugueseAndEmptyOutsideTheYear) {
  EXPECT_STREQ(MonthAbbreviation(1), "Jan");
  EXPECT_STREQ(MonthAbbreviation(2), "Fev");
  EXPECT_STREQ(MonthAbbreviation(5), "Mai");
  EXPECT_STREQ(MonthAbbreviation(12), "Dez");
  EXPECT_STREQ(MonthAbbreviation(0), "");
  EXPECT_STREQ(MonthAbbreviation(13), "");
}

TEST_F(PlotModeTest, AllHoursPlotsEveryLineInFileOrder) {
  openYear();
  PlotAllHours(file, points);
  expectLines({{1, 8760}});
}

// The window applies to each day separately and leaves out its initial hour: 8 to 18 means hours 9
// to 18. For 30 January, whose lines start after 29 * 24 = 696, that is 705 to 714. It follows
// that equal hours select nothing, and that hour 1 cannot be reached from the smallest initial
// hour, 1.
TEST_F(PlotModeTest, SpecifiedDaysAndHoursPlotsTheWindowHalfOpenAtItsStart) {
  const struct {
    const char* name;
    DayHourWindow window;
    std::vector<std::pair<int, int>> lines;
  } cases[] = {
      {"1 January, hours 1 to 24: hours 2 to 24", {1, 1, 1, 1, 1, 24}, {{2, 24}}},
      {"30 to 31 January, hours 8 to 18", {1, 1, 30, 31, 8, 18}, {{705, 714}, {729, 738}}},
      {"28 February to 1 March, hours 23 to 24", {2, 3, 28, 1, 23, 24}, {{1416, 1416}, {1440, 1440}}},
      {"31 December, hours 23 to 24: the last line", {12, 12, 31, 31, 23, 24}, {{8760, 8760}}},
      {"equal hours give no points", {3, 4, 1, 30, 12, 12}, {}},
      {"final date before the initial one gives no points", {3, 3, 10, 5, 1, 24}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the points and the file start afresh, or a case would go on from where the one before
    // it stopped reading.
    points = ClimatePoints{};
    openYear();
    PlotSpecifiedDaysAndHours(file, c.window, points);
    expectLines(c.lines);
  }
}

TEST_F(PlotModeTest, SpecifiedDaysAndHoursOverTheWholeYear) {
  openYear();
  PlotSpecifiedDaysAndHours(file, {1, 12, 1, 31, 1, 24}, points);
  // Hour 1 is missing from each of the 365 days, which leaves 23 hours a day, 8395 points.
  ASSERT_EQ(points.pointCount, 365 * 23);
  ExpectPointFromLine(points, 0, 2);
  ExpectPointFromLine(points, 23, 26);
  ExpectPointFromLine(points, points.pointCount - 1, 8760);
}

// The modes guard themselves and do not count on the dialog validation having run. These values
// would otherwise index the month tables outside their bounds or overflow when 1 is added.
TEST_F(PlotModeTest, ParametersOutsideTheCalendarGiveNoPoints) {
  const struct {
    const char* name;
    DayHourWindow window;
  } windows[] = {
      {"month 13", {13, 13, 1, 1, 1, 24}},
      {"month 0", {0, 1, 1, 1, 1, 24}},
      {"day 0", {1, 1, 0, 1, 1, 24}},
      {"29 February", {2, 2, 29, 29, 1, 24}},
      {"day 32", {1, 1, 1, 32, 1, 24}},
      {"hour 0", {1, 1, 1, 1, 0, 24}},
      {"hour 25", {1, 1, 1, 1, 1, 25}},
      {"negative hours", {1, 1, 1, 1, -30, -1}},
      {"huge values", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MAX}},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.name);
    points = ClimatePoints{};
    openYear();
    PlotSpecifiedDaysAndHours(file, c.window, points);
    EXPECT_EQ(points.pointCount, 0);
  }
  // A range that lies partly inside the year is refused whole, not clipped: 0 to 12 does not
  // become 1 to 12. The last pair is in ascending order, so a check of the order alone would let
  // it through.
  const MonthRange ranges[] = {{0, 12}, {1, 13}, {12, 1}, {INT_MIN, INT_MAX}};
  for (const auto& r : ranges) {
    SCOPED_TRACE("months " + std::to_string(r.initialMonth) + " to " + std::to_string(r.finalMonth));
    points = ClimatePoints{};
    openYear();
    PlotDailyMaxMinForMonths(file, r, points);
    EXPECT_EQ(points.pointCount, 0);
  }
}

TEST_F(PlotModeTest, DailyMaxMinOfDecember) {
  openYear();
  PlotDailyMaxMinForMonths(file, {12, 12}, points);
  std::vector<int> days;
  // December starts on day 334 + 1 = 335. Wrongly skipped lines for the eleven months before it
  // would shift all 31 days.
  for (int d = 335; d <= 365; ++d) days.push_back(d);
  expectDailyExtremes(days);
}

TEST_F(PlotModeTest, DailyMaxMinOfTheWholeYear) {
  openYear();
  PlotDailyMaxMinForMonths(file, {1, 12}, points);
  std::vector<int> days;
  for (int d = 1; d <= 365; ++d) days.push_back(d);
  expectDailyExtremes(days);
}

TEST_F(PlotModeTest, DailyExtremesKeepTheEarliestHourAndCarryTheWetBulb) {
  // Day 1 stays below 0 °C, day 2 reaches its maximum and its minimum twice,
  // day 3 stays below 0 °C again, the rest of January is flat.
  std::string text;
  for (int day = 1; day <= 31; ++day) {
    for (int hour = 1; hour <= 24; ++hour) {
      // Dry and wet bulb take three characters each, in tenths of a degree and without a
      // separator: "200150" is 20.0 and 15.0, " 50 30" is 5.0 and 3.0. The text must stay six
      // characters wide.
      const char* fields = "100 50";
      if (day == 1) fields = "-10-20";
      if (day == 3) fields = "-50-60";
      // Hours 3 and 5 share the dry bulb 20.0 and differ in the wet bulb, 15.0 against 16.0, so
      // the wet bulb of the point tells which hour was kept. Hours 2 and 7 do the same for the
      // minimum.
      if (day == 2 && hour == 3) fields = "200150";
      if (day == 2 && hour == 5) fields = "200160";
      if (day == 2 && hour == 2) fields = " 50 30";
      if (day == 2 && hour == 7) fields = " 50 40";
      text += "    1" + std::string(fields) + "\r\n";
    }
  }
  openFile(text);
  PlotDailyMaxMinForMonths(file, {1, 1}, points);
  // 31 days with a maximum and a minimum each. Days 1 and 3 count as well, although none of their
  // hours exceeds the start maximum of 0.0.
  ASSERT_EQ(points.pointCount, 62);
  {
    SCOPED_TRACE("day 1: no hour above the start maximum, nothing earlier to pair with");
    ExpectPoint(points, 0, 0.0, 0.0);
    ExpectPoint(points, 1, -1.0, -2.0);
  }
  {
    SCOPED_TRACE("day 2: ties go to the earlier hour");
    ExpectPoint(points, 2, 20.0, 15.0);
    ExpectPoint(points, 3, 5.0, 3.0);
  }
  {
    SCOPED_TRACE("day 3: the start maximum keeps the wet bulb of day 2's maximum");
    // The dry bulb of the maximum starts at 0.0 again each day but its wet bulb does not: no hour
    // of day 3 exceeds 0.0, so the pair 20.0 and 15.0 of day 2 leaves its 15.0 behind.
    ExpectPoint(points, 4, 0.0, 15.0);
    ExpectPoint(points, 5, -5.0, -6.0);
  }
  // A flat day still gives two points, here equal ones, so the position of a day's pair does not
  // depend on its values.
  ExpectPoint(points, 60, 10.0, 5.0);
  ExpectPoint(points, 61, 10.0, 5.0);
}

TEST_F(PlotModeTest, MonthlyMeansAreThoseOfTheMeanTemperatures) {
  openYear();
  PlotMonthlyMeans(file, points);
  ASSERT_EQ(points.pointCount, 12);
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE("month " + std::to_string(m));
    // Test year: the mean of hours 1 to 24 is 12.5, so the mean dry bulb is
    // 22.5 °C; the mean wet bulb is the month's middle day in tenths.
    const double meanWetBulb = (DaysBeforeMonth[m] + (DaysInMonth[m] + 1) / 2.0) / 10.0;
    // For February the mean wet bulb is (31 + 29 / 2) / 10 = 4.55 °C. The humidity ratio is not
    // linear in the temperatures, so converting the means differs from averaging the converted
    // hours, and the tolerance below has to be tight enough to tell the two apart.
    const double w = HumidityRatioFromWetBulb(22.5, meanWetBulb, ClimatePressure);
    const auto i = static_cast<std::size_t>(m - 1);
    EXPECT_NEAR(points.dryBulb[i], 22.5, 1e-5);
    // Two float steps; the mean of the hourly humidity ratios lies 2e-5 away.
    EXPECT_NEAR(points.humidityRatio[i], w, 2e-9) << std::setprecision(15) << "expected " << w;
  }
}

TEST_F(PlotModeTest, MaxMinOfDays7_11_21_28OfEveryMonth) {
  openYear();
  PlotMaxMinOfFixedDays(file, points);
  std::vector<int> days;
  for (int m = 1; m <= 12; ++m) {
    // Four days in twelve months, two points each, make 96 points. The days must be in ascending
    // order, as the file is read forwards.
    for (const int d : {7, 11, 21, 28}) days.push_back(DaysBeforeMonth[m] + d);
  }
  expectDailyExtremes(days);
}

// A stream that gives some bytes and then fails like a failing disk.
struct FailingSource {
  std::string bytes;
  std::size_t offset = 0;
};

// Follows the contract of a fopencookie read function: a positive result is the number of bytes
// delivered, 0 would mean end of file, and -1 with errno set means an error. Returning 0 here
// would turn the failing disk into a file that is merely short.
ssize_t ReadThenFail(void* cookie, char* buffer, std::size_t size) {
  auto* source = static_cast<FailingSource*>(cookie);
  if (source->offset >= source->bytes.size()) {
    errno = EIO;
    return -1;
  }
  // The stream may ask for more or fewer bytes than are left. What is left is handed over first,
  // and the error comes with the next call.
  const std::size_t n = std::min(size, source->bytes.size() - source->offset);
  std::memcpy(buffer, source->bytes.data() + source->offset, n);
  source->offset += n;
  return static_cast<ssize_t>(n);
}

std::FILE* OpenFailingStream(FailingSource& source) {
  cookie_io_functions_t io{};
  // Only reading is provided. The null close function leaves the cookie alone, so the source stays
  // the caller's and has to outlive the stream.
  io.read = ReadThenFail;
  return fopencookie(&source, "r", io);
}

// A unit is an hour, a day or a month, depending on the mode. For the specified days, hours 5 to
// 20 give 16 points a day: two whole days and hours 5 to 12 of the third make 2 * 16 + 8 = 40. The
// fixed days stop after 245 lines, when day 7 is complete and day 11 has only five hours, so 2
// points remain. January alone is complete after 744 + 100 lines.
TEST(PlotModeReadError, KeepsOnlyThePointsCompletedBeforeTheFailure) {
  // Each source ends in the middle of a line; the unit cut short is not plotted.
  const struct {
    const char* name;
    int wholeLines;
    PlotMode mode;
    int expectedPoints;
  } cases[] = {
      {"all hours", 50, PlotMode::AllHours, 50},
      {"specified days, inside the third day", 24 * 2 + 12, PlotMode::SpecifiedDaysAndHours, 2 * 16 + 8},
      {"daily extremes, inside the fourth day", 24 * 3 + 10, PlotMode::DailyMaxMinForMonths, 6},
      {"monthly means, inside February", 744 + 100, PlotMode::MonthlyMeans, 1},
      {"fixed days, inside day 11", 24 * 10 + 5, PlotMode::MaxMinOfFixedDays, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The five extra characters begin a line that has no temperatures and no line end. The source
    // is declared before the file because locals are destroyed in reverse order, and the stream
    // reads through a pointer to it.
    FailingSource source{YearText(c.wholeLines) + "    1"};
    ClimateFile file(OpenFailingStream(source));
    ASSERT_TRUE(file.isOpen());
    ClimatePoints points;
    switch (c.mode) {
      case PlotMode::AllHours: PlotAllHours(file, points); break;
      case PlotMode::SpecifiedDaysAndHours:
        PlotSpecifiedDaysAndHours(file, {1, 1, 1, 31, 4, 20}, points);
        break;
      case PlotMode::DailyMaxMinForMonths: PlotDailyMaxMinForMonths(file, {1, 1}, points); break;
      case PlotMode::MonthlyMeans: PlotMonthlyMeans(file, points); break;
      case PlotMode::MaxMinOfFixedDays: PlotMaxMinOfFixedDays(file, points); break;
    }
    // The points alone do not show that the data broke off, so a caller has to ask failed() after
    // plotting. The reason must carry the errno of the read itself, not one set by a later call.
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.failureReason(), SystemErrorText(EIO));
    EXPECT_EQ(points.pointCount, c.expectedPoints);
    if (c.mode == PlotMode::AllHours) ExpectPointFromLine(points, 49, 50);
  }
}

TEST_F(PlotModeTest, AYearFileIsReadNoFurtherThanTheModeNeeds) {
  std::string text = YearText();
  // Two more years of lines that would plot as 99.9 °C if they were read as part of the year. At
  // 13 bytes each they add 227,760 bytes, which leaves room for reading in blocks.
  for (int i = 0; i < 2 * 8760; ++i) text += "    1999999\r\n";
  const std::string path = dir.write("long.TRY", text);
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  ClimateFile longFile(stream);
  PlotAllHours(longFile, points);
  expectLines({{1, 8760}});
  // An upper bound, not an exact position: reading somewhat ahead is allowed, reading to the end
  // of the file is not.
  EXPECT_LT(std::ftell(stream), static_cast<long>(text.size()));
  EXPECT_FALSE(longFile.failed());
}


// The hours of the test year as records, some of them not present.
class YearWithGaps : public ClimateRecordSource {
public:
  // Takes line numbers counted from 1, in any order, since they are searched one by one.
  explicit YearWithGaps(std::vector<int> absentHours) : absent_(std::move(absentHours)) {}
  ClimateRecord readRecord() override {
    // A missing hour still uses up its place, so the hours after it keep their dates.
    ++hour_;
    if (hour_ > 8760) return {0.0, 0.0, false};
    // The 99.0 stands out from the test year's values: a mode that ignored the flag would plot it
    // and fail the comparison.
    if (std::find(absent_.begin(), absent_.end(), hour_) != absent_.end()) return {99.0, 99.0, false};
    return test::YearLine(hour_);
  }
  void skipRecords(long long n) override {
    // Skipping goes through readRecord, so hour_ moves on as it does for a file, and hoursRead()
    // includes skipped hours.
    for (long long i = 0; i < n; ++i) readRecord();
  }
  // A gap is not a read error, so a mode has to go on after it.
  bool failed() const override { return false; }
  int hoursRead() const { return hour_; }

private:
  std::vector<int> absent_;
  int hour_ = 0;
};

std::vector<int> HoursOfDay(int day) {
  std::vector<int> hours;
  for (int h = 0; h < 24; ++h) hours.push_back(FirstLineOfDay(day) + h);
  return hours;
}

TEST(PlotModeGaps, HoursThatAreNotPresentAreLeftOutNeverPlottedAtZero) {
  ClimatePoints points;
  YearWithGaps allHours({1, 500, 8760});
  PlotAllHours(allHours, points);
  ASSERT_EQ(points.pointCount, 8757);
  ExpectPointFromLine(points, 0, 2);
  ExpectPointFromLine(points, 497, 499);
  ExpectPointFromLine(points, 498, 501);
  ExpectPointFromLine(points, 8756, 8759);
  // Neither the gaps nor the missing last hour changes how far the year is read: exactly to its
  // end, no record more.
  EXPECT_EQ(allHours.hoursRead(), 8760);

  // 1 January, hours 9 to 18, with hour 10 (line 10) missing.
  ClimatePoints window;
  YearWithGaps days({10});
  PlotSpecifiedDaysAndHours(days, {1, 1, 1, 1, 8, 18}, window);
  ASSERT_EQ(window.pointCount, 9);
  ExpectPointFromLine(window, 0, 9);
  ExpectPointFromLine(window, 1, 11);
}

TEST(PlotModeGaps, ADayWithoutHoursGivesNoExtremesAndAMonthWithoutHoursNoMean) {
  // 2 January has no hour at all; on 3 January hours 24 and 1 are missing,
  // so its extremes are hours 23 and 2.
  std::vector<int> absent = HoursOfDay(2);
  absent.push_back(FirstLineOfDay(3));
  absent.push_back(FirstLineOfDay(3) + 23);
  ClimatePoints extremes;
  YearWithGaps january(absent);
  PlotDailyMaxMinForMonths(january, {1, 1}, extremes);
  // 2 January drops out entirely instead of leaving a pair of zeros, so the pair of 3 January
  // moves up to points 2 and 3.
  ASSERT_EQ(extremes.pointCount, 2 * 30);
  ExpectPointFromLine(extremes, 0, FirstLineOfDay(1) + 23);
  ExpectPointFromLine(extremes, 1, FirstLineOfDay(1));
  ExpectPointFromLine(extremes, 2, FirstLineOfDay(3) + 22);
  ExpectPointFromLine(extremes, 3, FirstLineOfDay(3) + 1);

  // February missing whole; March without its first day: the mean of the rest.
  std::vector<int> gaps;
  for (int line = 745; line <= 1416; ++line) gaps.push_back(line);
  for (int line = 1417; line <= 1440; ++line) gaps.push_back(line);
  ClimatePoints means;
  YearWithGaps year(gaps);
  PlotMonthlyMeans(year, means);
  ASSERT_EQ(means.pointCount, 11);
  EXPECT_EQ(means.month[0], 1);
  // The mean of March stands at index 1, so a mean's month has to be taken from its month field
  // and not from its position.
  EXPECT_EQ(means.month[1], 3);
  double sumDry = 0, sumWet = 0;
  for (int line = 1441; line <= 2160; ++line) {
    sumDry += test::YearLine(line).dryBulb;
    sumWet += test::YearLine(line).wetBulb;
  }
  // March keeps 30 of its 31 days, 720 hours. The sums are divided by the hours present; dividing
  // by 744 would pull the mean towards zero.
  ExpectPoint(means, 1, sumDry / 720, sumWet / 720);

  // Day 7 of January missing: fixed days give 94 points.
  ClimatePoints fixedDays;
  YearWithGaps seventh(HoursOfDay(7));
  PlotMaxMinOfFixedDays(seventh, fixedDays);
  EXPECT_EQ(fixedDays.pointCount, 94);
  ExpectPointFromLine(fixedDays, 0, FirstLineOfDay(11) + 23);
}

TEST_F(PlotModeTest, EveryPointKeepsTheMonthOfItsLines) {
  openYear();
  PlotAllHours(file, points);
  ASSERT_EQ(points.pointCount, 8760);
  for (int i = 0; i < 8760; ++i) {
    ASSERT_EQ(points.month[static_cast<std::size_t>(i)], MonthOfDay(test::DayOfLine(i + 1))) << "point " << i;
  }
  // January has 744 hours, so point 743 is its last one and point 744 is the first hour of
  // February.
  EXPECT_EQ(points.month[743], 1);
  EXPECT_EQ(points.month[744], 2);
  EXPECT_EQ(points.month[8759], 12);

  const struct {
    const char* name;
    std::function<void(ClimateFile&, ClimatePoints&)> plot;
    std::vector<int> months;  // of the points, in order
  } cases[] = {
      {"monthly means", [](ClimateFile& f, ClimatePoints& p) { PlotMonthlyMeans(f, p); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"extremes of 31 January and 1 February",
       [](ClimateFile& f, ClimatePoints& p) { PlotDailyMaxMinForMonths(f, {1, 2}, p); }, {}},
      {"30 January to 2 February, hours 23 and 24",
       [](ClimateFile& f, ClimatePoints& p) { PlotSpecifiedDaysAndHours(f, {1, 2, 30, 2, 22, 24}, p); },
       {1, 1, 1, 1, 2, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file of its own, as the fixture's file has already been read through by PlotAllHours.
    ClimateFile year;
    ASSERT_TRUE(year.open(dir.write("year.TRY", YearText())));
    ClimatePoints p;
    c.plot(year, p);
    // An empty list marks the case with 118 points, which is checked at the turn of the month
    // only: point 61 is the minimum of 31 January and point 62 the maximum of 1 February.
    if (c.months.empty()) {
      ASSERT_EQ(p.pointCount, 2 * 59);
      EXPECT_EQ(p.month[2 * 30 + 1], 1);
      EXPECT_EQ(p.month[2 * 31], 2);
      continue;
    }
    ASSERT_EQ(p.pointCount, static_cast<int>(c.months.size()));
    for (std::size_t i = 0; i < c.months.size(); ++i) EXPECT_EQ(p.month[i], c.months[i]) << i;
  }
  const struct {
    int day, month;
  } calendar[] = {{0, 0}, {1, 1}, {31, 1}, {32, 2}, {59, 2}, {60, 3}, {334, 11}, {335, 12}, {365, 12}, {366, 0}};
  // Days 0 and 366 give month 0, the answer for a day outside the year. The pairs 31 and 32, 59
  // and 60, and 334 and 335 lie on either side of a month's end.
  for (const auto& c : calendar) EXPECT_EQ(MonthOfDay(c.day), c.month) << "day " << c.day;
}

// The read-out names a point's date: every mode keeps the day of the year of
// the lines a point came from, a monthly mean none.
TEST_F(PlotModeTest, EveryPointKeepsTheDayOfTheYearOfItsLines) {
  const auto days = [](const ClimatePoints& p) {
    // Only the first pointCount entries are filled by the mode, so the rest must stay out of the
    // comparison.
    return std::vector<int>(p.day.begin(), p.day.begin() + p.pointCount);
  };
  openYear();
  PlotAllHours(file, points);
  ASSERT_EQ(points.pointCount, 8760);
  for (int i = 0; i < 8760; ++i) {
    ASSERT_EQ(points.day[static_cast<std::size_t>(i)], test::DayOfLine(i + 1)) << "point " << i;
  }

  std::vector<int> fixedDays;
  for (int m = 1; m <= 12; ++m) {
    // Each day is entered twice because its maximum and its minimum both carry it. 7 February, for
    // example, is day 31 + 7 = 38.
    for (const int d : {7, 11, 21, 28}) fixedDays.insert(fixedDays.end(), 2, DaysBeforeMonth[m] + d);
  }
  std::vector<int> januaryAndFebruary;
  for (int d = 1; d <= 59; ++d) januaryAndFebruary.insert(januaryAndFebruary.end(), 2, d);
  const struct {
    const char* name;
    std::function<void(ClimateFile&, ClimatePoints&)> plot;
    std::vector<int> days;  // of the points, in order
  } cases[] = {
      {"monthly means", [](ClimateFile& f, ClimatePoints& p) { PlotMonthlyMeans(f, p); }, std::vector<int>(12, 0)},
      {"extremes of January and February",
       [](ClimateFile& f, ClimatePoints& p) { PlotDailyMaxMinForMonths(f, {1, 2}, p); }, januaryAndFebruary},
      {"days 7, 11, 21 and 28", [](ClimateFile& f, ClimatePoints& p) { PlotMaxMinOfFixedDays(f, p); }, fixedDays},
      {"30 January to 2 February, hours 23 and 24",
       [](ClimateFile& f, ClimatePoints& p) { PlotSpecifiedDaysAndHours(f, {1, 2, 30, 2, 22, 24}, p); },
       {30, 30, 31, 31, 32, 32, 33, 33}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile year;
    ASSERT_TRUE(year.open(dir.write("year.TRY", YearText())));
    ClimatePoints p;
    c.plot(year, p);
    EXPECT_EQ(days(p), c.days);
  }
}

TEST(AppendClimatePoint, ConvertsEveryWetBulbAsTheChartRoutineDoes) {
  // Tenths of a degree from -70 to 70 °C, as files give them, and values
  // between tenths and beyond that range, which no table holds.
  std::vector<double> wetBulbs;
  // Dividing a whole number by 10 gives the double nearest to each tenth. Adding 0.1 repeatedly
  // would build up rounding errors and miss values that a table of tenths may hold.
  for (int k = -700; k <= 700; ++k) wetBulbs.push_back(k / 10.0);
  for (const double twb : {-80.0, -70.05, 0.05, 12.345, 25.04999, 69.99, 75.0, -0.0}) wetBulbs.push_back(twb);
  auto points = std::make_unique<ClimatePoints>();
  for (const double twb : wetBulbs) {
    // Each result lands at index 0, and the points never fill up however many wet bulbs are tried.
    points->pointCount = 0;
    ASSERT_TRUE(AppendClimatePoint(*points, twb + 3.0, twb));
    const auto expected = static_cast<float>(HumidityRatioFromWetBulb(twb + 3.0, twb, ClimatePressure));
    // Compares the bits, not the values: a result one float step away fails, and so does a zero of
    // the other sign. A faster way of converting has to reproduce the direct calculation exactly.
    ASSERT_EQ(std::memcmp(&points->humidityRatio[0], &expected, sizeof expected), 0) << twb;
  }
}

}  // namespace
}  // namespace termalis
