// What the tool does as any command-line tool would: --version, options as
// --name=value, and a climate read from standard input ("-").

#include "Cli.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CliRun.h"
#include "common/Sha256.h"
#include "report/Report.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");
const std::string SaoPauloEpw = test::DataFile("epw/SAO_PAULO.epw");
const std::string Tucson = test::DataFile("epw/TUCSON.epw");

// The text with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// This process's standard input taken from a pipe for the object's life, as
// when the tool runs at the end of "curl ... |": a thread writes `bytes` into
// it (over and over when endless, until the reader goes) and closes it.
class PipedStandardInput {
public:
  explicit PipedStandardInput(std::string bytes, bool endless = false) : bytes_(std::move(bytes)) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &savedPipeAction_);
    int ends[2];
    // Close-on-exec, so that the chart program started meanwhile holds no
    // write end, which would keep the pipe from ever ending.
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    saved_ = ::dup(STDIN_FILENO);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    const int writeEnd = ends[1];
    writer_ = std::thread([this, writeEnd, endless] {
      do {
        for (std::size_t done = 0; done < bytes_.size();) {
          const ssize_t n = ::write(writeEnd, bytes_.data() + done, bytes_.size() - done);
          if (n <= 0) {
            ::close(writeEnd);
            return;
          }
          done += static_cast<std::size_t>(n);
        }
      } while (endless);
      ::close(writeEnd);
    });
  }
  ~PipedStandardInput() {
    // Putting the old input back closes the pipe's last reader: an endless
    // writer then fails with EPIPE and stops.
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    writer_.join();
    sigaction(SIGPIPE, &savedPipeAction_, nullptr);
  }
  PipedStandardInput(const PipedStandardInput&) = delete;
  PipedStandardInput& operator=(const PipedStandardInput&) = delete;

private:
  std::string bytes_;
  int saved_ = -1;
  std::thread writer_;
  struct sigaction savedPipeAction_ {};
};

CliRun CliWithInput(const std::string& input, const std::vector<std::string>& arguments) {
  PipedStandardInput piped(input);
  return Cli(arguments);
}

