// termalis-cli hours: every hour of the year, one row each, as analyse counts
// them and explain explains them.

#include <gtest/gtest.h>

#include <cmath>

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

TEST(CliHours, GivesEveryHourAsAnalyseCountsItAndExplainExplainsIt) {
  const CliRun run = Cli({"hours", SaoPauloEpw});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 8760u);
  const std::vector<std::string> columns = Fields(lines[0]);
  ASSERT_EQ(columns.size(), 12u);
  EXPECT_EQ(columns.front(), "month");
  EXPECT_EQ(columns.at(10), "zone");

  // The zones of the year's rows are analyse's counts of mode 1.
  std::map<std::string, int> zones;
  for (std::size_t i = 1; i < lines.size(); ++i) ++zones["zone_" + Fields(lines[i]).at(10)];
  const Json counts = ParsedJson(Cli({"analyse", SaoPauloEpw, "--format", "json"}).out)["counts"];
  for (const auto& [zone, count] : zones) EXPECT_EQ(counts[zone], count) << zone;

  // An hour's row holds what explain says of it.
  const struct {
    const char *month, *day, *hour;
    std::size_t row;
  } hours[] = {{"1", "1", "1", 1}, {"7", "14", "15", 4671}, {"12", "31", "24", 8760}};
  for (const auto& h : hours) {
    SCOPED_TRACE(std::to_string(h.row));
    const std::vector<std::string> row = Fields(lines.at(h.row));
    EXPECT_EQ(row[0] + "/" + row[1] + "/" + row[2], std::string(h.month) + "/" + h.day + "/" + h.hour);
    const CliRun explained =
        Cli({"explain", SaoPauloEpw, "--month", h.month, "--day", h.day, "--hour", h.hour, "--format", "json"});
    ASSERT_EQ(explained.code, ExitOk) << explained.err;
    const Json explanation = ParsedJson(explained.out);
    EXPECT_EQ(explanation["zone"], row[10]) << explained.out;
    EXPECT_EQ(explanation["relativeHumidity"], std::stod(row[6])) << explained.out;
    // The same dew point, written by both as the tenth the search ends on.
    EXPECT_EQ(explanation["dewPoint"].get<double>(), std::stod(row[8])) << explained.out;
    EXPECT_EQ(std::stod(row[8]), std::nearbyint(10 * std::stod(row[8])) / 10) << row[8];
  }
}

// The search steps 0.3 K down from the dry bulb, a tenth: its dew point is
// written as that tenth ("21.9"), not as the sum of the steps
// ("21.899999999999995").
TEST(CliHours, WritesEachDewPointAsTheTenthItIs) {
  for (const std::string& file : {SaoPaulo, SaoPauloEpw}) {
    SCOPED_TRACE(file);
    const CliRun run = Cli({"hours", file});
    ASSERT_EQ(run.code, ExitOk) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(Fields(lines.at(0)).at(8), "dewPoint");
    EXPECT_EQ(Fields(lines.at(1)).at(8), "21.9");
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string dew = Fields(lines[i]).at(8);
      const std::size_t point = dew.find('.');
      ASSERT_TRUE(point != std::string::npos && point + 2 == dew.size()) << i << ": " << lines[i];
    }
  }
}

TEST(CliHours, LeavesTheHoursAFileLacksEmptyAndRefusesWhatIsNoClimate) {
  const CliRun truncated = Cli({"hours", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"), "--format", "json"});
  ASSERT_EQ(truncated.code, ExitOk) << truncated.err;
  EXPECT_NE(truncated.err.find("termalis-cli hours: aviso: "), std::string::npos) << truncated.err;
  // A record a line.
  EXPECT_EQ(CountOf(truncated.out, "\n"), 8760);
  const Json rows = ParsedJson(truncated.out);
  ASSERT_EQ(rows.size(), 8760u);
  const Json& lacking = rows[4 * 24 + 4];
  EXPECT_EQ(KeysOf(lacking).at(3), "dryBulb");
  EXPECT_EQ(lacking["month"], 1);
  EXPECT_EQ(lacking["day"], 5);
  EXPECT_EQ(lacking["hour"], 5);
  EXPECT_TRUE(lacking["dryBulb"].is_null());
  int withoutZone = 0;
  for (const Json& row : rows) withoutZone += row["zone"].is_null();
  EXPECT_EQ(withoutZone, 8660);

  test::TempDir dir;
  const CliRun empty = Cli({"hours", dir.write("VAZIO.TRY", "")});
  EXPECT_EQ(empty.code, ExitFailed);
  EXPECT_NE(empty.err.find("nenhuma hora utilizável"), std::string::npos) << empty.err;
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(Cli({"hours", SaoPaulo, "--format", "text"}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"hours"}).code, ExitBadUsage);
}

}  // namespace
}  // namespace termalis::cli
