/*
 * Checks how damage in a climate file is recorded, put into words and reported by the two ways of
 * reading a year. ClimateHealth is first fed by hand to show how it merges lines into ranges, caps
 * their number and keeps exact counts. Then whole files pass through ReadClimateYear and
 * CheckClimateYear, and their ranges, line totals and stop reasons are compared. Last, LoadClimate
 * reads the same files in five modes, and its health has to equal the check's, apart from the
 * hours without a point.
 */
#include "climate/ClimateCheck.h"
#include "climate/ClimateHealth.h"
#include "climate/LoadClimate.h"

#include "ClimateTestYear.h"
#include "support/EpwTestYear.h"
#include "support/CoreFakes.h"
#include "HealthRanges.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace termalis {
namespace {

using test::DataFile;
using test::TempDir;
using P = ClimateProblem;

using test::ExpectRanges;

// A line joins the latest range of its own problem if it follows directly on it. WetAboveDry 4
// therefore extends 3 although another problem was noted in between, while NotANumber 5 does not
// go back to 2 to 4, because 9 has opened a later range by then.
TEST(ClimateHealth, MergesConsecutiveLinesOfOneProblem) {
  ClimateHealth health;
  for (const long long line : {2, 3, 4, 9}) health.note(P::NotANumber, line);
  health.note(P::WetAboveDry, 3);
  health.note(P::NotANumber, 5);
  health.note(P::WetAboveDry, 4);
  health.noteRange(P::MissingHour, 101, 8760);
  health.noteRange(P::MissingHour, 10, 5);  // empty, counts nothing
  ExpectRanges(health, {{P::NotANumber, 2, 4}, {P::NotANumber, 9, 9}, {P::WetAboveDry, 3, 4},
                        {P::NotANumber, 5, 5}, {P::MissingHour, 101, 8760}});
  // The counts are of lines, not ranges: 2, 3, 4, 9 and 5 make five. For the missing hours it is
  // 8760 - 101 + 1 = 8660.
  EXPECT_EQ(health[P::NotANumber], 5);
  EXPECT_EQ(health[P::WetAboveDry], 2);
  EXPECT_EQ(health[P::MissingHour], 8660);
  EXPECT_FALSE(health.clean());
  EXPECT_TRUE(ClimateHealth{}.clean());
}

TEST(ClimateHealth, KeepsAFixedNumberOfRangesAndExactCounts) {
  ClimateHealth health;
  // Every other line: no two merge.
  for (long long line = 1; line <= 2 * 5000; line += 2) health.note(P::ShortLine, line);
  // A run that starts after the cap is left out whole, as one range.
  for (long long line = 20001; line <= 20100; ++line) health.note(P::ShortLine, line);
  // The odd lines up to 9999 would make 5000 ranges of one line, of which the first
  // MaxProblemRanges are kept.
  EXPECT_EQ(health.ranges.size(), static_cast<std::size_t>(MaxProblemRanges));
  // The 5000 single lines less those kept, plus one for the run from 20001 to 20100, which is left
  // out as a single range.
  EXPECT_EQ(health.rangesLeftOut, 5000 - MaxProblemRanges + 1);
  // The counts ignore the cap: 5000 single lines and the run of 100.
  EXPECT_EQ(health[P::ShortLine], 5100);
  // A kept range still grows after the cap.
  ClimateHealth growing;
  // The odd lines up to 2 * MaxProblemRanges - 1 fill the list exactly, with none left out yet.
  for (long long line = 1; line <= 2 * MaxProblemRanges; line += 2) growing.note(P::NotANumber, line);
  // Follows directly on the last kept range, so that range grows and no new one is needed.
  growing.note(P::NotANumber, 2 * MaxProblemRanges);
  EXPECT_EQ(growing.ranges.back().last, 2 * MaxProblemRanges);
  EXPECT_EQ(growing.rangesLeftOut, 0);
}

TEST(ClimateHealth, NamesHoursAndRangesInPortuguese) {
  // Hours count from 1 through a year of 365 days: 59 days of 24 hours make 1416, the last hour of
  // 28 February, and 1417 is already 1 March. Numbers outside 1 to 8760 give "?".
  const struct {
    long long hour;
    const char* text;
  } hours[] = {{1, "01/01, hora 1"},    {24, "01/01, hora 24"}, {1416, "28/02, hora 24"}, {1417, "01/03, hora 1"},
               {8760, "31/12, hora 24"}, {0, "?"},               {8761, "?"}};
  for (const auto& h : hours) EXPECT_EQ(HourOfYearText(h.hour), h.text) << h.hour;

  using K = ClimateFileKind;
  EXPECT_EQ(RangeText({P::ShortLine, 9, 9}, K::FixedColumn), "linha 9");
  // A missing hour of a fixed-column file is named by its line, that of an EPW by date and hour.
  // Other problems of an EPW are still named by line, as the last of these cases shows.
  EXPECT_EQ(RangeText({P::MissingHour, 101, 8760}, K::FixedColumn), "linhas 101 a 8760");
  EXPECT_EQ(RangeText({P::MissingHour, 5, 5}, K::Epw), "01/01, hora 5");
  EXPECT_EQ(RangeText({P::MissingHour, 8758, 8760}, K::Epw), "31/12, hora 22 a 31/12, hora 24");
  EXPECT_EQ(RangeText({P::MissingValue, 18, 20}, K::Epw), "linhas 18 a 20");

  ClimateHealth health;
  health.note(P::ShortLine, 9);
  health.note(P::ShortLine, 10);
  health.noteRange(P::MissingHour, 101, 8760);
  // A problem takes one line of text: the full count, then its first range alone.
  EXPECT_EQ(SummariseClimateHealth(health, K::FixedColumn),
            (std::vector<std::string>{
                "linhas com menos de 11 caracteres: 2 (primeira ocorrência: linhas 9 a 10)",
                "linhas que faltam para 8760 (horas deixadas de fora): 8660 (primeira ocorrência: linhas 101 a 8760)"}));
  // The reason for an early stop comes last, after the problems.
  health.stoppedEarly = true;
  health.stopReason = "a linha 19 tem mais de 1048576 caracteres";
  EXPECT_EQ(SummariseClimateHealth(health, K::FixedColumn).back(),
            "leitura interrompida: a linha 19 tem mais de 1048576 caracteres");
  EXPECT_TRUE(SummariseClimateHealth(ClimateHealth{}, K::Epw).empty());
  // Every problem has its texts for an EPW, and the five shared ones for a fixed-column file.
  for (int k = 0; k < ClimateProblemCount; ++k) {
    // The cast relies on the enumerators running from 0 to ClimateProblemCount - 1 without a gap.
    const auto problem = static_cast<P>(k);
    EXPECT_FALSE(TextOf(problem, K::Epw).summary.empty()) << k;
    // The shared problems are those up to MissingHour, so the order of the enumerators matters
    // here.
    if (k <= static_cast<int>(P::MissingHour)) {
      EXPECT_FALSE(TextOf(problem, K::FixedColumn).summary.empty()) << k;
    }
  }
}

TEST(CheckClimateFile, ReportsTheDamagedFixedColumnFiles) {
  const struct {
    const char* name;
    std::string path;
    std::vector<ClimateProblemRange> ranges;
    long long lines;
  } cases[] = {
      {"clean year", DataFile("SAO_PAULO.TRY"), {}, 8760},
      {"bare LF line ends read as CR LF", DataFile("damaged/MANAUS_LF.TRY"), {}, 8760},
      {"only 100 lines", DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), {{P::MissingHour, 101, 8760}}, 100},
      // data/README.md lists the damage line by line; by the program's rule
      // "-3." and "1." (lines 11 and 12) are not numbers, a TAB is not a
      // blank (line 7), and the byte-order mark shifts line 1's fields.
      {"byte-order mark and twelve damaged lines",
       DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY"),
       {{P::WetAboveDry, 1, 2},
        {P::NotANumber, 2, 3},
        {P::NotANumber, 5, 5},
        {P::WetAboveDry, 5, 6},
        {P::NotANumber, 7, 7},
        {P::ShortLine, 9, 10},
        {P::NotANumber, 11, 12}},
       8760},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateCheck check = CheckClimateYear(ReadClimateYear(c.path));
    EXPECT_EQ(check.status, LoadStatus::Ok);
    EXPECT_EQ(check.kind, ClimateFileKind::FixedColumn);
    EXPECT_EQ(check.health.lines, c.lines);
    ExpectRanges(check.health, c.ranges);
    // A file is clean just when no range is expected for it.
    EXPECT_EQ(check.health.clean(), c.ranges.empty());
  }
}

