/*
 * Drives the command-line tool in-process and holds its exit codes, standard output, standard
 * error and written files to expected values. Most tests pass a word list to Cli, which sets the
 * chart program and captures both streams, and then search the captured text for fragments in the
 * tool's Portuguese wording. Inputs are climate files from the data folder or small files built
 * here and written to a temporary folder. ExitBadUsage is expected for arguments that are refused
 * and ExitFailed for work that could not be done, so a test that mixes the two would hide a real
 * change. One test compares the tool's text with the library's own analysis and with the painted
 * report pages, figure by figure.
 */
#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "ClimateReport.h"
#include "JsonText.h"
#include "CliRun.h"
#include "bioclimatic/ChartGrid.h"
#include "draw/RecordingSurface.h"
#include "report/Report.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// The search resumes one character after the last match, not after its end, so overlapping matches
// count too: "aa" is found twice in "aaa". The search is case-sensitive, which the tests use to
// tell "comfort" from "zone_Comfort".
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Tests rely on this pair holding the same climate: the fixed-column file and its EPW must give
// the same counts and percentages. Replacing one file without the other breaks the comparisons
// between them.
const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");
const std::string SaoPauloEpw = test::DataFile("epw/SAO_PAULO.epw");
const std::string Tucson = test::DataFile("epw/TUCSON.epw");

// std::getline drops the newline and gives no extra empty line for a final one, so "a\nb\n" yields
// two lines. The row counts in the tests rest on this. A carriage return would stay at the end of
// its line.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small EPW: the header and rows of 1 January hours 1 to `hours`, with
// row texts replaced by hour; the rest of the year is missing.
std::string EpwText(int hours, const std::map<int, std::string>& replaced = {}) {
  std::string text =
      "LOCATION,Cidade Teste,SP,BRA,TESTE,123456,-23.50,-46.60,-3.0,800.0\r\n"
      "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
      "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\nCOMMENTS 1,\r\nCOMMENTS 2,\r\n"
      "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
  for (int h = 1; h <= hours; ++h) {
    if (const auto it = replaced.find(h); it != replaced.end()) {
      text += it->second;
      continue;
    }
    // These are the first ten fields; the loop below adds fields 11 to 35 as zeros. A complete row
    // thus has the 35 fields that the reader asks for, and a shorter one loses its hour.
    std::string row = "2005,1,1," + std::to_string(h) + ",60,A7A7,25.0,15.0,50,101325";
    for (int field = 11; field <= 35; ++field) row += ",0";
    text += row + "\r\n";
  }
  return text;
}

