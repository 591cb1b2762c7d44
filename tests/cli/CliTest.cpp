#include "Cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

struct CliRun {
  int code = -1;
  std::string out, err;
};

CliRun Cli(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  CliRun run;
  run.code = RunCli(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");

TEST(CliAnalyse, ReportsAFullYearInEveryFormat) {
  const CliRun text = Cli({"analyse", SaoPaulo});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("Horas analisadas: 8760"), std::string::npos);
  EXPECT_NE(text.out.find("Conforto"), std::string::npos);

  const CliRun json = Cli({"analyse", SaoPaulo, "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  EXPECT_NE(json.out.find("\"points\": 8760"), std::string::npos);
  EXPECT_NE(json.out.find("\"monthlyMeans\": false"), std::string::npos);
  EXPECT_NE(json.out.find("\"MassEvaporative\": "), std::string::npos);
  EXPECT_EQ(CountOf(json.out, "\"comfort\": "), 1);
  EXPECT_EQ(CountOf(json.out, "\"Comfort\": "), 2);  // its count and its percentage

  const CliRun csv = Cli({"analyse", SaoPaulo, "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  EXPECT_EQ(csv.out.rfind("key,label,static,percent,text,count\n", 0), 0u);
  EXPECT_EQ(CountOf(csv.out, "\n"), 16);
}

TEST(CliAnalyse, ValidatesModeParametersAsTheDialogsDo) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--mode", "2"}, "Mês inicial entre 1 e 12"},
      {{"--mode", "2", "--months", "1", "13"}, "Mês final entre 1 e 12"},
      {{"--mode", "2", "--months", "10", "9"}, "Mês inicial maior que mês final"},
      {{"--mode", "2", "--months", "2", "2", "--days", "30", "30"},
       "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {{"--mode", "2", "--months", "1", "1", "--days", "31", "31", "--hours", "20", "15"},
       "Hora inicial maior que hora final"},
      {{"--mode", "3", "--months", "0", "5"}, "Mês inicial entre 1 e 12"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"analyse", SaoPaulo};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CliAnalyse, AWindowOfNoHoursReportsZeroEverywhere) {
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "2", "--months", "1", "1", "--days", "1",
                       "1", "--hours", "5", "5", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(run.out.find("\"points\": 0"), std::string::npos);
  EXPECT_EQ(CountOf(run.out, "\"0.0\""), 15);
}

TEST(CliAnalyse, MonthlyMeansAreFlagged) {
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "4", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(run.out.find("\"points\": 12, \"monthlyMeans\": true"), std::string::npos);
}

TEST(CliAnalyse, RefusesBadUsageAndReportsMissingFiles) {
  const CliRun missing = Cli({"analyse", "/no/such/file.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/file.TRY  não encontrado"), std::string::npos);

  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"analyse"}, "informe um arquivo"},
      {{"analyse", SaoPaulo, "--mode", "7"}, "modo inválido"},
      {{"analyse", SaoPaulo, "--format", "xml"}, "formato inválido"},
      {{"analyse", SaoPaulo, "--days", "1", "2"}, "--mode 2"},
      {{"analyse", SaoPaulo, "--mode", "2", "--months", "1x", "2"}, "apenas dígitos"},
      {{"analyse", SaoPaulo, "--mode", "2", "--months", "100", "2"}, "no máximo 2"},
      {{"analyse", SaoPaulo, "--months", "1"}, "precisa de 2 valores"},
      {{"analyse", SaoPaulo, "--bogus"}, "opção desconhecida"},
      {{"frobnicate"}, "comando desconhecido"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CliHelp, EveryCommandDescribesItself) {
  for (const char* command : {"analyse", "comfort", "zone"}) {
    const CliRun run = Cli({command, "--help"});
    EXPECT_EQ(run.code, ExitOk) << command;
    EXPECT_NE(run.out.find(std::string("termalis-cli ") + command), std::string::npos);
  }
  EXPECT_EQ(Cli({"--help"}).code, ExitOk);
  EXPECT_EQ(Cli({}).code, ExitBadUsage);
}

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

TEST(CliZone, PrintsThirtyRowsOfFiftyCells) {
  const CliRun run = Cli({"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5",
                       "--pressure", "101"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 50u);
  // Bottom row (0.5 g/kg): 21 to 25 °C; top row (29.5 g/kg): nothing.
  EXPECT_EQ(rows[29], std::string(21, '.') + "#####" + std::string(24, '.'));
  EXPECT_EQ(rows[0], std::string(50, '.'));

  const CliRun json = Cli({"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0",
                        "--pressure", "101", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk);
  EXPECT_NE(json.out.find("\"count\": 0}"), std::string::npos);
}

TEST(CliZone, GivesTheChecksMessages) {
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
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CliChart, WritesEachFormatFromTheExtension) {
  test::TempDir dir;
  const struct {
    const char* name;
    const char* magic;
  } outputs[] = {{"carta.png", "\x89PNG"}, {"carta.pdf", "%PDF"}, {"carta.svg", "<?xml"}};
  for (const auto& output : outputs) {
    const std::string path = (dir.path() / output.name).string();
    const CliRun bio = Cli({"chart", "bioclimatic", SaoPaulo, "--zones", "--out", path});
    ASSERT_EQ(bio.code, ExitOk) << bio.err;
    EXPECT_EQ(test::ReadFileBytes(path).rfind(output.magic, 0), 0u) << output.name;
  }
  const std::string comfort = (dir.path() / "conforto.svg").string();
  const CliRun run = Cli({"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1",
                          "--pmv-limit", "0.5", "--pressure", "101", "--out", comfort, "--scale",
                          "3", "3"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(test::ReadFileBytes(comfort).find("viewBox=\"0 0 1800 1425\""), std::string::npos);
}

TEST(CliChart, RefusesUnknownFormatsAndReportsUnwritablePaths) {
  test::TempDir dir;
  const CliRun bmp = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "carta.bmp"});
  EXPECT_EQ(bmp.code, ExitBadUsage);
  EXPECT_NE(bmp.err.find("extensão desconhecida"), std::string::npos);
  const CliRun noOut = Cli({"chart", "bioclimatic", SaoPaulo});
  EXPECT_EQ(noOut.code, ExitBadUsage);
  const CliRun badScale = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "a.png", "--scale", "0", "1"});
  EXPECT_EQ(badScale.code, ExitBadUsage);
  const std::string unwritable = (dir.path() / "no" / "such" / "carta.png").string();
  const CliRun failed = Cli({"chart", "bioclimatic", SaoPaulo, "--out", unwritable});
  EXPECT_EQ(failed.code, ExitFailed);
  EXPECT_NE(failed.err.find(unwritable), std::string::npos) << failed.err;
  const CliRun refused = Cli({"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1",
                              "--pmv-limit", "5", "--pressure", "101", "--out", "a.png"});
  EXPECT_EQ(refused.code, ExitBadUsage);
  EXPECT_NE(refused.err.find("PMV fora da faixa"), std::string::npos);
}

}  // namespace
}  // namespace termalis::cli
