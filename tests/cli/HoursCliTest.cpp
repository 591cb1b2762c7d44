// termalis-cli hours: every hour of the year, one row each, as analyse counts
// them and explain explains them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "TableWriter.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// The fields of a CSV line without quotes.
std::vector<std::string> Fields(const std::string& line) {
  // Starts with one empty field, so n commas always give n + 1 fields: "a,,b" becomes "a", "" and
  // "b", and an empty line gives a single empty field. Empty cells therefore keep their column.
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Checks the rows against two other commands: their zones, added up over the year, against
// analyse, and three single hours against explain.
TEST(CliHours, GivesEveryHourAsAnalyseCountsItAndExplainExplainsIt) {
  const CliRun run = Cli({"hours", SaoPauloEpw});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The header plus 365 days of 24 hours. With the header at index 0, the row of hour n of the
  // year is lines[n].
  ASSERT_EQ(lines.size(), 1u + 8760u);
  const std::vector<std::string> columns = Fields(lines[0]);
  ASSERT_EQ(columns.size(), 12u);
  EXPECT_EQ(columns.front(), "month");
  EXPECT_EQ(columns.at(10), "zone");

  // The zones of the year's rows are analyse's counts of mode 1.
  std::map<std::string, int> zones;
  // Column 10 is the zone, as the header check above has established; the prefix turns its value
  // into the key analyse uses in JSON.
  for (std::size_t i = 1; i < lines.size(); ++i) ++zones["zone_" + Fields(lines[i]).at(10)];
  const CliRun counts = Cli({"analyse", SaoPauloEpw, "--format", "json"});
  for (const auto& [zone, count] : zones) {
    const std::string entry = "\"" + zone + "\": " + std::to_string(count);
    // The character after the number is part of the match, otherwise a count of 12 would also be
    // found in 120. A zone without hours is not in the map and is not compared.
    EXPECT_TRUE(counts.out.find(entry + ",") != std::string::npos || counts.out.find(entry + "}") != std::string::npos)
        << zone << " " << count;
  }

  // An hour's row holds what explain says of it.
  const struct {
    const char *month, *day, *hour;
    // Hour of the year, from 1. For 14 July at hour 15, 194 whole days come before: 194 * 24 + 15
    // = 4671.
    std::size_t row;
  } hours[] = {{"1", "1", "1", 1}, {"7", "14", "15", 4671}, {"12", "31", "24", 8760}};
  for (const auto& h : hours) {
    SCOPED_TRACE(std::to_string(h.row));
    const std::vector<std::string> row = Fields(lines.at(h.row));
    EXPECT_EQ(row[0] + "/" + row[1] + "/" + row[2], std::string(h.month) + "/" + h.day + "/" + h.hour);
    const CliRun explained =
        Cli({"explain", SaoPauloEpw, "--month", h.month, "--day", h.day, "--hour", h.hour, "--format", "json"});
    ASSERT_EQ(explained.code, ExitOk) << explained.err;
    EXPECT_NE(explained.out.find("\"zone\": \"" + row[10] + "\""), std::string::npos) << explained.out;
    // The cell is searched as text, so both commands must write the humidity with the same digits;
    // the comma keeps a shorter number from matching.
    EXPECT_NE(explained.out.find("\"relativeHumidity\": " + row[6] + ","), std::string::npos) << explained.out;
  }
}

TEST(CliHours, LeavesTheHoursAFileLacksEmptyAndRefusesWhatIsNoClimate) {
  const CliRun truncated = Cli({"hours", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), "--format", "json"});
  ASSERT_EQ(truncated.code, ExitOk) << truncated.err;
  // A file cut short is still a success: the warning goes to err and the rows go to out.
  EXPECT_NE(truncated.err.find("termalis-cli hours: aviso: "), std::string::npos) << truncated.err;
  EXPECT_EQ(CountOf(truncated.out, "\"month\": "), 8760);
  // The file has 100 hours, so the first one lacking is hour 101: four days of 24 hours, then hour
  // 5 of 5 January. The other 8760 - 100 = 8660 rows have a null zone.
  EXPECT_NE(truncated.out.find("{\"month\": 1, \"day\": 5, \"hour\": 5, \"dryBulb\": null, "), std::string::npos);
  EXPECT_EQ(CountOf(truncated.out, "\"zone\": null"), 8660);

  test::TempDir dir;
  const CliRun empty = Cli({"hours", dir.write("VAZIO.TRY", "")});
  EXPECT_EQ(empty.code, ExitFailed);
  EXPECT_NE(empty.err.find("nenhuma hora utilizável"), std::string::npos) << empty.err;
  EXPECT_EQ(empty.out, "");
  // A format that other commands take is bad usage here, even with a good climate.
  EXPECT_EQ(Cli({"hours", SaoPaulo, "--format", "text"}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"hours"}).code, ExitBadUsage);
}

}  // namespace
}  // namespace termalis::cli
