/*
 * Tests loading a climate file from its path to its plotted points, over the plot modes and both
 * file kinds, with files from the test data or written to a temporary directory. Most tests go
 * through Load, which answers the parameter dialogs with fixed values; those that watch the
 * dialogs, the observer or earlier contents call LoadClimate themselves. They check the status and
 * message, the points, the two flags in ClimateData and the health found beside them. Several fill
 * the climate with stale values first, so that a load which left them alone would fail.
 */
#include "climate/LoadClimate.h"

#include "climate/ClimateCheck.h"

#include "ClimateTestYear.h"
#include "support/EpwTestYear.h"
#include "common/SystemError.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace termalis {
namespace {

using test::DataFile;
using test::ExpectPoint;
using test::ExpectPointFromLine;
using test::TempDir;
using test::YearText;

// Answers the parameter dialogs with the whole year, 8 to 18 h; tests may
// change the answers or empty them to cancel.
test::FixedPlotParameters FixedParameters() {
  // The window runs first and last month, first and last day, first and last hour. From 8 to 18 h
  // means hours 9 to 18, ten points a day, as the counts in the tests below show.
  return {DayHourWindow{1, 12, 1, 31, 8, 18}, MonthRange{1, 12}};
}

// Keeps the notices in the order they arrive, so that a test can compare the whole sequence, or
// find that none was sent.
class RecordingObserver : public LoadObserver {
public:
  std::vector<std::string> calls;
  void fileOpened() override { calls.push_back("fileOpened"); }
  void parametersConfirmed() override { calls.push_back("parametersConfirmed"); }
  void climateLoadedNotice() override { calls.push_back("climateLoadedNotice"); }
};

// The loops over every mode take them from here; a mode added to PlotMode must be added by hand to
// be tested.
const PlotMode AllModes[] = {PlotMode::AllHours, PlotMode::SpecifiedDaysAndHours,
                             PlotMode::DailyMaxMinForMonths, PlotMode::MonthlyMeans,
                             PlotMode::MaxMinOfFixedDays};

std::string ModeName(PlotMode mode) { return "mode " + std::to_string(static_cast<int>(mode)); }

// ClimateData holds 72 KB of points: kept off the stack.
std::unique_ptr<ClimateData> Load(const std::string& path, PlotMode mode, LoadResult* result = nullptr) {
  auto climate = std::make_unique<ClimateData>();
  test::FixedPlotParameters source = FixedParameters();
  // No observer is passed. A caller that gives no result drops the status too, and then sees a
  // failed load only through its points.
  const LoadResult r = LoadClimate(path, mode, source, *climate);
  if (result != nullptr) *result = r;
  return climate;
}

// Values are compared exactly, without a tolerance, as both sides come from the same readings. A
// fatal failure leaves only this helper; the calling test goes on.
void ExpectSamePoints(const ClimatePoints& a, const ClimatePoints& b) {
  ASSERT_EQ(a.pointCount, b.pointCount);
  for (int i = 0; i < a.pointCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ASSERT_EQ(a.dryBulb[k], b.dryBulb[k]) << "point " << i;
    ASSERT_EQ(a.humidityRatio[k], b.humidityRatio[k]) << "point " << i;
  }
}

TEST(LoadClimate, SaoPauloAllHours) {
  LoadResult result;
  const auto climate = Load(DataFile("SAO_PAULO.TRY"), PlotMode::AllHours, &result);
  EXPECT_EQ(result.status, LoadStatus::Ok);
  EXPECT_EQ(result.message, "");
  EXPECT_TRUE(climate->climateLoaded);
  EXPECT_FALSE(climate->monthlyMeansPlotted);
  ASSERT_EQ(climate->points.pointCount, 8760);
  // "    1240225 01/01 01" and "  365240192 12/31 24".
  ExpectPoint(climate->points, 0, 24.0, 22.5);
  ExpectPoint(climate->points, 8759, 24.0, 19.2);
}

// Columns 6 to 8 hold the dry bulb and 9 to 11 the wet bulb, both in tenths: after the hour number
// 1, 235 is 23.5 °C and 187 is 18.7 °C. The expected ratio is narrowed to float like the stored
// one.
TEST(LoadClimate, ConvertsEachLineAtStandardPressure) {
  TempDir dir;
  const auto climate = Load(dir.write("one.TRY", "    1235187 01/01 01\r\n"), PlotMode::AllHours);
  ASSERT_EQ(climate->points.pointCount, 1);
  EXPECT_FLOAT_EQ(climate->points.humidityRatio[0],
                  static_cast<float>(HumidityRatioFromWetBulb(23.5, 18.7, 101325.0)));
  ExpectPoint(climate->points, 0, 23.5, 18.7);
}

TEST(LoadClimate, LfLineEndsReadAsCrLf) {
  for (const PlotMode mode : AllModes) {
    SCOPED_TRACE(ModeName(mode));
    const auto crlf = Load(DataFile("MANAUS.TRY"), mode);
    const auto lf = Load(DataFile("damaged/MANAUS_LF.TRY"), mode);
    // Two empty loads would compare equal, so the LF file must first be seen to give points.
    EXPECT_GT(lf->points.pointCount, 0);
    ExpectSamePoints(lf->points, crlf->points);
  }
}

// Regression: the 8660 hours a 100-line year lacks were plotted at 0 °C, so
// a truncated year passed for a cold one (98.8 % heating).
TEST(LoadClimate, TheHoursATruncatedFileDoesNotReachAreLeftOut) {
  LoadResult result;
  const auto truncated =
      Load(DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), PlotMode::AllHours, &result);
  const auto full = Load(DataFile("SAO_PAULO.TRY"), PlotMode::AllHours);
  EXPECT_EQ(result.status, LoadStatus::Ok);
  // Lowering the count of a copy is enough: ExpectSamePoints stops at pointCount, so the full
  // year's later points are not compared.
  ClimatePoints first100 = full->points;
  first100.pointCount = 100;
  ExpectSamePoints(truncated->points, first100);

