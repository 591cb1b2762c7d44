// termalis-cli adaptive and chart adaptive.

#include <gtest/gtest.h>

#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Checks the adaptive comfort analysis and its chart by running command lines through Cli and
// reading back the exit code, the two output streams and the written picture. The tests pass no
// state to one another: they share two climate files, which they read, and a substring helper, and
// they write into temporary directories. The counts rest on a year of 8760 hours, split into hours
// without a value, hours without an outdoor mean and hours analysed. A malformed command ends in
// ExitBadUsage, a climate file that is not there in ExitFailed.
const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");
const std::string Tucson = test::DataFile("epw/TUCSON.epw");

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CliAdaptive, EveryFormatHeadsWithTheOperativeReadingAndTheWrap) {
  for (const char* format : {"text", "json", "csv"}) {
    SCOPED_TRACE(format);
    const CliRun run = Cli({"adaptive", SaoPaulo, "--format", format});
    ASSERT_EQ(run.code, ExitOk) << run.err;
    // A complete year must leave standard error empty; a short one warns there, as
    // HoursWithoutAValueAreCountedApart expects.
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Has(run.out, "Temperatura operativa: o bulbo seco externo de cada hora"));
    EXPECT_TRUE(Has(run.out, "as médias dos primeiros dias do ano usam os últimos dias do mesmo ano"));
  }
  const CliRun text = Cli({"adaptive", SaoPaulo});
  EXPECT_TRUE(Has(text.out, "Horas analisadas: 8760\n"));
  EXPECT_TRUE(Has(text.out, "Aceitabilidade 80 %\n"));
  EXPECT_TRUE(Has(text.out, "Fora da faixa do modelo"));
  const CliRun csv = Cli({"adaptive", SaoPaulo, "--model", "en16798", "--format", "csv", "--by-month"});
  // Four lines of heading, the column names, three categories for the year and each month.
  std::istringstream lines(csv.out);
  int rows = 0, comments = 0;
  // The conditional picks the counter that the one increment applies to. rfind with position 0
  // matches at the start of the line alone, so a "# " further in still counts as a row.
  for (std::string line; std::getline(lines, line);) (line.rfind("# ", 0) == 0 ? comments : rows)++;
  EXPECT_EQ(comments, 4);
  EXPECT_EQ(rows, 1 + 3 * 13);
  EXPECT_TRUE(Has(csv.out, "period,band,hours,withoutValue,withoutMean,analysed,within,tooCold,tooHot,"
                           "noLowerLimit,outOfRange,"));
}

// The months' counts add up to the year's, in the JSON as computed.
TEST(CliAdaptive, ByMonthGivesTwelveMonthsThatAddUpToTheYear) {
  const CliRun run = Cli({"adaptive", Tucson, "--model", "ashrae55", "--days", "30", "--air-speed", "0.6",
                            "--by-month", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const Json report = ParsedJson(run.out);
  const std::vector<std::string> keys = KeysOf(report);
  // The order matters as well as the names, but just for the first six keys: what follows them can
  // change without touching this test.
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 6),
            (std::vector<std::string>{"file", "format", "place", "model", "days", "airSpeed"}));
  EXPECT_EQ(report["model"], "ashrae55");
  EXPECT_EQ(report["days"], 30);
  EXPECT_EQ(report["airSpeed"], 0.6);
  EXPECT_EQ(report["format"], "epw");
  // The "within" counts of the 80 % band: the year's, and twelve months that add up to it.
  const auto within = [](const Json& period) {
    // Band 0 has to be the 80 % one. The checks sit inside the lambda so that the months go
    // through them as well as the year.
    const Json& band = period["bands"][0];
    EXPECT_EQ(KeysOf(band), (std::vector<std::string>{"key", "label", "counts", "percent"}));
    EXPECT_EQ(band["key"], "80");
    EXPECT_EQ(band["label"], "Aceitabilidade 80 %");
    EXPECT_EQ(KeysOf(band["counts"]).front(), "within");
    return band["counts"]["within"].get<long>();
  };
  ASSERT_EQ(report["months"].size(), 12u);
  long months = 0;
  for (const Json& month : report["months"]) months += within(month);
  EXPECT_EQ(months, within(report));
  // Without this, thirteen counts of zero would satisfy the sum above.
  EXPECT_GT(within(report), 0);
}

