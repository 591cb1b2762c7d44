// The tool's output when it cannot be written, run as a user runs it: stdout
// or stderr on a full device or past a file-size limit, --out onto a full file
// system or past the limit, and a run killed while it writes its --out file.
// A failed write fails the run and says why; a file asked for is whole or the
// one it replaces, and standard output holds whole lines.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

namespace fs = std::filesystem;

constexpr int NoMount = 77;
const std::string FullDisk = "termalis-cli: a saída padrão não pôde ser gravada: não há espaço livre no dispositivo\n";

// How a run's standard output is opened, and the file-size limit it runs under.
struct OutputSetup {
  bool append = false;  // ">>" rather than ">"
  rlim_t fileSize = RLIM_INFINITY;
};

// Starts termalis-cli with the arguments, its standard output and error into
// the files named (/dev/full, say) and its input from /dev/null. SIGXFSZ is
// as a shell leaves it, whatever this process did with it.
pid_t StartTool(const std::vector<std::string>& arguments, const std::string& outFile, const std::string& errFile,
                OutputSetup setup = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | (setup.append ? O_APPEND : O_TRUNC), 0644);
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
  ::signal(SIGXFSZ, SIG_DFL);
  const rlimit limit{setup.fileSize, setup.fileSize};
  if (setup.fileSize != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  std::vector<char*> argv{const_cast<char*>(TERMALIS_CLI_PATH)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(TERMALIS_CLI_PATH, argv.data());
  ::_exit(127);
}

// The exit code of the process, -1 when a signal ended it; it is killed
// after a minute.
int ExitCodeOf(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunTool(const std::vector<std::string>& arguments, const std::string& outFile, const std::string& errFile,
            OutputSetup setup = {}) {
  return ExitCodeOf(StartTool(arguments, outFile, errFile, setup));
}

const std::string SaoPaulo = DataFile("SAO_PAULO.TRY");
const std::string Manaus = DataFile("MANAUS.TRY");

// A run of every command that prints, each with what it prints.
struct PrintingRun {
  const char* name;
  std::vector<std::string> arguments;
};

const std::vector<PrintingRun>& PrintingRuns() {
  static const std::vector<PrintingRun> runs = {
      {"analyse", {"analyse", SaoPaulo, "--by-month"}},
      {"analyse json", {"analyse", SaoPaulo, "--format", "json"}},
      {"compare", {"compare", SaoPaulo, Manaus}},
      {"check", {"check", SaoPaulo}},
      {"table csv", {"table", SaoPaulo, Manaus, "--format", "csv"}},
      {"table text", {"table", SaoPaulo, Manaus}},
      {"adaptive", {"adaptive", SaoPaulo, "--by-month"}},
      {"hours", {"hours", SaoPaulo}},
      {"explain", {"explain", SaoPaulo, "--month", "1", "--day", "1", "--hour", "12"}},
      {"comfort", {"comfort", "--ta", "25", "--tr", "25", "--va", "0.1", "--rh", "50", "--clo", "1", "--met", "70"}},
      {"zone", {"zone", "--met", "70", "--clo", "1", "--va", "0.1", "--pmv-limit", "0.5", "--pressure", "101"}},
      {"help", {"--help"}},
      {"table help", {"table", "--help"}},
      {"version", {"--version"}},
  };
  return runs;
}

TEST(OutputFailure, EveryCommandWithItsOutputOnAFullDeviceFailsAndSaysWhy) {
  TempDir folder;
  const std::string errFile = (folder.path() / "err").string();
  for (const PrintingRun& run : PrintingRuns()) {
    SCOPED_TRACE(run.name);
    EXPECT_EQ(RunTool(run.arguments, "/dev/full", errFile), 1);
    const std::string err = ReadFileBytes(errFile);
    EXPECT_EQ(err.substr(err.size() < FullDisk.size() ? 0 : err.size() - FullDisk.size()), FullDisk) << err;
  }
}

TEST(OutputFailure, AMessageThatCannotBeWrittenStillFailsTheRun) {
  TempDir folder;
  const std::string outFile = (folder.path() / "out").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;
  } cases[] = {
      {"a file that cannot be read", {"analyse", (folder.path() / "falta.TRY").string()}},
      {"a usage refusal", {"analyse", SaoPaulo, "--mode", "9"}},
      {"an unknown command", {"analisa"}},
      {"a table with an unreadable file", {"table", SaoPaulo, (folder.path() / "falta.TRY").string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunTool(c.arguments, outFile, "/dev/full"), 1);
  }
}

// ulimit -f 100: room for some 700 of a year's 8760 hours.
constexpr rlim_t HundredBlocks = 100 * 1024;

// The fields of a line: between separators, or for a JSON record its keys.
std::size_t FieldsOf(const std::string& line, char separator) {
  if (separator != 0) return static_cast<std::size_t>(std::count(line.begin(), line.end(), separator)) + 1;
  std::size_t keys = 0;
  for (std::size_t at = line.find("\":"); at != std::string::npos; at = line.find("\":", at + 1)) ++keys;
  return keys;
}

TEST(OutputFailure, StandardOutputPastAFileSizeLimitFailsAndKeepsWholeRows) {
  const std::string TooLarge = "termalis-cli: a saída padrão não pôde ser gravada: arquivo grande demais\n";
  // Written before the run, for ">>".
  const std::string earlier = "linha anterior\n";
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    char separator;  // 0: JSON records
    bool append;
  } cases[] = {
      {"csv", {"hours", Manaus}, ',', false},
      {"csv-pt", {"hours", Manaus, "--format", "csv-pt"}, ';', false},
      {"json", {"hours", Manaus, "--format", "json"}, 0, false},
      {"csv after what the file held (>>)", {"hours", Manaus}, ',', true},
      {"table", {"table", SaoPaulo, Manaus, "--by-month", "--format", "csv", "--jobs", "1"}, ',', false},
  };
  TempDir folder;
  const std::string outFile = (folder.path() / "horas").string();
  const std::string errFile = (folder.path() / "err").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(outFile, std::ios::binary) << earlier;
    // The table's 24 rows take less: a smaller limit cuts it too.
    const rlim_t limit = c.arguments.front() == "table" ? 4 * 1024 : HundredBlocks;
    EXPECT_EQ(RunTool(c.arguments, outFile, errFile, {.append = c.append, .fileSize = limit}), 1)
        << "ended by a signal or went on";
    EXPECT_EQ(ReadFileBytes(errFile), TooLarge);
    std::string out = ReadFileBytes(outFile);
    // As much as fits, less than a row short of the limit.
    EXPECT_LE(out.size(), limit);
    EXPECT_GT(out.size() + 1024, limit);
    if (c.append) {
      ASSERT_EQ(out.rfind(earlier, 0), 0u);
      out.erase(0, earlier.size());
    }
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n') << "a row cut in half: " << out.substr(out.size() - std::min<std::size_t>(out.size(), 80));
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    const std::size_t fields = FieldsOf(line, c.separator);
    EXPECT_GT(fields, 10u) << line;
    for (long long n = 2; std::getline(lines, line); ++n) {
      ASSERT_EQ(FieldsOf(line, c.separator), fields) << "line " << n << ": " << line;
      if (c.separator == 0) {
        ASSERT_EQ(line.substr(line.size() - 2), "},") << "line " << n;
      }
    }
  }
}