  // Every mode reads only the hours the file has: 100 lines are the first
  // four days and four hours of 1 January.
  struct Case {
    PlotMode mode;
    int points;
  };
  // 100 lines are 4 × 24 + 4, so day 5 has hours 1 to 4 only: enough for a maximum and a minimum,
  // but none inside the window.
  const Case cases[] = {
      {PlotMode::AllHours, 100},
      {PlotMode::SpecifiedDaysAndHours, 40},  // 9 to 18 h of days 1 to 4; day 5 ends at 4 h
      {PlotMode::DailyMaxMinForMonths, 10},   // the extremes of days 1 to 5
      {PlotMode::MonthlyMeans, 1},            // January's mean of its first 100 hours
      {PlotMode::MaxMinOfFixedDays, 0},       // day 7 is past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    EXPECT_EQ(Load(DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), c.mode)->points.pointCount, c.points);
  }
}

TEST(LoadClimate, ALongerFileGivesTheSamePointsAsItsFirstYear) {
  TempDir dir;
  std::string text = YearText();
  // By the same columns each added line reads 99.9 °C for both bulbs, so taking in even one would
  // add a point or shift a mean or a maximum.
  for (int i = 0; i < 8760; ++i) text += "    1999999\r\n";
  for (const PlotMode mode : AllModes) {
    SCOPED_TRACE(ModeName(mode));
    const auto year = Load(dir.write("year.TRY", YearText()), mode);
    const auto longer = Load(dir.write("longer.TRY", text), mode);
    ExpectSamePoints(longer->points, year->points);
  }
}

