// termalis-cli report, explain and analyse --by-hour, run as a user runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Cli.h"
#include "CliRun.h"
#include "report/Report.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a command of poppler-utils prints.
std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

// What pdfinfo says of a PDF.
std::string PdfInfo(const std::string& pdf) { return CommandOutput("pdfinfo '" + pdf + "'"); }

// The text of one page of a PDF, as pdftotext reads it.
std::string PdfPageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return CommandOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -");
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CliReport, WritesEightA4PagesAndReplacesTheTargetOnlyWhenComplete) {
  test::TempDir dir;
  const std::string target = dir.write("relatorio.pdf", "o relatório de antes");

  // A climate that cannot be read: the run fails, saying so in Portuguese and
  // naming the file, and the old report stays as it was.
  const std::string missing = (dir.path() / "SEM_ARQUIVO.TRY").string();
  const CliRun failed = Cli({"report", missing, "--out", target});
  EXPECT_EQ(failed.code, ExitFailed);
  EXPECT_TRUE(Has(failed.err, "Arquivo " + missing + "  não encontrado")) << failed.err;
  EXPECT_EQ(test::ReadFileBytes(target), "o relatório de antes");

  const CliRun written = Cli({"report", SaoPaulo, "--mode", "3", "--months", "6", "8", "--out", target});
  ASSERT_EQ(written.code, ExitOk) << written.err;
  const std::string info = PdfInfo(target);
  EXPECT_TRUE(Has(info, "Pages:           " + std::to_string(ReportPageCount) + "\n")) << info;
  // The adaptive comfort of every hour of the same file, with the year's
  // share of the 80 % band (37.3 % for São Paulo, as adaptive gives it).
  const std::string adaptive = PdfPageText(target, ReportPageNumber(ReportPageKind::Adaptive));
  EXPECT_TRUE(Has(adaptive, "Conforto adaptativo (ASHRAE 55-2020)")) << adaptive;
  EXPECT_TRUE(Has(adaptive, "37.3 %")) << adaptive;
  EXPECT_TRUE(Has(info, "Page size:       595 x 842 pts (A4)")) << info;
  // No temporary is left beside the target.
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"relatorio.pdf"});

  // Only a PDF is written; a report with no --out is a usage error.
  EXPECT_EQ(Cli({"report", SaoPaulo, "--out", (dir.path() / "r.png").string()}).code, ExitBadUsage);
  EXPECT_EQ(Cli({"report", SaoPaulo}).code, ExitBadUsage);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"relatorio.pdf"});
}

// The help lists the pages in the order the PDF has them; a highland EPW's
// report warns of its pressure on the foot and, with an air speed, the
// adaptive page says what it raises; an air speed the standard does not
// give is refused.
TEST(CliReport, TheHelpListsThePagesAndTheHighlandReportSaysItsPressure) {
  const CliRun help = Cli({"report", "--help"});
  ASSERT_EQ(help.code, ExitOk);
  std::size_t at = 0;
  for (int page = 0; page < ReportPageCount; ++page) {
    const ReportPageInfo& info = ReportPages[static_cast<std::size_t>(page)];
    const std::string line = "  " + std::to_string(page + 1) + "  " + std::string(info.title) + "\n";
    const std::size_t found = help.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << help.out;
    at = found + line.size();
  }
  test::TempDir dir;
  const std::string target = (dir.path() / "sp.pdf").string();
  ASSERT_EQ(Cli({"report", test::DataFile("epw/SAO_PAULO.epw"), "--air-speed", "0.6", "--out", target}).code, ExitOk);
  for (int page = 1; page <= ReportPageCount; ++page) {
    const std::string text = PdfPageText(target, page);
    EXPECT_TRUE(Has(text, "Avisos: estação a 923.7 hPa, 8.8 % abaixo da carta")) << page << text;
    EXPECT_TRUE(Has(text, std::string(ReportPages[static_cast<std::size_t>(page - 1)].title))) << page << text;
  }
  const std::string adaptive = PdfPageText(target, ReportPageNumber(ReportPageKind::Adaptive));
  EXPECT_TRUE(Has(adaptive, "Com o ar a 0.6 m/s, os limites superiores sobem 1.2 K")) << adaptive;
  EXPECT_TRUE(Has(adaptive, "Ar a 0.6 m/s")) << adaptive;
  EXPECT_EQ(Cli({"report", SaoPaulo, "--air-speed", "0.7", "--out", target}).code, ExitBadUsage);
}