TEST(OutputFailure, OutPastAFileSizeLimitKeepsTheFileWrittenBefore) {
  TempDir folder;
  const std::string target = (folder.path() / "horas.csv").string();
  const std::string errFile = (folder.path() / "err").string();
  std::ofstream(target, std::ios::binary) << "horas anteriores\n";
  EXPECT_EQ(RunTool({"hours", Manaus, "--out", target}, "/dev/null", errFile, {.fileSize = HundredBlocks}), 1);
  EXPECT_EQ(ReadFileBytes(errFile),
            "termalis-cli hours: Não foi possível gravar o arquivo " + target + ": arquivo grande demais\n");
  EXPECT_EQ(ReadFileBytes(target), "horas anteriores\n");
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "horas.csv" || name == "err") << name << " left behind";
  }
}

// Root in a container, or a user namespace, lets the test mount a tmpfs small
// enough to fill.
TEST(OutputFailure, OutOntoAFullFileSystemKeepsTheFileWrittenBeforeAndLeavesNoLitter) {
  TempDir folder;
  TempDir messages;
  // A table of some 20 KB, more than the room left.
  TempDir climates;
  for (int k = 0; k < 60; ++k) fs::create_symlink(SaoPaulo, climates.path() / ("clima" + std::to_string(k) + ".TRY"));
  const std::string place = folder.path().string();
  const std::string errFile = (messages.path() / "err").string();
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!MountSmallTmpfs(place, "64k")) return NoMount;
        const std::string target = place + "/tabela.csv";
        std::ofstream(target, std::ios::binary) << "tabela anterior\n";
        const int filler = ::open((place + "/enche").c_str(), O_CREAT | O_WRONLY, 0644);
        const std::string block(4096, 'x');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        // Room for part of the table: the run fails half way through its writes.
        struct stat filled {};
        ::fstat(filler, &filled);
        if (::ftruncate(filler, filled.st_size > 8192 ? filled.st_size - 8192 : 0) != 0) return 126;
        ::close(filler);
        const int code = RunTool({"table", climates.path().string(), "--format", "csv", "--out", target}, "/dev/null",
                                 errFile);
        int failures = 0;
        const auto check = [&](bool passed, const std::string& what) {
          if (passed) return;
          ++failures;
          std::fprintf(stderr, "%s\n", what.c_str());
        };
        check(code == 1, "exit code " + std::to_string(code));
        const std::string err = ReadFileBytes(errFile);
        check(err == "termalis-cli table: Não foi possível gravar o arquivo " + target +
                         ": não há espaço livre no dispositivo\n",
              "message: " + err);
        check(ReadFileBytes(target) == "tabela anterior\n", "the earlier table changed");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(place)) ++entries;
        check(entries == 2, "a temporary file was left");
        return failures;
      },
      120);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) TERMALIS_SKIP_WITHOUT_MOUNT("no permission to mount a small tmpfs here");
  EXPECT_EQ(outcome.code, 0);
}

