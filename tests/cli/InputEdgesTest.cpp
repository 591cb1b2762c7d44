// Inputs a new user or a hostile environment gives the tool: files with no
// hour to analyse, a report aimed at its own climate, a chart program that
// dies, an inherited Qt platform with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "Cli.h"
#include "CliRun.h"
#include "CliTestText.h"

namespace termalis::cli {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20240611);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// adaptive, like analyse, has no answer for a file with no hour it can use:
// exit 1 and the cause, never 0 hours or 8760 hours of nonsense.
TEST(CliInputEdges, AdaptiveFailsWhereThereIsNoHourToAnalyse) {
  test::TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    std::string cause;
  } cases[] = {
      {"random bytes", RandomBytes(3 << 20), "nenhuma hora utilizável: nenhuma linha tem temperaturas"},
      {"lines of text", "abc\nxyz\n", "nenhuma hora utilizável: nenhuma linha tem temperaturas"},
      {"empty", "", "nenhuma hora utilizável: o arquivo está vazio"},
      {"EPW header only", test::EpwHeader(), "nenhuma hora utilizável"},
      // Two good hours on 1 January: no day before them has a value for the mean.
      {"no outdoor mean", "00000250200\n00000250200\n", "nenhuma hora pode ser analisada"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write(std::string(c.name) + ".TRY", c.bytes);
    for (const char* format : {"text", "json", "csv"}) {
      SCOPED_TRACE(format);
      const CliRun run = Cli({"adaptive", path, "--format", format});
      EXPECT_EQ(run.code, ExitFailed) << run.out;
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(Has(run.err, "termalis-cli adaptive: Arquivo " + path + ": " + c.cause)) << run.err;
    }
  }
}

// A month with no analysed hour has no percentages: "-" in the text, an
// empty cell in CSV, null in JSON; the months with hours keep theirs.
TEST(CliInputEdges, AdaptiveMonthsWithoutHoursHaveNoPercentages) {
  test::TempDir dir;
  std::string lines;
  for (int h = 0; h < 24 * 40; ++h) lines += "00000250200\n";
  const std::string path = dir.write("CURTO.TRY", lines);

  const CliRun text = Cli({"adaptive", path, "--by-month"});
  ASSERT_EQ(text.code, ExitOk) << text.err;
  bool sawWithin = false;
  for (const std::string& line : Lines(text.out)) {
    if (line.rfind("  Dentro da faixa", 0) != 0 || !Has(line, "     -")) continue;
    sawWithin = true;
    const auto words = Words(line);
    ASSERT_EQ(words.size(), 3u + 12u) << line;
    EXPECT_EQ(words[3], "100.0") << line;  // January and February: 25 °C, within
    EXPECT_EQ(words[4], "100.0") << line;
    for (std::size_t m = 5; m < words.size(); ++m) EXPECT_EQ(words[m], "-") << line;
  }
  EXPECT_TRUE(sawWithin) << text.out;

  const CliRun csv = Cli({"adaptive", path, "--by-month", "--format", "csv"});
  ASSERT_EQ(csv.code, ExitOk) << csv.err;
  EXPECT_TRUE(Has(csv.out, "\n2,80,672,456,0,216,100.0,0.0,0.0,0.0,216,0,0,0\n")) << csv.out;
  EXPECT_TRUE(Has(csv.out, "\n3,80,744,744,0,0,,,,,0,0,0,0\n")) << csv.out;

  const CliRun json = Cli({"adaptive", path, "--by-month", "--format", "json"});
  ASSERT_EQ(json.code, ExitOk) << json.err;
  const Json months = ParsedJson(json.out)["months"];
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months[2], Json::parse(R"({"month": 3, "hours": 744, "withoutValue": 744, "withoutMean": 0, "analysed": 0,
      "bands": [{"key": "80", "label": "Aceitabilidade 80 %",
                 "counts": {"within": 0, "tooCold": 0, "tooHot": 0, "outOfRange": 0},
                 "percent": {"within": null, "tooCold": null, "tooHot": null, "outOfRange": null}},
                {"key": "90", "label": "Aceitabilidade 90 %",
                 "counts": {"within": 0, "tooCold": 0, "tooHot": 0, "outOfRange": 0},
                 "percent": {"within": null, "tooCold": null, "tooHot": null, "outOfRange": null}}]})"))
      << months[2].dump();
  EXPECT_EQ(months[1]["bands"][0]["percent"]["within"], 100.0) << months[1].dump();
  EXPECT_EQ(months[1]["bands"][0]["percent"]["tooCold"], 0.0);
}

// An EPW named .pdf given as its own target: the report refuses it, by the
// same path or through a link, and the climate stays as it was.
TEST(CliInputEdges, ReportRefusesToWriteOverItsOwnClimate) {
  test::TempDir dir;
  const std::string climate = dir.write("clima.pdf", test::ReadFileBytes(SaoPauloEpw));
  const std::string link = (dir.path() / "ligacao.pdf").string();
  std::filesystem::create_symlink("clima.pdf", link);
  for (const std::string& target : {climate, link}) {
    SCOPED_TRACE(target);
    const CliRun run = Cli({"report", climate, "--out", target});
    EXPECT_EQ(run.code, ExitFailed);
    EXPECT_TRUE(Has(run.err, "termalis-cli report: Arquivo " + target + ": é o próprio arquivo climático")) << run.err;
    EXPECT_EQ(test::ReadFileBytes(climate), test::ReadFileBytes(SaoPauloEpw));
  }
  const std::string other = (dir.path() / "relatorio.pdf").string();
  const CliRun written = Cli({"report", climate, "--out", other});
  EXPECT_EQ(written.code, ExitOk) << written.err;
  EXPECT_EQ(test::ReadFileBytes(other).rfind("%PDF", 0), 0u);
}

// The chart program's end is told by the command the user ran, never by the
// path of a program the user did not start.
TEST(CliInputEdges, TheChartProgramsEndIsToldByTheCommand) {
  test::TempDir dir;
  const std::string killed = dir.write("killed", "#!/bin/sh\nkill -XFSZ $$\n");
  std::filesystem::permissions(killed, std::filesystem::perms::owner_all);
  for (const char* command : {"chart", "report"}) {
    SCOPED_TRACE(command);
    SetChartProgram(killed);
    std::ostringstream out, err;
    const int code = RunCli({command, SaoPaulo, "--out", "x.pdf"}, out, err);
    EXPECT_EQ(code, ExitFailed);
    EXPECT_EQ(err.str(), "termalis-cli " + std::string(command) +
                             ": o desenho terminou com o sinal 25 (limite de tamanho de arquivo excedido)\n");
  }
  SetChartProgram("");
}

// Restores an environment variable as it was.
class EnvironmentValue {
public:
  explicit EnvironmentValue(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) before_ = value;
  }
  ~EnvironmentValue() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
  const char* name_;
  std::optional<std::string> before_;
};

// A desktop session's QT_QPA_PLATFORM=xcb, inherited where no display is
// left (a script over ssh, cron): the chart is drawn all the same.
TEST(CliInputEdges, TheChartNeedsNoDisplayWhateverPlatformIsInherited) {
  const EnvironmentValue platform("QT_QPA_PLATFORM"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  test::TempDir dir;
  const std::string png = (dir.path() / "carta.png").string();
  const CliRun run = Cli({"chart", "bioclimatic", SaoPaulo, "--out", png});
  EXPECT_EQ(run.code, ExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::ReadFileBytes(png).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace termalis::cli