TEST(CheckClimateFile, ReportsLinesBeyondTheYearAndEveryFieldRule) {
  TempDir dir;
  // Line 3: blanks only in the fields; line 4: 10 characters.
  std::string text = "    1250200\r\n    1250200\r\n    1      \r\n    125020\r\n";
  // Starts at 5 because four lines are there already, and so fills the year to exactly 8760. The
  // ten lines after it are 8761 to 8770.
  for (int i = 5; i <= 8760; ++i) text += "    1250200 01/01 01\r\n";
  for (int i = 0; i < 10; ++i) text += "    1999999\r\n";
  const ClimateCheck check = CheckClimateYear(ReadClimateYear(dir.write("long.TRY", text)));
  // Blank fields read as 0.0 but are reported as no number here. The line of 10 characters is
  // reported as short and nothing else, and the lines past the year simply as beyond it.
  ExpectRanges(check.health, {{P::NotANumber, 3, 3}, {P::ShortLine, 4, 4}, {P::BeyondYear, 8761, 8770}});
  EXPECT_EQ(check.health.lines, 8770);

  const ClimateCheck empty = CheckClimateYear(ReadClimateYear(dir.write("empty.TRY", "")));
  // A file without lines lacks the whole year, as one single range.
  ExpectRanges(empty.health, {{P::MissingHour, 1, 8760}});
  EXPECT_EQ(empty.health.lines, 0);

  // A path that cannot be opened and a folder that opens but cannot be read have different
  // statuses; the folder also counts as stopped early.
  const ClimateCheck missing = CheckClimateYear(ReadClimateYear((dir.path() / "none.TRY").string()));
  EXPECT_EQ(missing.status, LoadStatus::CannotOpen);
  EXPECT_NE(missing.message.find("none.TRY  não encontrado"), std::string::npos);

  const ClimateCheck folder = CheckClimateYear(ReadClimateYear(dir.path().string()));
  EXPECT_EQ(folder.status, LoadStatus::ReadError);
  EXPECT_TRUE(folder.health.stoppedEarly);
}