// Each row breaks one rule, so the message tells which check fired: 6 and 31 days lie just outside
// 7 to 30, while 10 days is a valid number refused because of the model.
TEST(CliAdaptive, RefusesBadUsage) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"adaptive"}, "informe um arquivo climático"},
      {{"adaptive", SaoPaulo, "--model", "pmv"}, "modelo desconhecido \"pmv\": use ashrae55 ou en16798"},
      {{"adaptive", SaoPaulo, "--days", "6"}, "número de dias inválido \"6\": use de 7 a 30"},
      {{"adaptive", SaoPaulo, "--days", "31"}, "número de dias inválido \"31\": use de 7 a 30"},
      {{"adaptive", SaoPaulo, "--air-speed", "0.5"}, "velocidade do ar inválida \"0.5\""},
      {{"adaptive", SaoPaulo, "--model", "en16798", "--days", "10"}, "--days vale só com --model ashrae55"},
      {{"adaptive", SaoPaulo, "--model", "en16798", "--air-speed", "0.6"}, "--air-speed vale só com --model ashrae55"},
      {{"adaptive", SaoPaulo, "--format", "xml"}, "formato inválido \"xml\""},
      {{"chart", "adaptive", SaoPaulo, "--mode", "2", "--out", "x.png"}, "--mode não vale com a carta adaptive"},
      {{"chart", "adaptive", SaoPaulo, "--days", "5", "--out", "x.png"}, "número de dias inválido \"5\""},
      {{"chart", "bioclimatic", SaoPaulo, "--model", "en16798", "--out", "x.png"},
       "--model vale só com a carta adaptive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage);
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
  // The command itself is well formed here, so the failure is ExitFailed and not ExitBadUsage, and
  // the message has to name the path.
  const CliRun missing = Cli({"adaptive", "/nonexistent/CLIMA.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_TRUE(Has(missing.err, "/nonexistent/CLIMA.TRY")) << missing.err;
}

// Hours a short file lacks are told apart and left out, never read as 0 °C.
TEST(CliAdaptive, HoursWithoutAValueAreCountedApart) {
  test::TempDir dir;
  std::string lines;
  // 40 days of 24 lines give 960 hours, which leaves 8760 - 960 = 7800 without a value. The first
  // day's 24 have no mean, so 960 - 24 = 936 are analysed: from the second day on, even one
  // earlier day with values is enough for a mean.
  for (int h = 0; h < 24 * 40; ++h) lines += "00000250200\n";
  const std::string path = dir.write("CURTO.TRY", lines);
  const CliRun run = Cli({"adaptive", path});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_TRUE(Has(run.out, "Horas sem valor no arquivo (não classificadas): 7800\n")) << run.out;
  // 1 January has only the missing end of the year before it: no mean.
  EXPECT_TRUE(Has(run.out, "Horas sem média externa (dias anteriores sem valor, não classificadas): 24\n"));
  EXPECT_TRUE(Has(run.out, "Horas analisadas: 936\n")) << run.out;
  EXPECT_TRUE(Has(run.err, "7800 das 8760 horas sem valor ficam fora da análise adaptativa")) << run.err;
}

TEST(CliAdaptive, ChartWritesThePicture) {
  test::TempDir dir;
  const std::string png = (dir.path() / "adaptativo.png").string();
  const CliRun run = Cli({"chart", "adaptive", Tucson, "--model", "en16798", "--out", png});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  // A prefix test: the file must begin with the PNG signature, whatever the picture shows.
  EXPECT_EQ(test::ReadFileBytes(png).rfind("\x89PNG", 0), 0u);
  const std::string svg = (dir.path() / "adaptativo.svg").string();
  // --days is the prevailing mean's here, not the plot mode's.
  const CliRun days = Cli({"chart", "adaptive", SaoPaulo, "--days", "30", "--air-speed", "1.2", "--out", svg});
  ASSERT_EQ(days.code, ExitOk) << days.err;
  EXPECT_TRUE(Has(test::ReadFileBytes(svg), "viewBox=\"0 0 1200 960\""));
  // The bioclimatic chart's --days stays the plot mode's two days.
  const CliRun bio = Cli({"chart", "bioclimatic", SaoPaulo, "--mode", "2", "--months", "1", "2", "--days",
                                    "1", "5", "--hours", "1", "2", "--out", png});
  EXPECT_EQ(bio.code, ExitOk) << bio.err;
}

}  // namespace
}  // namespace termalis::cli