TEST(CliExplain, AChartPointInComfortShowsTheClassifiersPath) {
  // 28 °C and 0.012718 kg/kg: the hour of 15 January 14:00 in São Paulo.
  const CliRun run = Cli({"explain", "--t", "28", "--w", "0.012718"});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_TRUE(Has(run.out, "Zona: Conforto\n")) << run.out;
  // Every test the classifier made, in order, to the last that placed the point.
  const char* steps[] = {
      "  1. bulbo seco 28.000 °C < 10.5 °C: não\n",
      "  5. bulbo seco 28.000 °C < 29 °C: sim\n",
      "  7. umidade relativa 0.5374 ≤ 0.8: sim\n",
      "  9. razão de umidade 0.012718 kg/kg < L2(t) = 0.014750 kg/kg: sim\n",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    const std::size_t found = run.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << run.out;
    at = found;
  }
  EXPECT_FALSE(Has(run.out, "  10. "));
  EXPECT_TRUE(Has(run.out, "contém o ponto: Conforto\n"));
}

TEST(CliExplain, AnHourOfTheFileFallsInTheZoneAnalyseCountsItIn) {
  // Hours of São Paulo's year in different zones, found with explain and
  // each checked against analyse over a mode-2 window of that hour alone
  // (hours H-1 to H: the window opens after its first hour).
  const struct {
    int month, day, hour;
    const char* zone;
  } hours[] = {
      {1, 15, 14, "Comfort"},
      {1, 3, 2, "Ventilation"},
      {1, 5, 15, "VentilationMass"},
      {1, 3, 15, "VentilationMassEvaporative"},
      {7, 10, 5, "PassiveSolarHeating"},
      {3, 1, 3, "ThermalMassHeating"},
      {12, 31, 24, "Comfort"},
  };
  for (const auto& h : hours) {
    const std::string month = std::to_string(h.month), day = std::to_string(h.day);
    SCOPED_TRACE(day + "/" + month + " hora " + std::to_string(h.hour));
    const CliRun explained =
        Cli({"explain", SaoPaulo, "--month", month, "--day", day, "--hour", std::to_string(h.hour), "--format", "json"});
    ASSERT_EQ(explained.code, ExitOk) << explained.err;
    EXPECT_EQ(ParsedJson(explained.out)["zone"], h.zone);
    const CliRun analysed = Cli({"analyse", SaoPaulo, "--mode", "2", "--months", month, month, "--days", day, day,
                              "--hours", std::to_string(h.hour - 1), std::to_string(h.hour), "--format", "json"});
    ASSERT_EQ(analysed.code, ExitOk) << analysed.err;
    const Json analysis = ParsedJson(analysed.out);
    ASSERT_EQ(analysis["points"], 1) << analysed.out;
    // The zone's count: its column is zone_ and the zone's key.
    EXPECT_EQ(analysis["counts"]["zone_" + std::string(h.zone)], 1) << analysed.out;
  }
}

TEST(CliExplain, AnHourOutsideTheCalendarIsAUsageError) {
  const struct {
    std::vector<std::string> when;
    const char* message;
  } cases[] = {
      {{"--month", "13", "--day", "1", "--hour", "1"}, "--month vai de 1 a 12"},
      {{"--month", "0", "--day", "1", "--hour", "1"}, "--month vai de 1 a 12"},
      {{"--month", "2", "--day", "29", "--hour", "1"}, "--day vai de 1 a 28"},
      {{"--month", "4", "--day", "31", "--hour", "1"}, "--day vai de 1 a 30"},
      {{"--month", "1", "--day", "1", "--hour", "0"}, "--hour vai de 1 a 24"},
      {{"--month", "1", "--day", "1", "--hour", "25"}, "--hour vai de 1 a 24"},
      {{"--month", "1", "--day", "1", "--hour", "1x"}, "--hour vai de 1 a 24"},
      {{"--month", "1", "--day", "1"}, "juntos"},
      {{"--line", "8761", "--month", "1"}, "ou --line"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"explain", SaoPaulo};
    arguments.insert(arguments.end(), c.when.begin(), c.when.end());
    const CliRun run = Cli(arguments);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run.code, ExitBadUsage);
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// The rows of analyse --by-hour's table: hour of the day, hours, then the
// fifteen percentages.
std::vector<std::vector<double>> ByHourRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  const std::size_t header = text.find("  Hora  Horas");
  if (header == std::string::npos) return rows;
  std::istringstream lines(text.substr(text.find('\n', header) + 1));
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (double x; fields >> x;) row.push_back(x);
    rows.push_back(row);
  }
  return rows;
}

