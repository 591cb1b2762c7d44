// termalis-cli comfort: the evaluation, its refusals and the results file.

#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "ClimateAssessment.h"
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

TEST(CliComfort, ComputesAndPrintsTheResultsTexts) {
  const CliRun run = Cli({"comfort", "--ta", "25", "--tr", "25", "--va", "0.1", "--rh", "50",
                       "--garments", "1102,1108,1109,1118,1121", "--activity", "1202",
                       "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(run.out.find("\"pmv\": "), std::string::npos);
  EXPECT_NE(run.out.find("\"passes\": "), std::string::npos);
  // Clothing shown as the checklist sum 0.619 clo truncated, the activity's rate.
  EXPECT_NE(run.out.find("\"0.6\", \"Um.Rel.\"]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"58\""), std::string::npos);
}

TEST(CliComfort, GivesTheCalculationsRefusals) {
  const struct {
    std::vector<std::string> extra;
    const char* message;
  } cases[] = {
      {{}, "Entre com Pressão de Vapor, Temperatura de Bulbo Úmido ou Umidade Relativa"},
      {{"--pv", "2600"}, "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa"},
      {{"--rh", "50", "--clo", "17"}, "Resistência Térmica das Roupas muito alta"},
      {{"--rh", "50", "--clo", "1"}, "Especifique a Atividade"},
      {{"--rh", "50", "--clo", "1", "--met", "201"}, "Metabolismo fora da faixa"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"comfort", "--ta", "25", "--tr", "25"};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const CliRun negative = Cli({"comfort", "--ta", "25", "--tr", "25", "--va", "-1", "--rh", "50"});
  EXPECT_EQ(negative.code, ExitBadUsage);
  EXPECT_NE(negative.err.find("--va"), std::string::npos);
}

TEST(CliComfort, SavesOneHeaderAndAppendsRecords) {
  test::TempDir dir;
  const std::string path = (dir.path() / "resultados.PMV").string();
  const std::vector<std::string> arguments = {"comfort", "--ta", "25",   "--tr",  "25",  "--rh",
                                              "50",      "--clo", "1.2", "--met", "80",  "--save",
                                              path};
  ASSERT_EQ(Cli(arguments).code, ExitOk);
  ASSERT_EQ(Cli(arguments).code, ExitOk);
  const std::string bytes = test::ReadFileBytes(path);
  EXPECT_EQ(CountOf(bytes, "*** Arquivo Gerado pelo Programa Tevora ***"), 1);
  // Windows-1252: "ê" is the byte EA.
  EXPECT_EQ(CountOf(bytes, "Resist\xEAncia das Roupas = 1.200 [clo]\r\n"), 2);
  EXPECT_EQ(CountOf(bytes, "Metabolismo = 80.00 [W/m2]\r\n"), 2);

  const CliRun intoFolder = Cli({"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "1",
                              "--met", "80", "--save", dir.path().string()});
  EXPECT_EQ(intoFolder.code, ExitFailed);
  EXPECT_NE(intoFolder.err.find(dir.path().string()), std::string::npos) << intoFolder.err;
}

TEST(CliComfort, ASaveOntoAFileThatIsNoResultsFileIsRefused) {
  test::TempDir dir;
  const std::string climate = dir.write("clima.TRY", test::ReadFileBytes(SaoPaulo));
  const CliRun run = Cli({"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "1", "--met", "80",
                          "--save", climate});
  EXPECT_EQ(run.code, ExitBadUsage);
  EXPECT_NE(run.err.find("Não foi possível gravar o arquivo " + climate + ": não é um arquivo de resultados"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(test::ReadFileBytes(climate) == test::ReadFileBytes(SaoPaulo));
}

}  // namespace
}  // namespace termalis::cli