TEST(CliAnalyse, ReportsAFullYearInEveryFormat) {
  const CliRun text = Cli({"analyse", SaoPaulo});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("Horas analisadas: 8760"), std::string::npos);
  EXPECT_NE(text.out.find("Conforto"), std::string::npos);

  const CliRun json = Cli({"analyse", SaoPaulo, "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  EXPECT_NE(json.out.find("\"points\": 8760"), std::string::npos);
  EXPECT_NE(json.out.find("\"monthlyMeans\": false"), std::string::npos);
  EXPECT_NE(json.out.find("\"zone_MassEvaporative\": "), std::string::npos);
  // The quotes are part of the search, so this finds the lower-case key alone and not the end of
  // "zone_Comfort". The zone key comes twice because the percentages and the counts are separate
  // groups with the same names.
  EXPECT_EQ(CountOf(json.out, "\"comfort\": "), 1);
  EXPECT_EQ(CountOf(json.out, "\"zone_Comfort\": "), 2);  // its count and its percentage
  EXPECT_EQ(CountOf(json.out, "\"Comfort\": "), 0);
  // Every percentage a decimal, the zone without hours too.
  EXPECT_NE(json.out.find("\"zone_Humidification\": 0.0,"), std::string::npos) << json.out;

  const CliRun csv = Cli({"analyse", SaoPaulo, "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  // rfind with position 0 can match at the very start or not at all, so comparing it with 0 is a
  // test of the prefix that does not scan the whole text. The other tests use the same form.
  EXPECT_EQ(csv.out.rfind("key,label,percent,count\n", 0), 0u);
  // Sixteen line ends are the header and fifteen figures. The same fifteen appear as quoted texts
  // in the JSON for an empty window, and as the data rows of compare.
  EXPECT_EQ(CountOf(csv.out, "\n"), 16);
  EXPECT_NE(csv.out.find("\nzone_Humidification,Umidificação,0.0,0\n"), std::string::npos) << csv.out;
}

TEST(CliAnalyse, ValidatesModeParametersAsTheDialogsDo) {
  // The arguments of a case are valid up to the value it breaks, so the message shows which check
  // spoke. The hours case, for example, gives a good month and a good day first, and without them
  // the month check would answer instead. Leaving --months out altogether is reported as a bad
  // first month.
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
  // The first hour of a window is not part of it: 8 to 18 means hours 9 to 18, so 5 to 5 holds
  // none. This is accepted as a valid request with nothing in it, and not refused like a first
  // hour above the last.
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "2", "--months", "1", "1", "--days", "1",
                       "1", "--hours", "5", "5", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(run.out.find("\"points\": 0"), std::string::npos);
  // The quotes restrict the count to the figures given as texts; bare numbers such as 0.0 among
  // the percentages are not counted.
  EXPECT_EQ(CountOf(run.out, "\"0.0\""), 15);
}

TEST(CliAnalyse, MonthlyMeansAreFlagged) {
  const CliRun run = Cli({"analyse", SaoPaulo, "--mode", "4", "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  // Twelve points stand for one mean per month. The flag tells a reader of the JSON that the
  // points are not hours, and the search also fixes its place directly after the count.
  EXPECT_NE(run.out.find("\"points\": 12, \"monthlyMeans\": true"), std::string::npos);
}

TEST(CliAnalyse, RefusesBadUsageAndReportsMissingFiles) {
  // A well-formed command on a file that is absent is a failed run, not bad usage. The two spaces
  // after the path belong to the expected message.
  const CliRun missing = Cli({"analyse", "/no/such/file.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/file.TRY  não encontrado"), std::string::npos);

  // The messages are fragments, enough to tell one refusal from another. The values fail in
  // different ways: "1x" has a character that is no digit, "100" has three digits where two is the
  // limit, and "--months 1" lacks its second value. --days without a mode must point the user to
  // --mode 2.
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
  // Asking for help is a success and goes to standard output, even though no file is given; the
  // required arguments must therefore not be checked before --help is. The tool called with no
  // words at all is bad usage instead.
  for (const char* command : {"analyse", "comfort", "zone", "check", "compare"}) {
    const CliRun run = Cli({command, "--help"});
    EXPECT_EQ(run.code, ExitOk) << command;
    EXPECT_NE(run.out.find(std::string("termalis-cli ") + command), std::string::npos);
  }
  EXPECT_EQ(Cli({"--help"}).code, ExitOk);
  EXPECT_EQ(Cli({}).code, ExitBadUsage);
}

TEST(CliComfort, ComputesAndPrintsTheResultsTexts) {
  // The garments are added up from their codes, and the activity's code stands in for --met, so
  // this run covers the lookups that the runs with --clo and --met pass by.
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
  // The cases follow the order of the checks, with the inputs that an earlier check asks for
  // already given. A humidity is needed before the clothing is looked at, and a clothing value
  // before the activity. The numbers lie just past or well past a limit: 2600 Pa against 2500, and
  // 201 for the metabolism.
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
  // Here the text looked for is the option's own name, so that the user can tell which value was
  // refused.
  const CliRun negative = Cli({"comfort", "--ta", "25", "--tr", "25", "--va", "-1", "--rh", "50"});
  EXPECT_EQ(negative.code, ExitBadUsage);
  EXPECT_NE(negative.err.find("--va"), std::string::npos);
}

TEST(CliComfort, SavesOneHeaderAndAppendsRecords) {
  test::TempDir dir;
  const std::string path = (dir.path() / "resultados.PMV").string();
  // The same words run twice against one path. The first run must create the file with its header,
  // and the second must find that header and add just its record: one header, two records.
  const std::vector<std::string> arguments = {"comfort", "--ta", "25",   "--tr",  "25",  "--rh",
                                              "50",      "--clo", "1.2", "--met", "80",  "--save",
                                              path};
  ASSERT_EQ(Cli(arguments).code, ExitOk);
  ASSERT_EQ(Cli(arguments).code, ExitOk);
  // The bytes are compared raw, since the file is not UTF-8 and ends its lines with CR LF. In the
  // literal below, the escape \xEA stops at "n" because that is no hexadecimal digit; before a
  // letter from a to f it would run on and change the byte.
  const std::string bytes = test::ReadFileBytes(path);
  EXPECT_EQ(CountOf(bytes, "*** Arquivo Gerado pelo Programa Tevora ***"), 1);
  // Windows-1252: "ê" is the byte EA.
  EXPECT_EQ(CountOf(bytes, "Resist\xEAncia das Roupas = 1.200 [clo]\r\n"), 2);
  // The numbers have a fixed count of decimals whatever was typed: 80 is stored as 80.00, and the
  // clothing value 1.2 as 1.200.
  EXPECT_EQ(CountOf(bytes, "Metabolismo = 80.00 [W/m2]\r\n"), 2);

  // A folder can't be opened as a file to write, so the arguments are fine but the save fails.
  // That makes it ExitFailed, with the path in the message.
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
  // The expected bottom row is 21 dots, 5 marks and 24 dots, 50 in all; counted from 0, the marks
  // fill columns 21 to 25, one for each degree. Rows are printed from the highest humidity down,
  // so rows[29] is the driest.
  for (const auto& row : rows) EXPECT_EQ(row.size(), 50u);
  // Bottom row (0.5 g/kg): 21 to 25 °C; top row (29.5 g/kg): nothing.
  EXPECT_EQ(rows[29], std::string(21, '.') + "#####" + std::string(24, '.'));
  EXPECT_EQ(rows[0], std::string(50, '.'));

  // A PMV limit of 0 is within the accepted range but leaves no cell inside the zone. The result
  // is an empty zone and a successful run.
  const CliRun json = Cli({"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0",
                        "--pressure", "101", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk);
  EXPECT_NE(json.out.find("\"count\": 0}"), std::string::npos);
}

TEST(CliZone, GivesTheChecksMessages) {
  // One value per case is out of range and the other three are good, so the order of the checks
  // does not matter here. The clothing limit is far lower than in the comfort command: 2.1 is
  // already refused here, while that test needs 17 to show its refusal.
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
  // The options are the same for the three files; the extension in the path alone decides the
  // format. The first bytes of the result are checked rather than its name, so a PNG saved as .pdf
  // would be caught.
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
  // The scale is applied to both sides of the picture: 1800 by 1425 is 600 by 475 times 3.
  EXPECT_NE(test::ReadFileBytes(comfort).find("viewBox=\"0 0 1800 1425\""), std::string::npos);
}

// chart hands its arguments to the chart program and gives back what that
// program printed, on each stream, and its exit code; here, stand-ins for it.
TEST(CliChart, TheChartProgramsOutputAndExitCodeAreTheCommands) {
  test::TempDir dir;
  // Writes a shell script and sets its mode. permissions() replaces the whole mode by default, so
  // the script marked as not executable keeps nothing but the owner's read bit. The path is
  // returned for use as the chart program.
  const auto script = [&](const std::string& name, const std::string& body, bool executable = true) {
    const std::string path = dir.write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, executable ? std::filesystem::perms::owner_all
                                                  : std::filesystem::perms::owner_read);
    return path;
  };
  // More than a pipe holds on both streams at once: neither may wait on the other.
  const std::string big = script("big", "printf '[%s]' \"$@\"\n"
                                        "i=0; while [ $i -lt 2000 ]; do\n"
                                        "  echo aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"
                                        "  echo bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb >&2\n"
                                        "  i=$((i + 1))\n"
                                        "done\n"
                                        "exit 3\n");
  // $$ is the shell's own process number, so the script kills itself after printing. What it
  // printed before must still come through, although there is no exit code to hand on.
  const std::string killed = script("killed", "echo antes; kill -9 $$\n");
  // A file that exists but can't be run must be reported like one that is absent, with the path
  // that was tried. A test of mere existence in the lookup would not be enough.
  const std::string notExecutable = script("not-executable", "exit 0\n", false);
  const std::string missing = (dir.path() / "none").string();
  // For the first case the sizes are exact. printf repeats its format for each argument, giving 13
  // + 5 + 2 + 7 = 27 characters with no line end, and 2000 lines of 100 bytes follow. The brackets
  // show that the word "chart" is not passed on, that "a b" stays one argument and that an empty
  // argument is kept.
  const struct {
    const char* name;
    std::string program;
    int code;
    std::string outStart;
    std::size_t outSize;
    std::string err;
  } cases[] = {
      {"output on both streams", big, 3, "[bioclimatic][a b][][--out]", 27 + 2000 * 100, ""},
      {"killed", killed, ExitFailed, "antes\n", 6, killed + " terminou com o sinal 9"},
      {"not executable", notExecutable, ExitFailed, "", 0, "não foi encontrado; procurado em:\n  " + notExecutable},
      {"missing", missing, ExitFailed, "", 0, "(termalis-cli-chart) não foi encontrado; procurado em:\n  " + missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // RunCli is called directly in this test because the Cli helper sets the build's real chart
    // program before its run and would undo this line. The setting outlives the call, which is why
    // tests that go through Cli choose their program anew.
    SetChartProgram(c.program);
    std::ostringstream out, err;
    const int code = RunCli({"chart", "bioclimatic", "a b", "", "--out"}, out, err);
    EXPECT_EQ(code, c.code) << err.str();
    EXPECT_EQ(out.str().rfind(c.outStart, 0), 0u) << out.str().substr(0, 100);
    EXPECT_EQ(out.str().size(), c.outSize);
    // The streams must arrive whole and unmixed: no "a" on standard error, no "b" on standard
    // output. The second search starts at 27 because the echoed arguments themselves contain a
    // "b".
    if (c.program == big) {
      EXPECT_EQ(err.str().size(), 2000u * 100);
      EXPECT_EQ(err.str().find('a'), std::string::npos);
      EXPECT_EQ(out.str().find('b', 27), std::string::npos);
    } else {
      EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
  }
  SetChartProgram("");
}

TEST(CliChart, RefusesUnknownFormatsAndReportsUnwritablePaths) {
  test::TempDir dir;
  // The relative output names in this test belong to runs that are refused, so no picture is
  // expected in the working folder. Paths that may be tried for real go below the temporary
  // folder.
  const CliRun bmp = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "carta.bmp"});
  EXPECT_EQ(bmp.code, ExitBadUsage);
  EXPECT_NE(bmp.err.find("extensão desconhecida"), std::string::npos);
  const CliRun noOut = Cli({"chart", "bioclimatic", SaoPaulo});
  EXPECT_EQ(noOut.code, ExitBadUsage);
  const CliRun badScale = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "a.png", "--scale", "0", "1"});
  EXPECT_EQ(badScale.code, ExitBadUsage);
  // The parent folders do not exist, and the tool is not expected to create them. Arguments and
  // climate are good, so this is a failed run and not bad usage.
  const std::string unwritable = (dir.path() / "no" / "such" / "carta.png").string();
  const CliRun failed = Cli({"chart", "bioclimatic", SaoPaulo, "--out", unwritable});
  EXPECT_EQ(failed.code, ExitFailed);
  EXPECT_NE(failed.err.find(unwritable), std::string::npos) << failed.err;
  // The comfort chart checks its parameters as the zone command does and gives the same message
  // for a limit of 5.
  const CliRun refused = Cli({"chart", "comfort", "--met", "70", "--clo", "1", "--va", "0.1",
                              "--pmv-limit", "5", "--pressure", "101", "--out", "a.png"});
  EXPECT_EQ(refused.code, ExitBadUsage);
  EXPECT_NE(refused.err.find("PMV fora da faixa"), std::string::npos);
}


TEST(CliAnalyse, ReadsAnEpwAsItsConvertedYear) {
  const CliRun epw = Cli({"analyse", SaoPauloEpw, "--format", "json"});
  ASSERT_EQ(epw.code, ExitOk) << epw.err;
  // A complete EPW must give no warning at all; otherwise its harmless differences from the
  // fixed-column form would look like damage.
  EXPECT_EQ(epw.err, "");
  EXPECT_NE(epw.out.find("\"format\": \"epw\""), std::string::npos);
  EXPECT_NE(epw.out.find("\"name\": \"Sao.Paulo-Congonhas.AP, SP, BRA\""), std::string::npos);
  EXPECT_NE(epw.out.find("\"latitude\": -23.627, \"longitude\": -46.655"), std::string::npos);
  const CliRun fixed = Cli({"analyse", SaoPaulo, "--format", "json"});
  ASSERT_EQ(fixed.code, ExitOk);
  EXPECT_NE(fixed.out.find("\"format\": \"fixed\""), std::string::npos);
  EXPECT_EQ(fixed.out.find("\"place\""), std::string::npos);
  // The same counts and percentages, to the last digit.
  const auto part = [](const std::string& json) {
    return json.substr(json.find("\"points\""), json.find("\"format\"") - json.find("\"points\""));
  };
  // The lambda keeps the stretch from the point count up to the format and drops what must differ,
  // namely the format itself and the place. It relies on the points coming before the format in
  // the JSON. Comparing the text, not parsed numbers, shows up a difference in the last digit.
  EXPECT_EQ(part(epw.out), part(fixed.out));

  const CliRun text = Cli({"analyse", SaoPauloEpw});
  ASSERT_EQ(text.code, ExitOk);
  EXPECT_NE(text.out.find("Formato: EPW"), std::string::npos);
  EXPECT_NE(text.out.find("Local: Sao.Paulo-Congonhas.AP, SP, BRA (latitude -23.627, longitude -46.655, "
                          "altitude 801.9 m)"),
            std::string::npos);
}

TEST(CliAnalyse, WarnsOfADamagedFileOnStandardError) {
  // Damage does not stop the analysis: the run succeeds and standard output stays parseable, with
  // the warnings on standard error. A fixed-column year keeps its 8760 points because missing
  // lines are read as 0.0 °C. The truncated file has 100 lines, so 8760 - 100 = 8660 are missing.
  const struct {
    const char* name;
    std::string path;
    std::vector<std::string> warnings;
  } cases[] = {
      {"truncated fixed-column year", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY"),
       {"aviso: " + test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY") +
        ": linhas que faltam para 8760 (lidas como 0.0 °C): 8660 (primeira ocorrência: linhas 101 a 8760)"}},
      {"damaged lines", test::DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY"),
       {"linhas com menos de 11 caracteres: 2", "linhas com campo que não é número (lido como 0): 6",
        "linhas com bulbo úmido acima do bulbo seco: 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Cli({"analyse", c.path, "--format", "json"});
    EXPECT_EQ(run.code, ExitOk);
    EXPECT_NE(run.out.find("\"points\": 8760"), std::string::npos);
    for (const auto& warning : c.warnings) EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    // Standard error must begin with a warning, so nothing else may be written there before it.
    // The prefix names the command that was run.
    EXPECT_EQ(run.err.rfind("termalis-cli analyse: aviso: ", 0), 0u) << run.err;
  }

  test::TempDir dir;
  // Hour 5 has no row and the row of hour 7 stops after seven fields, so 24 - 2 = 22 points
  // remain. Unlike in a fixed-column file, a missing hour gives no point here instead of a zero.
  // Without a row are 8760 - 24 + 1 = 8737 hours, and with the short row 8738 have no point.
  const std::string gaps = dir.write("gaps.epw", EpwText(24, {{5, ""}, {7, "2005,1,1,7,60,A7A7,99.9\r\n"}}));
  const CliRun run = Cli({"analyse", gaps, "--format", "json"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_NE(run.out.find("\"points\": 22"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("horas do ano sem linha no arquivo (sem ponto): 8737 (primeira ocorrência: hora 01/01 05)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("linhas com menos de 35 campos (horas sem ponto): 1 (primeira ocorrência: linha 14)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("8738 das 8760 horas ficaram sem ponto"), std::string::npos) << run.err;
}

TEST(CliAnalyse, ByHourGivesTwentyFourRecordsThatAddUpToTheYear) {
  const CliRun csv = Cli({"analyse", SaoPaulo, "--by-hour", "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 30), "hour,points,comfort,discomfort");
  // 365 points each hour; the hours weighted by their comfort give the year's 3804 comfort hours.
  double comfortHours = 0;
  // Points times percentage over 100 turns an hour's share back into a number of hours. The sum
  // meets 3804 within a millionth only if the CSV gives the percentages unrounded: one decimal
  // could be off by 0.05 % of 365, about 0.18 hours, in a single row.
  for (std::size_t h = 1; h <= 24; ++h) {
    std::istringstream fields(rows[h]);
    std::string hour, points, comfort;
    std::getline(fields, hour, ',');
    std::getline(fields, points, ',');
    std::getline(fields, comfort, ',');
    EXPECT_EQ(hour, std::to_string(h));
    EXPECT_EQ(points, "365");
    comfortHours += std::stod(points) * std::stod(comfort) / 100.0;
  }
  EXPECT_NEAR(comfortHours, 3804, 1e-6);

  const CliRun json = Cli({"analyse", SaoPaulo, "--by-hour", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  EXPECT_NE(json.out.find("\"hours\": [{\"hour\": 1, \"points\": 365, \"comfort\": "), std::string::npos);
  EXPECT_NE(json.out.find("{\"hour\": 24, \"points\": 365, \"comfort\": "), std::string::npos);
  // Monthly means have no hour of the day: every hour is empty, not 0.
  const CliRun means = Cli({"analyse", SaoPaulo, "--mode", "4", "--by-hour", "--format", "csv"});
  ASSERT_EQ(means.code, ExitOk) << means.err;
  // The row is still there, with its hour and 0 points, and then bare commas. An empty field can't
  // be mistaken for a true 0 %.
  EXPECT_EQ(Lines(means.out)[1].substr(0, 9), "1,0,,,,,,");
  // The two breakdowns can't be combined in CSV. The text format does accept both together, and
  // the test of the report pages below uses them so.
  const CliRun both = Cli({"analyse", SaoPaulo, "--by-hour", "--by-month", "--format", "csv"});
  EXPECT_EQ(both.code, ExitBadUsage);
}

TEST(CliAnalyse, ByMonthAddsTwelveMonthsThatAddUpToTheYear) {
  const CliRun json = Cli({"analyse", SaoPauloEpw, "--by-month", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  // Records, each with its month and points.
  const std::string months = json.out.substr(json.out.find("\"months\": [{\"month\": 1, \"points\": 744, "));
  // The points are days times 24: 28 × 24 = 672 for February and 31 × 24 = 744 for December. The
  // text searched runs from the months' records to the end of the output, so it also covers the
  // counts that follow them.
  EXPECT_NE(months.find("{\"month\": 2, \"points\": 672, \"comfort\": "), std::string::npos);
  EXPECT_NE(months.find("{\"month\": 12, \"points\": 744, \"comfort\": "), std::string::npos);
  EXPECT_EQ(CountOf(months, "\"comfort\": "), 12);
  EXPECT_EQ(CountOf(months, "\"zone_MassEvaporative\": "), 24);  // percentages and counts
  EXPECT_NE(json.out.find("\"monthCounts\": [{\"month\": 1, \"points\": 744, \"zone_Comfort\": "),
            std::string::npos);
  // Twelve months and the whole year make thirteen. The month counts add none, since they carry
  // the zone keys alone.
  EXPECT_EQ(CountOf(json.out, "\"comfort\": "), 13);

  const CliRun csv = Cli({"analyse", SaoPaulo, "--by-month", "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0],
            "month,points,comfort,discomfort,cold,heat,zone_Comfort,zone_Ventilation,zone_EvaporativeCooling,"
            "zone_ThermalMassCooling,zone_AirConditioning,zone_Humidification,zone_ArtificialHeating,"
            "zone_PassiveSolarHeating,zone_ThermalMassHeating,zone_VentilationMass,"
            "zone_VentilationMassEvaporative,zone_MassEvaporative");
  // Each month's hours weighted by its comfort percentage give the year's comfort count.
  const CliRun year = Cli({"analyse", SaoPaulo, "--format", "csv"});
  // The first row after the header is the comfort figure and the count is its last column, so the
  // number starts one character after the last comma. The year is taken from a separate run
  // without --by-month, which makes it an independent sum to check against.
  const auto yearRows = Lines(year.out);
  const int yearComfort = std::stoi(yearRows[1].substr(yearRows[1].rfind(',') + 1));
  double comfortHours = 0;
  for (std::size_t m = 1; m <= 12; ++m) {
    std::istringstream fields(rows[m]);
    std::string month, points, comfort;
    std::getline(fields, month, ',');
    std::getline(fields, points, ',');
    std::getline(fields, comfort, ',');
    EXPECT_EQ(month, std::to_string(m));
    comfortHours += std::stod(points) * std::stod(comfort) / 100.0;
  }
  EXPECT_NEAR(comfortHours, yearComfort, 1e-6);

  const CliRun text = Cli({"analyse", SaoPaulo, "--by-month", "--mode", "4"});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  // With monthly means the table's first row is labelled "Pontos"; for hourly modes the same row
  // is labelled "Horas". Columns are six characters wide, both in the numbers and in the month
  // names.
  EXPECT_NE(text.out.find("Por mês"), std::string::npos);
  // One point per month: the monthly means.
  EXPECT_NE(text.out.find("  Pontos" + std::string(31, ' ') + "1     1     1"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Jan   Fev   Mar   Abr   Mai   Jun   Jul   Ago   Set   Out   Nov   Dez"),
            std::string::npos);
}

// The words of a line, and the line's words but the last n joined as its label.
std::vector<std::string> Words(const std::string& line) {
  // Extraction with >> splits at any run of blanks, so the padding of a table's columns
  // disappears. A label of several words comes apart too, and LabelOf puts it together again.
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}
std::string LabelOf(const std::vector<std::string>& words, std::size_t n) {
  std::string label;
  // Adding n to i, rather than subtracting it from the size, keeps the unsigned comparison right
  // when a line has fewer than n words; the label is then empty. For the words "Ar",
  // "Condicionado", "0.0", "%", "12" and n = 3 the result is "Ar Condicionado".
  for (std::size_t i = 0; i + n < words.size(); ++i) label += (i ? " " : "") + words[i];
  return label;
}

// The tool's text report, its table and the report's pages show one
// climate's zone analysis: the year's texts and counts, each month's and each
// hour's texts, and the hour map's empty cells. The window's percentage
// dialog is held to the same chart page in PercentDialogTest.
TEST(ZoneAnalysis, TheToolAndTheReportPagesShowTheSameFigures) {
  auto climate = std::make_unique<ClimateData>();
  // This window and the arguments in `window` below must describe the same months, days and hours,
  // or the library and the tool analyse different points. January to March are 31 + 28 + 31 = 90
  // days, and hours 9 to 18 are ten, which gives the 900 points.
  test::FixedPlotParameters parameters{DayHourWindow{1, 3, 1, 31, 8, 18}, std::nullopt};
  const LoadResult load = LoadClimate(Tucson, PlotMode::SpecifiedDaysAndHours, parameters, *climate);
  ASSERT_EQ(load.status, LoadStatus::Ok);
  const auto zones = std::make_unique<ZoneAnalysis>(AnalyseZones(climate->points));
  ASSERT_EQ(zones->year.points, 900);  // January to March, hours 9 to 18
  const auto& entries = PercentageEntries();
  // Maps a column or row of the printed report to the index of its figure. Rows with a negative
  // index are not figures and are skipped. The labels, texts and counts below are all read through
  // these indexes, so the order of the text report and the storage order may differ.
  std::vector<std::size_t> figures;  // in the report's order
  for (const TextRow& row : TextRows()) {
    if (row.index >= 0) figures.push_back(static_cast<std::size_t>(row.index));
  }

  const std::vector<std::string> window = {"--mode", "2", "--months", "1", "3", "--days", "1", "31", "--hours", "8", "18"};
  std::vector<std::string> arguments = {"analyse", Tucson, "--by-month", "--by-hour"};
  arguments.insert(arguments.end(), window.begin(), window.end());
  const CliRun run = Cli(arguments);
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The headings split the output into three parts: the year before the first, the months between
  // the two and the hours after the second. std::find needs the whole line to match, so a changed
  // heading stops the test at the assertion.
  const auto byMonth = std::find(lines.begin(), lines.end(), "Por mês (porcentagem dos pontos de cada mês)");
  const auto byHour = std::find(lines.begin(), lines.end(), "Por hora do dia (porcentagem dos pontos de cada hora)");
  ASSERT_TRUE(byMonth != lines.end() && byHour != lines.end());
  std::map<std::string, std::vector<std::string>> yearRows, monthRows;  // by label
  for (auto line = lines.begin(); line != byMonth; ++line) {
    const auto words = Words(*line);
    // A year's line ends in its percentage, "%" and its count, so the label is what comes before
    // the last three words. Asking for "%" in the second-last place leaves out titles and other
    // text.
    if (words.size() > 3 && words[words.size() - 2] == "%") yearRows[LabelOf(words, 3)] = words;
  }
  for (auto line = byMonth; line != byHour; ++line) {
    const auto words = Words(*line);
    // The last twelve words are the months' values and the rest is the label. A line of just
    // twelve words has no label and is skipped.
    if (words.size() > 12) monthRows[LabelOf(words, 12)] = words;
  }
  // operator[] on a map adds an empty entry for a key it lacks, and counting back from the end of
  // that empty row would read out of bounds. The key is therefore asserted before it is used, here
  // and for each figure below.
  ASSERT_EQ(monthRows.count("Horas"), 1u);
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(monthRows["Horas"][monthRows["Horas"].size() - 12 + m], std::to_string(zones->months[m].points));
  }
  for (const std::size_t k : figures) {
    const std::string label(entries[k].label);
    SCOPED_TRACE(label);
    ASSERT_EQ(yearRows.count(label), 1u);
    const auto& year = yearRows[label];
    // Printed texts are compared with the analysis's own texts, not with numbers, so a different
    // rounding or form in the tool is a failure as well.
    EXPECT_EQ(year[year.size() - 3], zones->year.texts[k]);
    EXPECT_EQ(year.back(), std::to_string(zones->year.figures[k]));
    ASSERT_EQ(monthRows.count(label), 1u);
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_EQ(monthRows[label][monthRows[label].size() - 12 + m], zones->months[m].texts[k]) << "month " << m + 1;
    }
  }
  // The hour rows are taken from the end of the output, so nothing may be printed after them.
  ASSERT_GE(lines.end() - byHour, 24);
  for (std::size_t h = 0; h < 24; ++h) {
    const auto words = Words(*(lines.end() - 24 + static_cast<std::ptrdiff_t>(h)));
    // The window leaves hours 1 to 8 and 19 to 24 without points, yet their rows must have as many
    // words as the others. A figure without a value thus has to be printed as something visible; a
    // blank would vanish in the split and shift the columns.
    ASSERT_EQ(words.size(), 2 + figures.size());
    EXPECT_EQ(words[0], std::to_string(h + 1));
    EXPECT_EQ(words[1], std::to_string(zones->hours[h].points));
    for (std::size_t c = 0; c < figures.size(); ++c) {
      EXPECT_EQ(words[2 + c], zones->hours[h].texts[figures[c]]) << "hour " << h + 1 << ", column " << c + 1;
    }
  }

  // table: its one line ends in the year's texts in the report's order.
  std::vector<std::string> tableArguments = {"table", Tucson};
  tableArguments.insert(tableArguments.end(), window.begin(), window.end());
  const CliRun table = Cli(tableArguments);
  ASSERT_EQ(table.code, ExitOk) << table.err;
  // Only the last words are compared, as many as there are figures. Whatever stands before them,
  // such as a name with blanks in it, does not disturb the columns.
  const auto tableWords = Words(Lines(table.out).back());
  ASSERT_GE(tableWords.size(), figures.size());
  for (std::size_t c = 0; c < figures.size(); ++c) {
    EXPECT_EQ(tableWords[tableWords.size() - figures.size() + c], zones->year.texts[figures[c]]) << c + 1;
  }

  // The chart page: each figure's label, then its text with " %", then its count.
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  // Paints one page on a fresh surface that records the drawing calls, so pages do not mix.
  // Numbers start at 0: the chart, then the monthly table, then the hour map.
  const auto page = [&](int number) {
    RecordingSurface surface;
    PaintReportPage(surface, number, *tables, *climate, ReportFacts{}, nullptr);
    return surface;
  };
  const RecordingSurface chartPage = page(0);
  const auto chartTexts = chartPage.ofKind(RecordingSurface::Kind::Text);
  for (const std::size_t k : figures) {
    SCOPED_TRACE(entries[k].label);
    const auto label = std::find_if(chartTexts.begin(), chartTexts.end(),
                                    [&](const auto& op) { return op.text == entries[k].label; });
    // The value and the count are read from the two texts recorded after the label, so the order
    // of painting is part of what is tested. The assertion keeps both reads inside the list.
    ASSERT_LT(label + 2, chartTexts.end());
    EXPECT_EQ(label[1].text, zones->year.texts[k] + " %");
    EXPECT_EQ(label[2].text, std::string("(") + std::to_string(zones->year.figures[k]) + ")");
  }
  // The monthly page: a row per month and the year's, its name, its points, then its texts.
  const RecordingSurface monthlyPage = page(1);
  const auto monthTexts = monthlyPage.ofKind(RecordingSurface::Kind::Text);
  // Thirteen turns: 0 to 11 are the months and 12 is the year's row, "Ano". The month names count
  // from 1, hence m + 1.
  for (std::size_t m = 0; m <= 12; ++m) {
    const std::string name = m == 12 ? "Ano" : MonthAbbreviation(static_cast<int>(m) + 1);
    const ZoneFigures& part = m == 12 ? zones->year : zones->months[m];
    SCOPED_TRACE(name);
    const auto row = std::find_if(monthTexts.begin(), monthTexts.end(), [&](const auto& op) { return op.text == name; });
    // The row takes one text for its name, one for its points and one per figure. The last one
    // read is at row + 1 + the number of figures, which has to exist.
    ASSERT_LT(row + 1 + static_cast<std::ptrdiff_t>(figures.size()), monthTexts.end());
    EXPECT_EQ(row[1].text, std::to_string(part.points));
    for (std::size_t c = 0; c < figures.size(); ++c) EXPECT_EQ(row[2 + c].text, part.texts[figures[c]]) << c + 1;
  }
  // The hour map: a grey cell for each month and hour without points, in
  // each of its three maps, and one in each map's scale.
  int empty = 0;
  for (const auto& month : zones->monthHours) {
    for (const ZoneTally& cell : month) empty += cell.points == 0;
  }
  // Of the 12 × 24 = 288 cells, the window fills three months of ten hours, 30 cells, and leaves
  // 258 empty.
  EXPECT_EQ(empty, 12 * 24 - 3 * 10);
  int grey = 0;
  for (const auto& op : page(2).ofKind(RecordingSurface::Kind::FillRect)) grey += op.brush == Rgb{230, 230, 230};
  // With 258 empty cells and one more for the scale, three maps give 3 × 259 = 777 grey
  // rectangles. The count is by colour, so another fill in this same grey on the page would upset
  // it.
  EXPECT_EQ(grey, 3 * (empty + 1));
}

TEST(CliCheck, ACleanFileExitsWithZero) {
  // The last file lies in the folder of damaged data but must pass: its form differs without
  // costing any hour.
  for (const std::string& path : {SaoPaulo, SaoPauloEpw, test::DataFile("damaged/MANAUS_LF.TRY")}) {
    SCOPED_TRACE(path);
    const CliRun run = Cli({"check", path});
    EXPECT_EQ(run.code, ExitOk) << run.out << run.err;
    EXPECT_NE(run.out.find("Nenhum problema encontrado."), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  const CliRun epw = Cli({"check", SaoPauloEpw});
  EXPECT_NE(epw.out.find("Formato: EPW"), std::string::npos);
  // The count covers the whole file: eight header lines and 8760 hours. A fixed-column file has no
  // header, so its count is the hours alone.
  EXPECT_NE(epw.out.find("Linhas: 8768"), std::string::npos);
  EXPECT_NE(Cli({"check", SaoPaulo}).out.find("Linhas: 8760"), std::string::npos);
}

TEST(CliCheck, ListsTheDamagedLinesOfTheFixedColumnFiles) {
  const CliRun garbage = Cli({"check", test::DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY")});
  // check fails on a damaged file, whereas analyse warns about the same file and succeeds. A
  // script can therefore use check's exit code as the verdict.
  EXPECT_EQ(garbage.code, ExitFailed);
  EXPECT_NE(garbage.out.find("Linhas: 8760"), std::string::npos);
  const char* const listed[] = {
      "  linhas 1 a 2: bulbo úmido acima do bulbo seco\n",
      "  linhas 2 a 3: campo que não é número (lido como 0)\n",
      "  linha 5: campo que não é número (lido como 0)\n",
      "  linhas 5 a 6: bulbo úmido acima do bulbo seco\n",
      "  linha 7: campo que não é número (lido como 0)\n",
      "  linhas 9 a 10: menos de 11 caracteres\n",
      "  linhas 11 a 12: campo que não é número (lido como 0)\n",
  };
  std::size_t at = 0;
  for (const char* line : listed) {
    const std::size_t found = garbage.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << garbage.out;
    at = found;
  }
  EXPECT_EQ(garbage.out.find("Nenhum problema"), std::string::npos);

  const CliRun truncated = Cli({"check", test::DataFile("damaged/SAO_PAULO_TRUNCATED_100.TRY")});
  EXPECT_EQ(truncated.code, ExitFailed);
  EXPECT_NE(truncated.out.find("Linhas: 100\n"), std::string::npos);
  EXPECT_NE(truncated.out.find("  linhas 101 a 8760: faltam no arquivo (lidas como 0.0 °C)\n"), std::string::npos);

  test::TempDir dir;
  std::string year;
  // Each line has eleven characters before its line end, just enough not to be reported as too
  // short. With 8762 of them, two lie beyond the year, and these alone are to be listed.
  for (int i = 0; i < 8762; ++i) year += "    1250200\r\n";
  const CliRun longer = Cli({"check", dir.write("longer.TRY", year)});
  EXPECT_EQ(longer.code, ExitFailed);
  EXPECT_NE(longer.out.find("  linhas 8761 a 8762: além da linha 8760 (não lidas pelos modos)\n"), std::string::npos);
}

TEST(CliCheck, ListsTheDamagedRowsOfAnEpw) {
  test::TempDir dir;
  std::string text = EpwText(24, {{5, ""}, {7, "2005,1,1,7,60,A7A7,99.9\r\n"},
                                  {9, "2005,1,1,9,60,A7A7,99.9,15.0,50,101325" + std::string(25 * 2, ',') + "\r\n"}});
  const CliRun run = Cli({"check", dir.write("damaged.epw", text)});
  EXPECT_EQ(run.code, ExitFailed);
  EXPECT_NE(run.out.find("Local: Cidade Teste, SP, BRA (latitude -23.5, longitude -46.6, altitude 800 m)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  hora 01/01 05: sem linha no arquivo (sem ponto)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  linha 14: menos de 35 campos (hora sem ponto)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  linha 16: valor ausente (99.9, 999) ou fora da faixa (hora sem ponto)\n"),
            std::string::npos)
      << run.out;
  // Dates here are month and day, so 01/02 is 2 January. Neighbouring hours without a row are
  // joined into one range across days and months; hour 5 stands apart because hours 6 to 24 of
  // that day have rows.
  EXPECT_NE(run.out.find("  horas 01/02 01 a 12/31 24: sem linha no arquivo (sem ponto)\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  horas sem ponto: 8739 das 8760\n"), std::string::npos) << run.out;

  // A leap year's 29 February is no problem; it is said that it was dropped.
  std::string leap = EpwText(0);
  const char* const days[] = {"1,31", "2,29"};
  // One hour of 31 January and one of 29 February are added to a bare header. Just the second is
  // to be counted as dropped. The exit code is not checked, since nearly the whole year is missing
  // and the file is far from complete.
  for (const char* day : days) {
    std::string row = std::string("2004,") + day + ",1,60,A7A7,25.0,15.0,50,101325";
    for (int field = 11; field <= 35; ++field) row += ",0";
    leap += row + "\r\n";
  }
  const CliRun leapRun = Cli({"check", dir.write("leap.epw", leap)});
  EXPECT_NE(leapRun.out.find("Linhas de 29 de fevereiro descartadas: 1\n"), std::string::npos) << leapRun.out;
}

TEST(CliCheck, ReportsUsageAndFilesThatCannotBeRead) {
  const CliRun missing = Cli({"check", "/no/such/file.TRY"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/file.TRY  não encontrado"), std::string::npos);
  test::TempDir dir;
  // A folder exists, so the message is that reading failed and not that the file was not found.
  // Both are failed runs.
  const CliRun folder = Cli({"check", dir.path().string()});
  EXPECT_EQ(folder.code, ExitFailed);
  EXPECT_NE(folder.err.find("Erro ao ler o arquivo " + dir.path().string()), std::string::npos) << folder.err;
  EXPECT_EQ(Cli({"check"}).code, ExitBadUsage);
  // check takes exactly one file and reads the whole of it, so a second path or a mode is refused.
  EXPECT_EQ(Cli({"check", SaoPaulo, SaoPaulo}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"check", SaoPaulo, "--mode", "2"}).code, ExitBadUsage);
}

TEST(CliCompare, PrintsBothClimatesAndTheirDifferences) {
  const CliRun json = Cli({"compare", SaoPaulo, Tucson, "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  EXPECT_EQ(json.out.rfind("{\"mode\": 1, \"monthlyMeans\": false, \"a\": {\"file\": ", 0), 0u) << json.out;
  // The path goes through JsonString so that the expected text has the same quotes and escapes as
  // the output, whatever the data folder is called.
  EXPECT_NE(json.out.find("\"b\": {\"file\": " + JsonString(Tucson) + ", \"points\": 8760, \"format\": \"epw\""),
            std::string::npos);
  // One for climate a, one for climate b and one for their difference.
  EXPECT_EQ(CountOf(json.out, "\"comfort\": "), 3);

  const CliRun csv = Cli({"compare", SaoPaulo, SaoPauloEpw, "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  const auto rows = Lines(csv.out);
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0], "key,label,a,b,difference");
  // A climate against its own EPW: the same percentages, no difference.
  for (std::size_t k = 1; k < rows.size(); ++k) {
    // The text from the last comma on is the difference alone. Comparing it exactly also rules out
    // "-0.0".
    EXPECT_EQ(rows[k].substr(rows[k].rfind(',')), ",0.0") << rows[k];
  }

  const CliRun text = Cli({"compare", SaoPaulo, Tucson});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_NE(text.out.find("A: " + SaoPaulo + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("B: " + Tucson + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("  Local: Davis Monthan Afb, AZ, USA"), std::string::npos);
  EXPECT_NE(text.out.find("Horas analisadas: A 8760, B 8760"), std::string::npos);
  // The sign follows from this heading: the second climate minus the first. Comfort falls from
  // 43.4 to 18.5, which gives 18.5 - 43.4 = -24.9; swapping the files would turn the sign.
  EXPECT_NE(text.out.find("B - A"), std::string::npos);
  // Comfort: 43.4 % in Sao Paulo, 18.5 % in Tucson.
  EXPECT_NE(text.out.find("  Conforto                           43.4 %  18.5 %  -24.9 %\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Ar Condicionado                     0.0 %   0.0 %    0.0 %\n"), std::string::npos);
}

TEST(CliCompare, RefusesBadUsageAndReportsMissingFiles) {
  // The first file is good and the second is absent, so the message must name the one that failed.
  const CliRun missing = Cli({"compare", SaoPaulo, "/no/such/B.epw"});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_NE(missing.err.find("Arquivo /no/such/B.epw  não encontrado"), std::string::npos);
  // Options of the modes are shared with analyse, and so are their messages, but the breakdowns
  // are not: --by-month is unknown to this command. One file and three files get the same answer.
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
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace termalis::cli

namespace termalis::cli {
namespace {

// True when the text is well-formed UTF-8 throughout.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    // char may be signed, and a byte such as E3 would then be negative and pass as below 0x80. The
    // cast makes the comparisons work on values from 0 to 255.
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                               : 0;
    // Length 0 marks a byte that can't begin a character, such as a stray continuation byte or C0.
    // The second test catches a character cut off by the end of the text and keeps the loop below
    // within bounds.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Continuation bytes have the form 10xxxxxx. In a Latin-1 "São" the byte E3 asks for two of
      // them but "o" is 01101111, so the text is rejected.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(CliClimate, FilesWithNoUsableHourAndMisreadEpwsAreFailedRuns) {
  test::TempDir dir;
  // The header keeps its commas, so the file is still recognised as an EPW; the hourly rows have
  // the right 35 fields but another separator.
  std::string semicolons = EpwText(0);
  for (int h = 1; h <= 24; ++h) {
    std::string row = "2005;1;1;" + std::to_string(h) + ";60;A7A7;25.0;15.0;50;101325";
    for (int field = 11; field <= 35; ++field) row += ";0";
    semicolons += row + "\r\n";
  }
  std::string utf16 = "\xFF\xFE";
  // FF FE is the mark of little-endian UTF-16, and a zero byte after each character completes its
  // code unit. This holds because EpwText is plain ASCII.
  for (const char c : EpwText(24)) utf16 += std::string{c, '\0'};
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"header only", EpwText(0), "nenhuma hora utilizável: o arquivo só tem o cabeçalho, sem linhas horárias"},
      {"\";\" as separator", semicolons,
       "nenhuma hora utilizável: as linhas separam os campos com \";\", e o EPW usa \",\""},
      {"empty", "", "nenhuma hora utilizável: o arquivo está vazio"},
      {"UTF-16", utf16, "o arquivo está em UTF-16; grave-o como texto em UTF-8 ou Latin-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("clima.epw", c.bytes);
    // Both commands must stop at the climate in the same way. chart needs its kind before the path
    // and an output after it, hence the extra arguments.
    for (const char* command : {"analyse", "chart"}) {
      std::vector<std::string> arguments = {command};
      if (std::string(command) == "chart") arguments.push_back("bioclimatic");
      arguments.push_back(path);
      if (std::string(command) == "chart") {
        arguments.insert(arguments.end(), {"--out", (dir.path() / "carta.png").string()});
      }
      const CliRun run = Cli(arguments);
      EXPECT_EQ(run.code, ExitFailed) << command;
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_EQ(run.out.find("Horas analisadas"), std::string::npos);
    }
  }
  // The chart runs above share this output path, so one check after the loop shows that none of
  // them left a picture behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "carta.png"));

  // A blank before LOCATION does not make the EPW a fixed-column year.
  const CliRun blank = Cli({"analyse", dir.write("branco.epw", " " + EpwText(24)), "--format", "json"});
  ASSERT_EQ(blank.code, ExitOk) << blank.err;
  EXPECT_NE(blank.out.find("\"points\": 24, "), std::string::npos) << blank.out;
  EXPECT_NE(blank.out.find("\"format\": \"epw\""), std::string::npos) << blank.out;
}

TEST(CliClimate, CheckListsRowsWithExtraFieldsAndImpossibleTemperatures) {
  test::TempDir dir;
  // "25,5" where "25.5" belongs: every later field one place off.
  std::string shifted = "2005,1,1,3,60,A7A7,25,5,15.0,50,101325";
  for (int field = 11; field <= 35; ++field) shifted += ",0";
  const CliRun epw = Cli({"check", dir.write("virgula.epw", EpwText(24, {{3, shifted + "\r\n"}}))});
  EXPECT_EQ(epw.code, ExitFailed);
  EXPECT_NE(epw.out.find("  linha 11: mais de 35 campos, talvez por vírgula decimal (hora sem ponto)\n"),
            std::string::npos)
      << epw.out;

  std::string year;
  for (int i = 0; i < 8760; ++i) year += i == 99 ? "    11e9200\r\n" : "    1250200\r\n";
  const CliRun fixed = Cli({"check", dir.write("quente.TRY", year)});
  EXPECT_EQ(fixed.code, ExitFailed);
  EXPECT_NE(fixed.out.find("  linha 100: temperatura fora da faixa de -70 a 70 °C\n"), std::string::npos)
      << fixed.out;
}

TEST(CliClimate, WhatThePathHoldsIsPrintedAsValidUtf8) {
  test::TempDir dir;
  // E3 is "ã" in Latin-1 but not valid UTF-8 by itself. The file system has to accept such a name
  // as it is given.
  const std::string latin1 = dir.write("S\xE3o Paulo.TRY", test::ReadFileBytes(SaoPaulo));
  for (const char* format : {"json", "text", "csv"}) {
    SCOPED_TRACE(format);
    const CliRun run = Cli({"analyse", latin1, "--format", format});
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_TRUE(IsValidUtf8(run.out));
  }
  const CliRun json = Cli({"compare", latin1, SaoPaulo, "--format", "json"});
  EXPECT_TRUE(IsValidUtf8(json.out));
  // EF BF BD is the replacement character U+FFFD in UTF-8. It takes the place of the single bad
  // byte, and the rest of the name stays readable.
  EXPECT_NE(json.out.find("S\xEF\xBF\xBDo Paulo.TRY"), std::string::npos) << json.out;
  const CliRun missing = Cli({"check", (dir.path() / "N\xE3o h\xE1.TRY").string()});
  EXPECT_EQ(missing.code, ExitFailed);
  EXPECT_TRUE(IsValidUtf8(missing.err));
}

TEST(CliChart, AScaleThatLeavesNoPixelIsTooSmallNotTooLarge) {
  const CliRun run = Cli({"chart", "bioclimatic", SaoPaulo, "--out", "a.png", "--scale", "0.001", "0.001"});
  EXPECT_EQ(run.code, ExitBadUsage);
  // The scale is positive, so it passes as a number, yet the picture would have no pixel. Ruling
  // out the opposite message as well matters, since both speak of an impossible size.
  EXPECT_NE(run.err.find("escala pequena demais"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("grande demais"), std::string::npos);
}

TEST(CliComfort, ASaveOntoAFileThatIsNoResultsFileIsRefused) {
  test::TempDir dir;
  const std::string climate = dir.write("clima.TRY", test::ReadFileBytes(SaoPaulo));
  const CliRun run = Cli({"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "1", "--met", "80",
                          "--save", climate});
  // The path can be written, unlike the folder in the other save test, but its content has no
  // results in it. This counts as bad usage, not as a failed run.
  EXPECT_EQ(run.code, ExitBadUsage);
  EXPECT_NE(run.err.find("Não foi possível gravar o arquivo " + climate + ": não é um arquivo de resultados"),
            std::string::npos)
      << run.err;
  // The climate must be untouched, byte for byte. EXPECT_TRUE on the comparison keeps a failure
  // short, where EXPECT_EQ would print both files in full.
  EXPECT_TRUE(test::ReadFileBytes(climate) == test::ReadFileBytes(SaoPaulo));
}

}  // namespace
}  // namespace termalis::cli
