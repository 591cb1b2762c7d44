// termalis-cli comfort: the evaluation, its refusals and the results file.

#include "Cli.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "AssessmentText.h"
#include "JsonText.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "comfort/ComfortCalculation.h"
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
  const Json evaluation = ParsedJson(run.out);
  EXPECT_EQ(KeysOf(evaluation), (std::vector<std::string>{"pmv", "ppd", "set", "setPpd", "tcl", "passes", "texts"}));
  EXPECT_TRUE(evaluation["pmv"].is_number_float());
  EXPECT_TRUE(evaluation["passes"].is_number_integer());
  const Json& texts = evaluation["texts"];
  ASSERT_EQ(texts.size(), 12u);
  // Clothing shown as the checklist sum 0.619 clo truncated, the activity's rate.
  EXPECT_EQ(texts[10], "0.6") << run.out;
  EXPECT_EQ(texts[11], "Um.Rel.");
  EXPECT_EQ(texts[9], "58");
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

// comfort --input: one evaluation per row, at full precision, the refused
// rows named in the error column while the others go on.
TEST(CliComfort, ABatchEvaluatesEveryRowAndNamesTheRefusedOnes) {
  test::TempDir dir;
  const std::string input = dir.write("entrada.csv",
                                      "ta,tr,va,rh,clo,met\r\n"
                                      "25,25,0.1,50,0.5,58.2\r\n"
                                      "25,25,0.1,150,0.5,58\r\n"
                                      "abc,25,0.1,50,0.5,58\r\n"
                                      "\r\n"
                                      "25.123456,25,0.1,50,0.5,58.2\r\n");
  const CliRun batch = Cli({"comfort", "--input", input, "--format", "json"});
  ASSERT_EQ(batch.code, ExitOk) << batch.err;
  EXPECT_EQ(batch.err, "");
  const CliRun single = Cli({"comfort", "--ta", "25", "--tr", "25", "--va", "0.1", "--rh", "50", "--clo", "0.5",
                             "--met", "58.2", "--format", "json"});
  ASSERT_EQ(single.code, ExitOk) << single.err;
  // One record a line.
  const Json rows = ParsedJson(batch.out);
  EXPECT_EQ(CountOf(batch.out, "\n"), 4);
  // The blank line is no row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(KeysOf(rows[0]), (std::vector<std::string>{"line", "ta", "tr", "va", "rh", "pv", "twb", "clo", "met",
                                                        "pmv", "ppd", "set", "setPpd", "error"}));
  // The single run's PMV, to the last bit, is the first row's.
  EXPECT_EQ(rows[0]["met"], 58.2);
  EXPECT_EQ(rows[0]["pmv"], ParsedJson(single.out)["pmv"]) << batch.out;
  EXPECT_TRUE(rows[0]["error"].is_null());
  EXPECT_EQ(rows[1]["line"], 3);
  EXPECT_EQ(rows[1]["error"], RelativeHumidityRefusal) << batch.out;
  EXPECT_EQ(rows[2]["error"], "valor que não é número na coluna ta") << batch.out;
  // The last row keeps all its digits, as no field of the dialog would.
  EXPECT_EQ(rows[3]["line"], 6);
  EXPECT_EQ(rows[3]["ta"], 25.123456) << batch.out;

  // A spreadsheet's own CSV, ";" and decimal comma, gives the same table.
  const std::string spreadsheet = dir.write("planilha.csv", "ta;tr;va;rh;clo;met\n25;25;0,1;50;0,5;58,2\n");
  const CliRun portuguese = Cli({"comfort", "--input", spreadsheet, "--format", "csv"});
  ASSERT_EQ(portuguese.code, ExitOk) << portuguese.err;
  EXPECT_EQ(Lines(portuguese.out).at(1), Lines(Cli({"comfort", "--input", input}).out).at(1));

  const struct {
    std::vector<std::string> arguments;
    int code;
    const char* message;
  } refused[] = {
      {{"comfort", "--input", dir.write("sem.csv", "ta,tr,rh\n25,25,50\n")}, ExitBadUsage,
       "faltam as colunas clo, met na primeira linha"},
      {{"comfort", "--input", dir.write("duas.csv", "ta,tr,rh,pv,clo,met\n")}, ExitBadUsage, "uma, e só uma,"},
      {{"comfort", "--input", input, "--ta", "25"}, ExitBadUsage, "--ta não vale com --input"},
      {{"comfort", "--input", input, "--format", "text"}, ExitBadUsage, "use csv, csv-pt ou json"},
      {{"comfort", "--input", (dir.path() / "nada.csv").string()}, ExitFailed, "nada.csv  não encontrado"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The error of each record of a batch's JSON by its line ("" for a computed row).
std::map<long long, std::string> ErrorsByLine(const std::string& json) {
  std::map<long long, std::string> errors;
  for (const auto& record : nlohmann::json::parse(json)) {
    const auto& error = record.at("error");
    errors[record.at("line").get<long long>()] = error.is_null() ? "" : error.get<std::string>();
  }
  return errors;
}

// A bad row of a batch, however bad, is refused on its own line with its
// cause; the rows after it go on. Regression: a row over 1 MiB stopped the
// batch with exit 1, a longer row than the batch keeps was read cut short,
// a short row was "valor que não é número", and a negative clo was computed.
TEST(CliComfort, ABatchRefusesEachBadRowOnItsLineAndGoesOn) {
  const std::string good = "25,25,0.1,50,0.5,58";
  const struct {
    std::string row;
    const char* error;  // "": computed
  } rows[] = {
      {good, ""},
      {good + "," + std::string(3 << 19, '9'), "linha longa demais (mais de 4096 bytes)"},  // 1.5 MiB
      {"26,25,0.1,50,0.5,58", ""},
      {good + std::string(4097 - good.size(), ' '), "linha longa demais (mais de 4096 bytes)"},
      {good + std::string(4096 - good.size(), ' '), ""},
      {"25,25,0.1,50,0.5", "linha curta: 5 campos, falta a coluna met"},
      {"25,25,0.1,50", "linha curta: 4 campos, faltam as colunas clo, met"},
      {"25", "linha curta: 1 campo, faltam as colunas tr, rh, clo, met"},
      {"25,25,0.1,50,-0.01,58", NegativeClothingRefusal},
      {"25,25,-0.1,50,0.5,58", NegativeVelocityRefusal},
      {"NaN,25,0.1,50,0.5,58", AirTemperatureNotFiniteRefusal},
      {"25,-inf,0.1,50,0.5,58", RadiantTemperatureNotFiniteRefusal},
      {"25,25,INF,50,0.5,58", VelocityNotFiniteRefusal},
      {"25,25,0.1,50,,58", ClothingNotFiniteRefusal},  // an empty value is none
      {"25,25,0.1,,0.5,58", RelativeHumidityRefusal},
      {"25,25,,50,0.5,58", ""},  // an empty va is still air
      {"25,25,0.1,50,0.5,abc", "valor que não é número na coluna met"},
      {"27,25,0.1,50,0.5,58", ""},
  };
  std::string input = "ta,tr,va,rh,clo,met\n";
  for (const auto& r : rows) input += r.row + "\n";
  test::TempDir dir;
  const CliRun batch = Cli({"comfort", "--input", dir.write("entrada.csv", input), "--format", "json"});
  ASSERT_EQ(batch.code, ExitOk) << batch.err;
  EXPECT_EQ(batch.err, "");
  const std::map<long long, std::string> errors = ErrorsByLine(batch.out);
  ASSERT_EQ(errors.size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(rows[k].row.substr(0, 30));
    const long long line = static_cast<long long>(k) + 2;  // the file's own line numbers
    ASSERT_TRUE(errors.contains(line));
    EXPECT_EQ(errors.at(line), rows[k].error);
  }
}

}  // namespace
}  // namespace termalis::cli
