// The one request for a climate both faces make: its checks, its outcomes
// and the warnings it gives as values.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "analysis/ClimateRequest.h"
#include "climate/ClimateFile.h"
#include "climate/PlotModeValidation.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using test::DataFile;
using test::TempDir;

TEST(ClimateRequest, OutcomesAndMessagesOfEachKindOfRequest) {
  TempDir dir;
  const std::string empty = dir.write("empty.TRY", "");
  const std::string missing = (dir.path() / "missing.TRY").string();
  struct Case {
    const char* name;
    ClimateRequest request;
    ClimateLoadOutcome outcome;
    std::string message;
  } cases[] = {
      {"a whole year", {.path = DataFile("SAO_PAULO.TRY")}, ClimateLoadOutcome::Loaded, ""},
      {"a mode that does not exist", {.path = DataFile("SAO_PAULO.TRY"), .mode = 7}, ClimateLoadOutcome::Refused,
       "modo inválido \"7\": use 1, 2, 3, 4 ou 5"},
      // The dialogs' own refusal, before the file is opened (it is not there).
      {"days and hours left empty", {.path = missing, .mode = 2, .months = {"1", "2"}},
       ClimateLoadOutcome::Refused, *ValidateDayHourWindow({"1", "2", "", "", "", ""})},
      {"months the wrong way round", {.path = missing, .mode = 3, .months = {"5", "2"}},
       ClimateLoadOutcome::Refused, *ValidateMonthRange({"5", "2"})},
      {"a file that is not there", {.path = missing}, ClimateLoadOutcome::Failed, CannotOpenMessage(missing, ENOENT)},
      {"an empty file", {.path = empty}, ClimateLoadOutcome::NoHours, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto climate = std::make_unique<ClimateData>();
    const LoadedRequest load = LoadClimateRequest(c.request, *climate);
    EXPECT_EQ(load.outcome, c.outcome);
    if (c.outcome == ClimateLoadOutcome::NoHours) {
      EXPECT_EQ(load.message, NoUsableHourMessage(c.request.path, load.result));
    } else {
      EXPECT_EQ(load.message, c.message);
    }
    if (c.outcome == ClimateLoadOutcome::Loaded) {
      EXPECT_EQ(climate->points.pointCount, 8760);
    }
  }
}

TEST(ClimateRequest, ADamagedYearLoadsWithItsWarningsAsLines) {
  auto climate = std::make_unique<ClimateData>();
  const LoadedRequest load =
      LoadClimateRequest({.path = DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), .mode = 1}, *climate);
  ASSERT_EQ(load.outcome, ClimateLoadOutcome::Loaded);
  // The same lines the health summary gives, never the path or a prefix of
  // either face: each face names the file its own way.
  EXPECT_EQ(load.warnings, ClimateWarnings(load.result));
  ASSERT_FALSE(load.warnings.empty());
  for (const std::string& line : load.warnings) EXPECT_EQ(line.find("SAO_PAULO"), std::string::npos) << line;
}

TEST(ClimateRequest, AWholeYearForTheAdaptiveAnalysisNamesTheHoursItLeavesOut) {
  const auto year = ReadClimateFile(DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"));
  const LoadedRequest load = AdaptiveYearLoad(*year);
  ASSERT_EQ(load.outcome, ClimateLoadOutcome::Loaded);
  ASSERT_FALSE(load.warnings.empty());
  EXPECT_EQ(load.warnings.back(), std::to_string(8760 - year->hoursWithValue()) +
                                      " das 8760 horas sem valor ficam fora da análise adaptativa");
}

TEST(ClimateRequest, ReadingAFileGivesTheOpenErrorAndTakesDashAsAName) {
  TempDir dir;
  int error = 0;
  const auto missing = ReadClimateFile((dir.path() / "none.epw").string(), {}, &error);
  EXPECT_EQ(missing->status, LoadStatus::CannotOpen);
  EXPECT_EQ(error, ENOENT);
  // Only the tool's words make "-" standard input; the file of that name is a file.
  const auto dash = ReadClimateFile(dir.write("-", test::ReadFileBytes(DataFile("SAO_PAULO.TRY"))), {}, &error);
  EXPECT_EQ(dash->status, LoadStatus::Ok);
  EXPECT_EQ(dash->hoursWithValue(), 8760);
  EXPECT_EQ(error, 0);
}

}  // namespace
}  // namespace termalis
