// termalis-cli zone: the comfort zone's grid and the checks' messages.

#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "AssessmentText.h"
#include "JsonText.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"
#include "support/CoreFakes.h"
#include "support/EpwTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

TEST(CliZone, PrintsThirtyRowsOfFiftyCells) {
  const CliRun run = Cli({"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5",
                       "--pressure", "101"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 30u);
  // A cell is one character. Counted from 0, the column is the whole °C, and row r from the top
  // stands for 29.5 - r g/kg, so the last row, 29, is the one at 0.5 g/kg.
  for (const auto& row : rows) EXPECT_EQ(row.size(), 50u);
  // Bottom row (0.5 g/kg): 21 to 25 °C; top row (29.5 g/kg): nothing.
  EXPECT_EQ(rows[29], std::string(21, '.') + "#####" + std::string(24, '.'));
  EXPECT_EQ(rows[0], std::string(50, '.'));

  // A PMV limit of 0 is accepted and leaves no cell in the zone. The grid keeps its full thirty
  // rows and the count is 0, so a reader needs no special case for an empty zone.
  const CliRun json = Cli({"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0",
                        "--pressure", "101", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk);
  const Json zone = ParsedJson(json.out);
  EXPECT_EQ(KeysOf(zone), (std::vector<std::string>{"cells", "count"}));
  EXPECT_EQ(zone["count"], 0);
  EXPECT_EQ(zone["cells"].size(), 30u);
  EXPECT_EQ(zone["cells"][0], std::string(50, '.'));
}

TEST(CliZone, GivesTheChecksMessages) {
  // Every case departs from an accepted set of values in one place: air speed 1.5, clothing 2.1,
  // limit 5 or pressure 49. The message can therefore come from that one check alone.
  const struct {
    const char* va;
    const char* clo;
    const char* limit;
    const char* pressure;
    const char* message;
  } cases[] = {
      {"1.5", "1", "0.5", "101", "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s"},
      {"0.1", "2.1", "0.5", "101", "Resistência Térmica das Roupas muito alta"},
      {"0.1", "1", "5", "101", "PMV fora da faixa"},
      {"0.1", "1", "0.5", "49", "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli({"zone", "--met", "70", "--clo", c.clo, "--va", c.va, "--pmv-limit",
                         c.limit, "--pressure", c.pressure});
    // A value out of its range counts as bad usage, not as a failed run.
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace termalis::cli