// The size of a file the process holds open in the folder under no name of
// the folder's listing: its temporary. -1 while there is none.
long long TemporarySize(pid_t pid, const fs::path& folder, const fs::path& target) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code ignored;
    const fs::path file = fs::read_symlink(entry.path(), ignored);
    if (ignored || file.parent_path() != folder || file == target) continue;
    struct stat status {};
    if (::stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_size;
  }
  return -1;
}

TEST(OutputFailure, ATableKilledWhileItWritesItsOutLeavesTheOldFileOrNone) {
  // A folder of many climates, read one at a time, so that the run is still
  // writing when the signal comes.
  TempDir climates;
  TempDir messages;
  for (int k = 0; k < 2000; ++k) {
    fs::create_symlink(SaoPaulo, climates.path() / ("clima" + std::to_string(k) + ".TRY"));
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + (existing ? ", an old file" : ", none"));
      TempDir folder;
      const fs::path target = folder.path() / "tabela.json";
      if (existing) std::ofstream(target, std::ios::binary) << "[]\n";
      const pid_t pid = StartTool({"table", climates.path().string(), "--jobs", "1", "--format", "json", "--out",
                                   target.string()},
                                  "/dev/null", (messages.path() / "err").string());
      // Until the temporary holds some of the table.
      bool writing = false;
      for (int wait = 0; wait < 6000 && !writing; ++wait) {
        writing = TemporarySize(pid, folder.path(), target) > 0;
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_TRUE(writing) << "the run never wrote its temporary";
      ::kill(pid, signal);
      EXPECT_EQ(ExitCodeOf(pid), -1);
      if (existing) {
        EXPECT_EQ(ReadFileBytes(target.string()), "[]\n");
      } else {
        EXPECT_FALSE(fs::exists(target));
      }
      for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name, "tabela.json") << "left behind";
      }
    }
  }
}

}  // namespace
}  // namespace termalis::test