TEST(LoadClimate, AFileThatCannotBeOpenedChangesNothingButThePointCount) {
  TempDir dir;
  // Longer than the 79 characters of a path in the file dialog.
  const std::string path = (dir.path() / (std::string(200, 'x') + ".TRY")).string();
  // Both starting values are tried: with one alone, a load that reset the flags to that value
  // would pass for one that kept them.
  for (const bool flags : {false, true}) {
    SCOPED_TRACE(flags ? "flags set" : "flags clear");
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    climate->climateLoaded = flags;
    climate->monthlyMeansPlotted = flags;
    test::FixedPlotParameters source = FixedParameters();
    RecordingObserver observer;
    const LoadResult result =
        LoadClimate(path, PlotMode::SpecifiedDaysAndHours, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::CannotOpen);
    EXPECT_EQ(result.message, "Arquivo " + path + "  não encontrado");
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_EQ(climate->climateLoaded, flags);
    EXPECT_EQ(climate->monthlyMeansPlotted, flags);
    // The file is opened before anything is asked or announced, so a failure to open leaves both
    // the observer and the dialogs untouched.
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(source.questions, 0);
  }
}

// On Linux a directory can be opened for reading and fails only at the first read, with EISDIR.
// That gets past the CannotOpen case above: the climate counts as loaded, with no points.
TEST(LoadClimate, ADirectoryIsAReadErrorThatStillCompletesTheLoad) {
  TempDir dir;
  const std::string path = dir.path().string();
  for (const PlotMode mode : AllModes) {
    SCOPED_TRACE(ModeName(mode));
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    test::FixedPlotParameters source = FixedParameters();
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::ReadError);
    EXPECT_EQ(result.message, "Erro ao ler o arquivo " + path + ": " + SystemErrorText(EISDIR));
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_TRUE(climate->climateLoaded);
    ASSERT_FALSE(observer.calls.empty());
    // Only the last call is compared, because the modes that ask for parameters may send one more
    // before it.
    EXPECT_EQ(observer.calls.back(), "climateLoadedNotice");
  }
}

TEST(LoadClimate, ACancelledParameterDialogGivesALoadedClimateWithoutPoints) {
  TempDir dir;
  const std::string path = dir.write("year.TRY", YearText());
  // These are the two modes that ask; the others never open a dialog that could be cancelled.
  for (const PlotMode mode : {PlotMode::SpecifiedDaysAndHours, PlotMode::DailyMaxMinForMonths}) {
    SCOPED_TRACE(ModeName(mode));
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    test::FixedPlotParameters source = FixedParameters();
    // Both answers are emptied, so each mode meets its own cancelled dialog.
    source.window.reset();
    source.months.reset();
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(source.questions, 1);
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_TRUE(climate->climateLoaded);
    // Cancelling skips parametersConfirmed, but the closing notice still comes.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"fileOpened", "climateLoadedNotice"}));
  }
}