TEST(CheckClimateFile, AnEndlessStreamOfLinesIsReadOnlyUpToTheLimit) {
  TempDir dir;
  std::string text;
  text.reserve(static_cast<std::size_t>(MaxClimateFileLines + 10) * 2);
  for (long long i = 0; i < MaxClimateFileLines + 10; ++i) text += "\n";
  const ClimateCheck check = CheckClimateYear(ReadClimateYear(dir.write("many.TRY", text)));
  // Reaching the line limit is not an error: the status stays Ok, and the early stop is told in
  // the health.
  EXPECT_EQ(check.status, LoadStatus::Ok);
  EXPECT_TRUE(check.health.stoppedEarly);
  EXPECT_EQ(check.health.stopReason, "o arquivo tem mais de 100000 linhas; o resto não foi lido");
  EXPECT_EQ(check.health[P::BeyondYear], MaxClimateFileLines - 8760);
}

TEST(CheckClimateFile, BothKindsStopAtTheSameLineLimit) {
  // The limit counts every line, the header of an EPW too; a file of exactly
  // that many lines is read whole.
  TempDir dir;
  const auto withLines = [](std::string text, long long lines) {
    // Starts from the line ends already in the text, an EPW's header lines included, so the padded
    // text has exactly the number of lines asked for.
    for (long long n = std::count(text.begin(), text.end(), '\n'); n < lines; ++n) text += " \n";
    return text;
  };
  const std::string limit = "o arquivo tem mais de 100000 linhas; o resto não foi lido";
  const struct {
    const char* name;
    std::string text;
    bool stopped;
  } cases[] = {
      {"fixed-column at the limit", withLines(test::YearText(8760), MaxClimateFileLines), false},
      {"fixed-column past it", withLines(test::YearText(8760), MaxClimateFileLines + 1), true},
      {"EPW at the limit", withLines(test::EpwYearText(8760), MaxClimateFileLines), false},
      {"EPW past it", withLines(test::EpwYearText(8760), MaxClimateFileLines + 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateCheck check = CheckClimateYear(ReadClimateYear(dir.write("limit", c.text)));
    EXPECT_EQ(check.status, LoadStatus::Ok);
    EXPECT_EQ(check.health.stoppedEarly, c.stopped);
    EXPECT_EQ(check.health.stopReason, c.stopped ? limit : "");
    // The line after the limit is read only to learn that it is there.
    EXPECT_EQ(check.health.lines, MaxClimateFileLines + (c.stopped ? 1 : 0));
    // The limit lies far behind the last hour of the year, so stopping there costs no usable hour.
    EXPECT_EQ(check.health.usableHours, 8760);
  }
}

// Every field of the health but hoursWithoutPoint, which is the mode's.
void ExpectSameHealth(const ClimateHealth& load, const ClimateHealth& check, ClimateFileKind kind) {
  EXPECT_EQ(load.lines, check.lines);
  EXPECT_EQ(load.count, check.count);
  EXPECT_EQ(load.rangesLeftOut, check.rangesLeftOut);
  EXPECT_EQ(load.leapDayRowsDropped, check.leapDayRowsDropped);
  EXPECT_EQ(load.usableHours, check.usableHours);
  EXPECT_EQ(load.semicolonRows, check.semicolonRows);
  EXPECT_EQ(load.stoppedEarly, check.stoppedEarly);
  EXPECT_EQ(load.stopReason, check.stopReason);
  ExpectRanges(load, check.ranges);
  EXPECT_EQ(SummariseClimateHealth(load, kind), SummariseClimateHealth(check, kind));
}

TEST(LoadClimate, ReportsOnTheWholeFileAsTheCheckDoesWhateverTheModeRead) {
  // Damage past what modes 2 and 3 read (two days of March, February), lines
  // beyond the year, a file past the line limit: the load reads on after
  // the mode, so its health is the check's.
  TempDir dir;
  std::string fixed = test::YearText(8760);
  // Replaces one line's first 11 characters by as many others, so the fields stay in their columns
  // and the first becomes " x0", no number. If the searched text were not in the year, replace
  // would throw on the npos that find returns.
  fixed.replace(fixed.find("    1110  1"), 11, "    1 x0  1");
  fixed += "    1999999\r\n";
  std::string epw = test::EpwYearText(8760);
  const std::string december = test::EpwYearRow(8000);
  // Leaves a row with its date and hour but without its values; the row added below is one more
  // than the year has.
  epw.replace(epw.find(december), december.size(), "2005,12,1,9,0\r\n");
  epw += "2005,1,1,1,0\r\n";
  std::string longFixed = test::YearText(8760);
  // The year has 8760 lines, so the total comes to five more than the limit.
  for (long long i = 8760; i < MaxClimateFileLines + 5; ++i) longFixed += "\n";
  const struct {
    const char* name;
    std::string path;
    ClimateFileKind kind;
  } files[] = {
      {"fixed-column", dir.write("year.TRY", fixed), ClimateFileKind::FixedColumn},
      {"EPW", dir.write("year.epw", epw), ClimateFileKind::Epw},
      {"past the line limit", dir.write("long.TRY", longFixed), ClimateFileKind::FixedColumn},
  };
  auto climate = std::make_unique<ClimateData>();
  // The source holds both choices at once, 1 and 2 March for the mode of days and hours and
  // February for the mode of months, so one object serves all the modes.
  test::FixedPlotParameters source{DayHourWindow{3, 3, 1, 2, 8, 10}, MonthRange{2, 2}};
  for (const auto& file : files) {
    const ClimateCheck check = CheckClimateYear(ReadClimateYear(file.path));
    ASSERT_EQ(check.status, LoadStatus::Ok);
    // Makes sure that there is damage to compare; two clean reports would agree without showing
    // anything.
    ASSERT_FALSE(check.health.clean());
    for (const PlotMode mode : {PlotMode::AllHours, PlotMode::SpecifiedDaysAndHours, PlotMode::DailyMaxMinForMonths,
                                PlotMode::MonthlyMeans, PlotMode::MaxMinOfFixedDays}) {
      SCOPED_TRACE(std::string(file.name) + ", mode " + std::to_string(static_cast<int>(mode)));
      const LoadResult load = LoadClimate(file.path, mode, source, *climate);
      EXPECT_EQ(load.status, LoadStatus::Ok);
      EXPECT_FALSE(load.readFailed);
      EXPECT_EQ(load.kind, file.kind);
      ExpectSameHealth(load.health, check.health, file.kind);
      // The hours without a point are those the mode read past.
      EXPECT_LE(load.health.hoursWithoutPoint, check.health.hoursWithoutPoint);
      if (mode == PlotMode::AllHours) {
        EXPECT_EQ(load.health.hoursWithoutPoint, check.health.hoursWithoutPoint);
      }
    }
  }
  // Two days of March in the EPW end before December: its hour there is not the mode's.
  const LoadResult window = LoadClimate(files[1].path, PlotMode::SpecifiedDaysAndHours, source, *climate);
  // The count for the mode is 0 while the problems of the whole file are still reported, the
  // damaged row as a missing hour and the added one as beyond the year.
  EXPECT_EQ(window.health.hoursWithoutPoint, 0);
  EXPECT_GT(window.health[P::MissingHour], 0);
  EXPECT_EQ(window.health[P::BeyondYear], 1);
  EXPECT_EQ(CheckClimateYear(ReadClimateYear(files[2].path)).health.stopReason,
            "o arquivo tem mais de 100000 linhas; o resto não foi lido");
}

}  // namespace
}  // namespace termalis
