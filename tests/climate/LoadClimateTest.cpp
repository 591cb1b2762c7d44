#include "climate/LoadClimate.h"

#include "ClimateTestYear.h"
#include "common/SystemError.h"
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

// Answers the parameter dialogs with fixed values, or cancels.
class FixedParameters : public PlotParameterSource {
public:
  std::optional<DayHourWindow> window = DayHourWindow{1, 12, 1, 31, 8, 18};
  std::optional<MonthRange> months = MonthRange{1, 12};
  int questions = 0;
  std::optional<DayHourWindow> askDayHourWindow() override {
    ++questions;
    return window;
  }
  std::optional<MonthRange> askMonthRange() override {
    ++questions;
    return months;
  }
};

class RecordingObserver : public LoadObserver {
public:
  std::vector<std::string> calls;
  void fileOpened() override { calls.push_back("fileOpened"); }
  void parametersConfirmed() override { calls.push_back("parametersConfirmed"); }
  void climateLoadedNotice() override { calls.push_back("climateLoadedNotice"); }
};

const PlotMode AllModes[] = {PlotMode::AllHours, PlotMode::SpecifiedDaysAndHours,
                             PlotMode::DailyMaxMinForMonths, PlotMode::MonthlyMeans,
                             PlotMode::MaxMinOfFixedDays};

std::string ModeName(PlotMode mode) { return "mode " + std::to_string(static_cast<int>(mode)); }

// ClimateData holds 72 KB of points: kept off the stack.
std::unique_ptr<ClimateData> Load(const std::string& path, PlotMode mode, LoadResult* result = nullptr) {
  auto climate = std::make_unique<ClimateData>();
  FixedParameters source;
  const LoadResult r = LoadClimate(path, mode, source, *climate);
  if (result != nullptr) *result = r;
  return climate;
}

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

TEST(LoadClimate, ConvertsEachLineAtStandardPressure) {
  TempDir dir;
  const auto climate = Load(dir.write("one.TRY", "    1235187 01/01 01\r\n"), PlotMode::AllHours);
  ASSERT_EQ(climate->points.pointCount, 8760);
  EXPECT_FLOAT_EQ(climate->points.humidityRatio[0],
                  static_cast<float>(HumidityRatioFromWetBulb(23.5, 18.7, 101325.0)));
  ExpectPoint(climate->points, 0, 23.5, 18.7);
  ExpectPoint(climate->points, 1, 0.0, 0.0);
}

TEST(LoadClimate, LfLineEndsReadAsCrLf) {
  for (const PlotMode mode : AllModes) {
    SCOPED_TRACE(ModeName(mode));
    const auto crlf = Load(DataFile("MANAUS.TRY"), mode);
    const auto lf = Load(DataFile("damaged/MANAUS_LF.TRY"), mode);
    EXPECT_GT(lf->points.pointCount, 0);
    ExpectSamePoints(lf->points, crlf->points);
  }
}

TEST(LoadClimate, MissingLinesOfATruncatedFileAreAtZeroDegrees) {
  LoadResult result;
  const auto truncated =
      Load(DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), PlotMode::AllHours, &result);
  const auto full = Load(DataFile("SAO_PAULO.TRY"), PlotMode::AllHours);
  EXPECT_EQ(result.status, LoadStatus::Ok);
  ASSERT_EQ(truncated->points.pointCount, 8760);
  ClimatePoints first100 = full->points;
  first100.pointCount = 100;
  ClimatePoints truncated100 = truncated->points;
  truncated100.pointCount = 100;
  ExpectSamePoints(truncated100, first100);
  for (int i = 100; i < 8760; ++i) ExpectPoint(truncated->points, i, 0.0, 0.0);
}

TEST(LoadClimate, ALongerFileGivesTheSamePointsAsItsFirstYear) {
  TempDir dir;
  std::string text = YearText();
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
  for (const bool flags : {false, true}) {
    SCOPED_TRACE(flags ? "flags set" : "flags clear");
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    climate->climateLoaded = flags;
    climate->monthlyMeansPlotted = flags;
    FixedParameters source;
    RecordingObserver observer;
    const LoadResult result =
        LoadClimate(path, PlotMode::SpecifiedDaysAndHours, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::CannotOpen);
    EXPECT_EQ(result.message, "Arquivo " + path + "  não encontrado");
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_EQ(climate->climateLoaded, flags);
    EXPECT_EQ(climate->monthlyMeansPlotted, flags);
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(source.questions, 0);
  }
}

TEST(LoadClimate, ADirectoryIsAReadErrorThatStillCompletesTheLoad) {
  TempDir dir;
  const std::string path = dir.path().string();
  for (const PlotMode mode : AllModes) {
    SCOPED_TRACE(ModeName(mode));
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    FixedParameters source;
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::ReadError);
    EXPECT_EQ(result.message, "Erro ao ler o arquivo " + path + ": " + SystemErrorText(EISDIR));
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_TRUE(climate->climateLoaded);
    ASSERT_FALSE(observer.calls.empty());
    EXPECT_EQ(observer.calls.back(), "climateLoadedNotice");
  }
}

TEST(LoadClimate, ACancelledParameterDialogGivesALoadedClimateWithoutPoints) {
  TempDir dir;
  const std::string path = dir.write("year.TRY", YearText());
  for (const PlotMode mode : {PlotMode::SpecifiedDaysAndHours, PlotMode::DailyMaxMinForMonths}) {
    SCOPED_TRACE(ModeName(mode));
    auto climate = std::make_unique<ClimateData>();
    climate->points.pointCount = 5;
    FixedParameters source;
    source.window.reset();
    source.months.reset();
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(source.questions, 1);
    EXPECT_EQ(climate->points.pointCount, 0);
    EXPECT_TRUE(climate->climateLoaded);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"fileOpened", "climateLoadedNotice"}));
  }
}

TEST(LoadClimate, RunsTheChosenModeAndTellsTheWindowSystem) {
  TempDir dir;
  const std::string path = dir.write("year.TRY", YearText());
  const std::vector<std::string> plain = {"fileOpened", "climateLoadedNotice"};
  const std::vector<std::string> asked = {"fileOpened", "parametersConfirmed", "climateLoadedNotice"};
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
    FixedParameters source;
    RecordingObserver observer;
    const LoadResult result = LoadClimate(path, c.mode, source, *climate, &observer);
    EXPECT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(climate->points.pointCount, c.points);
    EXPECT_EQ(climate->monthlyMeansPlotted, c.monthlyMeans);
    EXPECT_TRUE(climate->climateLoaded);
    EXPECT_EQ(observer.calls, c.calls);
  }
}

TEST(LoadClimate, SpecifiedHoursFromTheSourceReachTheMode) {
  TempDir dir;
  auto climate = std::make_unique<ClimateData>();
  FixedParameters source;
  source.window = DayHourWindow{1, 1, 30, 31, 8, 18};
  LoadClimate(dir.write("year.TRY", YearText()), PlotMode::SpecifiedDaysAndHours, source, *climate);
  ASSERT_EQ(climate->points.pointCount, 20);
  ExpectPointFromLine(climate->points, 0, 705);
  ExpectPointFromLine(climate->points, 19, 738);
}

}  // namespace
}  // namespace termalis