TEST(LoadClimate, RunsTheChosenModeAndTellsTheWindowSystem) {
  TempDir dir;
  const std::string path = dir.write("year.TRY", YearText());
  const std::vector<std::string> plain = {"fileOpened", "climateLoadedNotice"};
  const std::vector<std::string> asked = {"fileOpened", "parametersConfirmed", "climateLoadedNotice"};
  // 365 × 10 is hours 9 to 18 of each day, and 730 a maximum and a minimum for each. The modes
  // that ask differ from the rest by parametersConfirmed, between the other two notices.
  const struct {
    PlotMode mode;
    int points;
    bool monthlyMeans;
    std::vector<std::string> calls;
  } cases[] = {
      {PlotMode::AllHours, 8760, false, plain},
      {PlotMode::SpecifiedDaysAndHours, 365 * 10, false, asked},
      {PlotMode::DailyMaxMinForMonths, 730, false, asked},
      {PlotMode::MonthlyMeans, 12, true, plain},
      {PlotMode::MaxMinOfFixedDays, 96, false, plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    auto climate = std::make_unique<ClimateData>();
    // Left over from an earlier load of monthly means.
    climate->monthlyMeansPlotted = true;
    test::FixedPlotParameters source = FixedParameters();
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, c.mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(climate->points.pointCount, c.points);
    // The flag was set before the load, so the modes other than monthly means must clear it, not
    // merely leave it alone.
    EXPECT_EQ(climate->monthlyMeansPlotted, c.monthlyMeans);
    EXPECT_TRUE(climate->climateLoaded);
    EXPECT_EQ(observer.calls, c.calls);
  }
}

TEST(LoadClimate, SpecifiedHoursFromTheSourceReachTheMode) {
  TempDir dir;
  auto climate = std::make_unique<ClimateData>();
  test::FixedPlotParameters source = FixedParameters();
  // Two days, 30 and 31 January, of ten hours each: 20 points.
  source.window = DayHourWindow{1, 1, 30, 31, 8, 18};
  LoadClimate(dir.write("year.TRY", YearText()), PlotMode::SpecifiedDaysAndHours, source, *climate);
  ASSERT_EQ(climate->points.pointCount, 20);
  ExpectPointFromLine(climate->points, 0, 705);
  ExpectPointFromLine(climate->points, 19, 738);
}


// An EPW is told by LOCATION and its comma at the start, in either case and after an optional byte
// order mark. The extension decides nothing, and LOCATION without the comma leaves the file
// fixed-column.
TEST(LoadClimate, AnEpwIsKnownByItsFirstLineWhateverItsName) {
  TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    ClimateFileKind kind;
  } cases[] = {
      {"clima.epw", test::EpwYearText(), ClimateFileKind::Epw},
      {"clima.TRY", test::EpwYearText(), ClimateFileKind::Epw},
      {"clima.dat", "\xEF\xBB\xBF" + test::EpwYearText(), ClimateFileKind::Epw},
      {"minusculas.epw", "location" + test::EpwYearText().substr(8), ClimateFileKind::Epw},
      {"year.epw", YearText(), ClimateFileKind::FixedColumn},
      {"LOCATION sem virgula.TRY", "LOCATION" + YearText(), ClimateFileKind::FixedColumn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult result;
    const auto climate = Load(dir.write(c.name, c.bytes), PlotMode::AllHours, &result);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_TRUE(climate->climateLoaded);
    ASSERT_EQ(climate->points.pointCount, 8760);
    if (c.kind == ClimateFileKind::Epw) {
      EXPECT_EQ(result.location.placeName(), "Cidade Teste, SP, BRA");
      EXPECT_TRUE(result.health.clean());
      // Hour 150: 25.0 °C with a 14.0 °C wet bulb, converted at 101325 Pa as every climate point.
      ExpectPoint(climate->points, 149, 25.0, 14.0);
    }
  }
}

TEST(LoadClimate, EpwHoursWithoutAUsableRowAreLeftOutInEveryMode) {
  TempDir dir;
  // No row for 1 January hour 5, and hour 10 with its dry bulb marked missing.
  std::string text = test::EpwHeader();
  for (int n = 1; n <= 8760; ++n) {
    if (n == 5) continue;
    const auto time = test::TimeOfHour(n);
    text += n == 10 ? test::EpwRow(time.month, time.day, time.hour, "99.9") : test::EpwYearRow(n);
  }
  const std::string path = dir.write("gaps.epw", text);
  // Hour 5 lies outside hours 9 to 18, so the window loses one point and all hours lose two. 1
  // January keeps 22 hours, still enough for its extremes and for January's mean.
  const struct {
    PlotMode mode;
    int points;
  } cases[] = {
      {PlotMode::AllHours, 8758},
      {PlotMode::SpecifiedDaysAndHours, 365 * 10 - 1},  // hour 10 of 1 January is in the window
      {PlotMode::DailyMaxMinForMonths, 730},
      {PlotMode::MonthlyMeans, 12},
      {PlotMode::MaxMinOfFixedDays, 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    LoadResult result;
    const auto climate = Load(path, c.mode, &result);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(climate->points.pointCount, c.points);
    // The health covers the whole file, so its counts are the same whichever mode chose the
    // points.
    EXPECT_EQ(result.health.hoursWithoutPoint, 2);
    EXPECT_EQ(result.health[ClimateProblem::MissingHour], 1);
    EXPECT_EQ(result.health[ClimateProblem::MissingValue], 1);
    for (int i = 0; i < climate->points.pointCount; ++i) {
      // An hour without a usable row, if plotted at 0 °C, would fall below this bound.
      ASSERT_GE(climate->points.dryBulb[static_cast<std::size_t>(i)], 10.0f) << "point " << i;
    }
  }
  LoadResult result;
  const auto all = Load(path, PlotMode::AllHours, &result);
  // Points close up over the gaps: index 3 is hour 4, index 4 is already hour 6, and after hour 10
  // drops out index 8 is hour 11.
  EXPECT_FLOAT_EQ(all->points.dryBulb[3], static_cast<float>(test::EpwDryBulb(4)));
  EXPECT_FLOAT_EQ(all->points.dryBulb[4], static_cast<float>(test::EpwDryBulb(6)));
  EXPECT_FLOAT_EQ(all->points.dryBulb[7], static_cast<float>(test::EpwDryBulb(9)));
  EXPECT_FLOAT_EQ(all->points.dryBulb[8], static_cast<float>(test::EpwDryBulb(11)));
}

TEST(LoadClimate, ADamagedFixedColumnYearStillLoadsAndTellsItsHealth) {
  LoadResult result;
  const auto climate = Load(DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), PlotMode::MonthlyMeans, &result);
  EXPECT_EQ(result.status, LoadStatus::Ok);
  EXPECT_EQ(result.kind, ClimateFileKind::FixedColumn);
  EXPECT_EQ(climate->points.pointCount, 1);  // January's first 100 hours
  EXPECT_EQ(result.health.lines, 100);
  // 8760 − 100 hours are missing. Past the end of a fixed-column file they are not also counted as
  // hours without a point, as the gaps in the EPW year above are.
  EXPECT_EQ(result.health[ClimateProblem::MissingHour], 8660);
  EXPECT_EQ(result.health.hoursWithoutPoint, 0);
}

TEST(LoadClimate, AFailurePastTheModesLinesCutsOnlyTheHealthShort) {
  // An over-long line past the year: the points are whole and the load
  // succeeds; reading on for the health meets the line, as the check does.
  TempDir dir;
  const std::string path =
      dir.write("tail.TRY", YearText() + std::string(MaxClimateLineBytes + 1, '9') + "\r\n");
  LoadResult result;
  const auto climate = Load(path, PlotMode::AllHours, &result);
  EXPECT_EQ(result.status, LoadStatus::Ok);
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(climate->points.pointCount, 8760);
  // readFailed is separate from the status: it tells that the reading broke off somewhere, even
  // when the mode already had all its lines.
  EXPECT_TRUE(result.readFailed);
  EXPECT_TRUE(result.health.stoppedEarly);
  EXPECT_EQ(result.health.stopReason, "a linha 8761 tem mais de 1048576 caracteres");
  const ClimateCheck check = CheckClimateYear(ReadClimateYear(path));
  // The check needs the whole file, so the same line that leaves the load Ok is a read error here.
  EXPECT_EQ(check.status, LoadStatus::ReadError);
  EXPECT_EQ(check.health.stopReason, result.health.stopReason);

  // A failure while the mode reads fails the load, with the same reason.
  const std::string early =
      dir.write("early.TRY", YearText(100) + std::string(MaxClimateLineBytes + 1, '9') + "\r\n");
  const auto cut = Load(early, PlotMode::AllHours, &result);
  EXPECT_EQ(result.status, LoadStatus::ReadError);
  EXPECT_TRUE(result.readFailed);
  // The points read before the failure are kept.
  EXPECT_EQ(cut->points.pointCount, 100);
  EXPECT_EQ(result.health.stopReason, "a linha 101 tem mais de 1048576 caracteres");
}

}  // namespace
}  // namespace termalis
