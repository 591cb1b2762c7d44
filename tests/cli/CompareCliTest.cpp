// termalis-cli compare: two climates side by side.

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

// Runs the compare command on pairs of climate files and checks its exit code, standard output and
// error text. The first test takes one comparison through JSON, CSV and the default text, where A
// is the first file named and B the second. The other covers runs that must fail, telling a file
// that can't be found from arguments that are refused.
TEST(CliCompare, PrintsBothClimatesAndTheirDifferences) {
  const CliRun json = Cli({"compare", SaoPaulo, Tucson, "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  const Json compared = ParsedJson(json.out);
  // Vectors are compared, so the order of the keys counts as well as their names.
  EXPECT_EQ(KeysOf(compared), (std::vector<std::string>{"mode", "monthlyMeans", "a", "b", "difference"}));
  EXPECT_EQ(compared["mode"], 1);
  EXPECT_EQ(compared["monthlyMeans"], false);
  EXPECT_EQ(KeysOf(compared["a"]), (std::vector<std::string>{"file", "points", "format", "counts", "percent"}));
  // Only b has a "place" here: the key is left out for a, not written as null.
  EXPECT_EQ(KeysOf(compared["b"]),
            (std::vector<std::string>{"file", "points", "format", "place", "counts", "percent"}));
  EXPECT_EQ(compared["a"]["file"], SaoPaulo);
  EXPECT_EQ(compared["b"]["file"], Tucson);
  EXPECT_EQ(compared["b"]["points"], 8760);
  EXPECT_EQ(compared["b"]["format"], "epw");
  // Compared exactly, with no tolerance: the difference must be the very double that B minus A
  // gives from the two printed percentages, so rounding them separately would break this.
  EXPECT_EQ(compared["difference"]["comfort"].get<double>(),
            compared["b"]["percent"]["comfort"].get<double>() - compared["a"]["percent"]["comfort"].get<double>());

  const CliRun csv = Cli({"compare", SaoPaulo, SaoPauloEpw, "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  // One header and fifteen rows; the size is asserted first because rows[0] is read next.
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0], "key,label,a,b,difference");
  // A climate against its own EPW: the same percentages, no difference.
  for (std::size_t k = 1; k < rows.size(); ++k) {
    // The last comma starts the difference column, whatever the label before it holds. A "-0.0"
    // would fail too.
    EXPECT_EQ(rows[k].substr(rows[k].rfind(',')), ",0.0") << rows[k];
  }

  const CliRun text = Cli({"compare", SaoPaulo, Tucson});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("A: " + SaoPaulo + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("B: " + Tucson + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("  Local: Davis Monthan Afb, AZ, USA"), std::string::npos);
  EXPECT_NE(text.out.find("Horas analisadas: A 8760, B 8760"), std::string::npos);
  EXPECT_NE(text.out.find("B - A"), std::string::npos);
  // Comfort: 43.4 % in Sao Paulo, 18.5 % in Tucson.
  EXPECT_NE(text.out.find("  Conforto                           43.4 %  18.5 %  -24.9 %\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Ar Condicionado                     0.0 %   0.0 %    0.0 %\n"), std::string::npos);
}

TEST(CliCompare, RefusesBadUsageAndReportsMissingFiles) {
  // A is readable and B is not: one missing file fails the whole run, with ExitFailed rather than
  // ExitBadUsage.
  const CliRun missing = Cli({"compare", SaoPaulo, "/no/such/B.epw"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/B.epw  não encontrado"), std::string::npos);
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"compare", SaoPaulo}, "informe dois arquivos"},
      {{"compare", SaoPaulo, Tucson, SaoPaulo}, "informe dois arquivos"},
      {{"compare", SaoPaulo, Tucson, "--format", "xml"}, "formato inválido"},
      {{"compare", SaoPaulo, Tucson, "--mode", "3", "--months", "9", "2"}, "Mês inicial maior que mês final"},
      {{"compare", SaoPaulo, Tucson, "--by-month"}, "opção desconhecida"},
  };
  // Both files exist in these cases, so the arguments alone cause the refusal. Months 9 to 2, for
  // example, are refused and don't wrap round the year end.
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace termalis::cli