TEST(CliVersion, ComesFromTheProjectAndEndsWell) {
  const std::string expected = std::string("termalis-cli ") + TERMALIS_PROJECT_VERSION + "\n";
  const std::vector<std::string> cases[] = {
      {"--version"},
      {"analyse", "--version"},
      {"check", "--version"},
      {"compare", SaoPaulo, "--version"},
      {"chart", "--version"},
      {"comfort", "--ta", "25", "--version"},
      {"zone", "--version"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.front() + " (" + std::to_string(arguments.size()) + " words)");
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.code, ExitOk);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CliOptions, TakeOneValueAfterAnEqualsSignAsAfterASpace) {
  const struct {
    std::vector<std::string> spaced, joined;
  } cases[] = {
      {{"analyse", SaoPaulo, "--mode", "3", "--months", "1", "2", "--format", "json"},
       {"analyse", SaoPaulo, "--mode=3", "--months", "1", "2", "--format=json"}},
      {{"compare", SaoPaulo, Tucson, "--mode", "4", "--format", "csv"},
       {"compare", SaoPaulo, Tucson, "--mode=4", "--format=csv"}},
      // A list of garments, as the checklist holds it.
      {{"comfort", "--ta", "25", "--tr", "25", "--va", "0.1", "--rh", "50", "--garments", "1102,1108,1109,1118,1121",
        "--activity", "1202", "--format", "json"},
       {"comfort", "--ta=25", "--tr=25", "--va=0.1", "--rh=50", "--garments=1102,1108,1109,1118,1121", "--activity=1202",
        "--format=json"}},
      {{"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101"},
       {"zone", "--met=70", "--clo=1", "--va=0.1", "--pmv-limit=0.5", "--pressure=101"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joined.front());
    const CliRun spaced = Cli(c.spaced);
    const CliRun joined = Cli(c.joined);
    ASSERT_EQ(spaced.code, ExitOk) << spaced.err;
    EXPECT_EQ(joined.code, ExitOk) << joined.err;
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_EQ(joined.err, spaced.err);
  }
}

TEST(CliOptions, RefuseAnEqualsSignWhereOneValueDoesNotFit) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"analyse", SaoPaulo, "--mode", "3", "--months=1"},
       "a opção --months leva 2 valores, separados por espaços e sem \"=\""},
      {{"analyse", SaoPaulo, "--mode", "2", "--months", "1", "1", "--days=1,31"},
       "a opção --days leva 2 valores"},
      {{"analyse", SaoPaulo, "--by-month=sim"}, "a opção --by-month não leva valor"},
      {{"analyse", SaoPaulo, "--mode=3", "--mode", "2"}, "a opção --mode foi dada mais de uma vez"},
      {{"analyse", SaoPaulo, "--moda=3"}, "opção desconhecida \"--moda\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}


// Every command refuses a format it does not write with the list of those it
// does, and a format of another command is one of those ("text" for hours).
TEST(CliOptions, RefuseAFormatWithTheFormatsOfTheCommand) {
  const std::string every = ": use text, json, csv ou csv-pt\n";
  const std::string textOrJson = ": use text ou json\n";
  const std::vector<std::string> comfort = {"comfort", "--ta", "25", "--tr", "25", "--rh", "50", "--clo", "1",
                                            "--met", "70"};
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"analyse", SaoPaulo, "--format", "xml"}, "analyse: formato inválido \"xml\"" + every},
      {{"compare", SaoPaulo, Tucson, "--format", "CSV"}, "compare: formato inválido \"CSV\"" + every},
      {{"table", SaoPaulo, "--format", ""}, "table: formato inválido \"\"" + every},
      {{"adaptive", SaoPaulo, "--format", "csv_pt"}, "adaptive: formato inválido \"csv_pt\"" + every},
      {{"explain", "--t", "25", "--w", "0.01", "--format", "csv"}, "explain: formato inválido \"csv\"" + textOrJson},
      {{"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101", "--format",
        "csv-pt"},
       "zone: formato inválido \"csv-pt\"" + textOrJson},
      {{"hours", SaoPaulo, "--format", "text"}, "hours: formato inválido \"text\": use csv, csv-pt ou json\n"},
      {{"comfort", "--input", SaoPaulo, "--format", "text"},
       "comfort: formato inválido \"text\" com --input: use csv, csv-pt ou json\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.code, ExitBadUsage);
    EXPECT_EQ(run.err.rfind("termalis-cli " + c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  std::vector<std::string> typed = comfort;
  typed.insert(typed.end(), {"--format", "csv"});
  EXPECT_EQ(Cli(typed).err.rfind("termalis-cli comfort: formato inválido \"csv\"" + textOrJson, 0), 0u);
  // Without --format, each writes its own.
  EXPECT_EQ(Cli({"hours", SaoPaulo}).out.rfind("month,day,hour,", 0), 0u);
  EXPECT_EQ(Cli(comfort).out.rfind("Fanger\n", 0), 0u);
}
TEST(CliStandardInput, GivesWhatTheFileGivesNamedAsADash) {
  test::TempDir dir;
  const std::string comfortRows = dir.write("linhas.csv", "ta,tr,va,rh,clo,met\n25,25,0.1,50,0.5,58.2\n30,28,0.5,70,0.3,70\n");
  const struct {
    const char* name;
    std::string piped;  // the file whose bytes come down the pipe
    std::vector<std::string> fromPipe, fromFile;
  } cases[] = {
      {"analyse EPW", SaoPauloEpw, {"analyse", "-", "--format", "json", "--by-month"},
       {"analyse", SaoPauloEpw, "--format", "json", "--by-month"}},
      {"analyse fixed-column", SaoPaulo, {"analyse", "-", "--mode", "4"}, {"analyse", SaoPaulo, "--mode", "4"}},
      {"check", Tucson, {"check", "-"}, {"check", Tucson}},
      {"compare, first", SaoPaulo, {"compare", "-", Tucson}, {"compare", SaoPaulo, Tucson}},
      {"compare, second", Tucson, {"compare", SaoPaulo, "-", "--format", "csv"},
       {"compare", SaoPaulo, Tucson, "--format", "csv"}},
      {"explain EPW", SaoPauloEpw, {"explain", "-", "--month", "7", "--day", "14", "--hour", "15"},
       {"explain", SaoPauloEpw, "--month", "7", "--day", "14", "--hour", "15"}},
      {"explain fixed-column", SaoPaulo, {"explain", "-", "--line", "20", "--format", "json"},
       {"explain", SaoPaulo, "--line", "20", "--format", "json"}},
      {"adaptive", Tucson, {"adaptive", "-", "--by-month"}, {"adaptive", Tucson, "--by-month"}},
      {"comfort --input", comfortRows, {"comfort", "--input", "-"}, {"comfort", "--input", comfortRows}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun file = Cli(c.fromFile);
    const CliRun pipe = CliWithInput(test::ReadFileBytes(c.piped), c.fromPipe);
    ASSERT_EQ(file.code, ExitOk) << file.err;
    EXPECT_EQ(pipe.code, ExitOk) << pipe.err;
    EXPECT_EQ(pipe.out, Replaced(file.out, c.piped, "-"));
    EXPECT_EQ(pipe.err, "");
  }
}

TEST(CliStandardInput, DrawsTheBioclimaticChartFromIt) {
  test::TempDir dir;
  const std::string fromFile = (dir.path() / "arquivo.svg").string();
  const std::string fromPipe = (dir.path() / "entrada.svg").string();
  ASSERT_EQ(Cli({"chart", "bioclimatic", SaoPauloEpw, "--zones", "--out", fromFile}).code, ExitOk);
  const CliRun run = CliWithInput(test::ReadFileBytes(SaoPauloEpw), {"chart", "bioclimatic", "-", "--zones", "--out", fromPipe});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  EXPECT_EQ(test::ReadFileBytes(fromPipe), test::ReadFileBytes(fromFile));
}

// The report of a piped climate names it by the digest of the bytes that
// came down the pipe and has its adaptive page, as the same file by name.
TEST(CliStandardInput, ReportsOnItAsOnTheFile) {
  test::TempDir dir;
  const std::string fromFile = (dir.path() / "arquivo.pdf").string();
  const std::string fromPipe = (dir.path() / "entrada.pdf").string();
  ASSERT_EQ(Cli({"report", SaoPauloEpw, "--out", fromFile}).code, ExitOk);
  const CliRun run = CliWithInput(test::ReadFileBytes(SaoPauloEpw), {"report", "-", "--out", fromPipe});
  ASSERT_EQ(run.code, ExitOk) << run.err;
  const auto pageText = [](const std::string& pdf, int page) {
    std::string text;
    const std::string command = "pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
      ::pclose(pipe);
    }
    return text;
  };
  const std::string digest = Sha256Hex(test::ReadFileBytes(SaoPauloEpw));
  const std::string foot = pageText(fromPipe, 1);
  EXPECT_NE(foot.find(digest), std::string::npos) << foot;
  EXPECT_EQ(foot.find("não calculado"), std::string::npos) << foot;
  // The adaptive page's figures: the same as the file's, the foot aside.
  const auto figures = [&](const std::string& pdf) {
    const std::string text = pageText(pdf, ReportPageNumber(ReportPageKind::Adaptive));
    return text.substr(0, text.find("Arquivo"));
  };
  EXPECT_EQ(figures(fromPipe), figures(fromFile));
  EXPECT_NE(figures(fromPipe).find("Conforto adaptativo (ASHRAE 55-2020)"), std::string::npos) << figures(fromPipe);
  EXPECT_EQ(figures(fromPipe).find("não puderam"), std::string::npos) << figures(fromPipe);
}

TEST(CliStandardInput, StopsAnEndlessStreamAtTheLineLimit) {
  // A fixed-column line over and over, for ever: the read stops at the
  // climate line limit, and the year's 8760 hours are those of the first lines.
  const std::string year = test::ReadFileBytes(SaoPaulo);
  PipedStandardInput endless(year.substr(0, year.find('\n') + 1), true);
  const CliRun run = Cli({"analyse", "-", "--format", "json"});
  EXPECT_EQ(run.code, ExitOk) << run.err;
  EXPECT_EQ(ParsedJson(run.out)["points"], 8760) << run.out;
  EXPECT_NE(run.err.find("termalis-cli analyse: aviso: -: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("100000"), std::string::npos) << run.err;
}

TEST(CliStandardInput, RefusesTwoDashesAClosedInputAndAFifoByName) {
  const CliRun twice = Cli({"compare", "-", "-"});
  EXPECT_EQ(twice.code, ExitBadUsage);
  EXPECT_NE(twice.err.find("a entrada padrão (-) só pode ser lida uma vez"), std::string::npos) << twice.err;

  const int saved = ::dup(STDIN_FILENO);
  ::close(STDIN_FILENO);
  const CliRun closed = Cli({"check", "-"});
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(closed.code, ExitFailed);
  EXPECT_NE(closed.err.find("termalis-cli check: Arquivo -  não pode ser lido: a entrada padrão não está aberta"),
            std::string::npos)
      << closed.err;

  // A FIFO named as a path is still refused before it is opened: opening it
  // would wait for a writer that may never come.
  test::TempDir dir;
  const std::string fifo = (dir.path() / "fila").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const CliRun named = Cli({"analyse", fifo});
  EXPECT_EQ(named.code, ExitFailed);
  EXPECT_NE(named.err.find("não é um arquivo comum (fila ou soquete)"), std::string::npos) << named.err;
}

}  // namespace
}  // namespace termalis::cli