TEST(CliAnalyse, ByHourGivesTwentyFourHoursThatAddUpToTheRun) {
  // Mode 1 is the whole year; mode 2 from 8:00 to 18:00 is the hours 9 to 18
  // of 90 days. São Paulo's year has 3804 hours in comfort (golden report).
  const struct {
    const char* name;
    std::vector<std::string> mode;
    int hours, firstHour, lastHour, perHour;
  } runs[] = {
      {"all hours", {}, 8760, 1, 24, 365},
      {"January to March, 8:00 to 18:00", {"--mode", "2", "--months", "1", "3", "--days", "1", "31", "--hours", "8", "18"},
       900, 9, 18, 90},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> arguments = {"analyse", SaoPaulo, "--by-hour"};
    arguments.insert(arguments.end(), r.mode.begin(), r.mode.end());
    const CliRun run = Cli(arguments);
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_TRUE(Has(run.out, "Horas analisadas: " + std::to_string(r.hours) + "\n")) << run.out;
    const auto rows = ByHourRows(run.out);
    ASSERT_EQ(rows.size(), 24u) << run.out;
    int total = 0;
    double comfortHours = 0;
    for (int h = 1; h <= 24; ++h) {
      const auto& row = rows[static_cast<std::size_t>(h - 1)];
      ASSERT_EQ(row.size(), 17u) << "hour " << h;
      EXPECT_EQ(row[0], h);
      EXPECT_EQ(row[1], h >= r.firstHour && h <= r.lastHour ? r.perHour : 0) << "hour " << h;
      total += static_cast<int>(row[1]);
      comfortHours += row[1] * row[2] / 100;
    }
    EXPECT_EQ(total, r.hours);
    if (r.hours == 8760) {
      // Each percentage is written to a tenth: at most 0.1 % of each hour's count off.
      EXPECT_NEAR(comfortHours, 3804, 8760 * 0.001);
    }
  }
}

// The chart is drawn at 101325 Pa: explain gives the humidity ratio of the
// same air at the station's pressure beside it, where the file gives one.
TEST(CliExplain, AnHourOfAnEpwIsAlsoGivenAtTheStationsPressure) {
  const std::string epw = test::DataFile("epw/SAO_PAULO.epw");
  const CliRun text = Cli({"explain", epw, "--month", "7", "--day", "14", "--hour", "15"});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  EXPECT_TRUE(Has(text.out, "razão de umidade: 0.003559 kg/kg\n")) << text.out;
  EXPECT_TRUE(Has(text.out, "No local (pressão da estação 923.0 hPa)\n  razão de umidade: 0.004264 kg/kg\n"))
      << text.out;
  const CliRun json = Cli({"explain", epw, "--month", "7", "--day", "14", "--hour", "15", "--format", "json"});
  const Json explained = ParsedJson(json.out);
  EXPECT_EQ(explained["sitePressure"], 92301.0) << json.out;
  EXPECT_NEAR(explained["siteHumidityRatio"].get<double>(), 0.00426, 0.000005);
  const std::vector<std::string> keys = KeysOf(explained);
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "siteHumidityRatio") - std::find(keys.begin(), keys.end(), "sitePressure"),
            1);
  // A fixed-column year gives no pressure: nothing is said of the site.
  const CliRun fixed = Cli({"explain", SaoPaulo, "--line", "20", "--format", "json"});
  ASSERT_EQ(fixed.code, ExitOk) << fixed.err;
  EXPECT_FALSE(Has(fixed.out, "site")) << fixed.out;
}

}  // namespace
}  // namespace termalis::cli
