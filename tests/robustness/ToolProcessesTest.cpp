// termalis-cli started as a user starts it, under what a system may do to
// it: limits that leave no room for threads, a SIGTERM or a SIGKILL while
// the chart program draws. Nothing aborts, and nothing outlives the tool.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

namespace termalis::test {
namespace {

namespace fs = std::filesystem;

const std::string SaoPaulo = DataFile("SAO_PAULO.TRY");

struct Limits {
  rlim_t addressSpace = RLIM_INFINITY;
  rlim_t stack = RLIM_INFINITY;  // also the size of each new thread's stack
};

struct Started {
  pid_t pid = -1;
  int input = -1;  // the write end of its standard input, when asked for
};

// Starts termalis-cli with the arguments, its output and errors into files,
// under the limits; its standard input a pipe held by the test, if asked.
Started StartTool(const std::vector<std::string>& arguments, const std::string& outFile, const std::string& errFile,
                  Limits limits = {}, bool pipedInput = false) {
  int input[2] = {-1, -1};
  if (pipedInput && ::pipe2(input, O_CLOEXEC) != 0) return {};
  Started started;
  started.pid = ::fork();
  if (started.pid == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (pipedInput && ::dup2(input[0], 0) < 0) ::_exit(126);
    rlimit stack{};
    ::getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = limits.stack;
    const rlimit space{limits.addressSpace, limits.addressSpace};
    if (limits.stack != RLIM_INFINITY && ::setrlimit(RLIMIT_STACK, &stack) != 0) ::_exit(126);
    if (limits.addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &space) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(TERMALIS_CLI_PATH)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TERMALIS_CLI_PATH, argv.data());
    ::_exit(127);
  }
  if (pipedInput) {
    ::close(input[0]);
    started.input = input[1];
  }
  return started;
}

// Waits for the process; a hang is ended after `seconds`, as a failure.
int WaitStatus(pid_t pid, int seconds = 120) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "process " << pid << " still running";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ended == pid ? status : -1;
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// A folder of `count` names for one climate (hard links: no copies).
std::string ClimateFolder(const TempDir& dir, int count) {
  const fs::path folder = dir.path() / "climas";
  fs::create_directories(folder);
  fs::copy_file(SaoPaulo, folder / "0000.TRY");
  for (int i = 1; i < count; ++i) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "%04d.TRY", i);
    fs::create_hard_link(folder / "0000.TRY", folder / name.data());
  }
  return folder.string();
}

// Limits that leave room for few threads or none, as root also meets them
// (a process limit does not bind root): each thread's stack is the stack
// limit, and the address space has no room for one of 1 GiB; or thousands
// of ordinary stacks do not fit. The table comes out whole all the same,
// the same as with one worker.
TEST(ToolProcesses, TableWorkersUnderLimitsThatLeaveNoRoomForThreads) {
  TempDir dir;
  const std::string folder = ClimateFolder(dir, 200);
  const std::string reference = (dir.path() / "reference.csv").string();
  const std::string noErr = (dir.path() / "reference.err").string();
  const Started one = StartTool({"table", folder, "--format", "csv", "--jobs", "1"}, reference, noErr);
  ASSERT_EQ(ExitText(WaitStatus(one.pid)), "exit 0") << ReadFileBytes(noErr);
  const struct {
    const char* name;
    std::string jobs;
    Limits limits;
  } cases[] = {
      {"no room for a thread's stack", "8", {.addressSpace = rlim_t{768} << 20, .stack = rlim_t{1} << 30}},
      {"thousands of stacks", "4096", {.addressSpace = rlim_t{2} << 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = (dir.path() / "table.csv").string(), err = (dir.path() / "table.err").string();
    const Started run = StartTool({"table", folder, "--format", "csv", "--jobs", c.jobs}, out, err, c.limits);
    EXPECT_EQ(ExitText(WaitStatus(run.pid)), "exit 0") << ReadFileBytes(err);
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(reference));
    const std::string errors = ReadFileBytes(err);
    EXPECT_TRUE(errors.empty() || errors.rfind("termalis-cli table: aviso: trabalhos paralelos iniciados: ", 0) == 0)
        << errors;
  }
}

// The children of the process, from /proc.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  const std::string text = ReadFileBytes("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(' ', at);
    if (end == std::string::npos) break;
    children.push_back(static_cast<pid_t>(std::stol(text.substr(at, end - at))));
    at = end + 1;
  }
  return children;
}

std::string ProgramOf(pid_t pid) {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t n = ::readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buffer.data(), buffer.size() - 1);
  return n > 0 ? fs::path(std::string(buffer.data(), static_cast<std::size_t>(n))).filename().string() : "";
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// report on a climate that comes slowly down standard input, the tool ended
// while its chart program waits for the rest: by SIGTERM, which the tool
// passes on and then ends by; by SIGKILL, which takes the chart program
// along. Once the climate is all there, no report appears: nothing was left
// running to write it. The test adopts the tool's orphans, if any, to see.
TEST(ToolProcesses, TheChartProgramEndsWithTheTool) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const auto previousPipe = ::signal(SIGPIPE, SIG_IGN);
  const std::string climate = ReadFileBytes(SaoPaulo);
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const std::string pdf = (dir.path() / "relatorio.pdf").string();
    const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    const Started tool = StartTool({"report", "-", "--out", pdf}, out, err, {}, true);
    ASSERT_GT(tool.pid, 0);
    ASSERT_TRUE(WriteAll(tool.input, std::string_view(climate).substr(0, 20000)));
    // Until the chart program runs (the tool's child, executing its program).
    pid_t chart = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (chart == 0 && std::chrono::steady_clock::now() < deadline) {
      for (const pid_t child : ChildrenOf(tool.pid)) {
        if (ProgramOf(child) == "termalis-cli-chart") chart = child;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(chart, 0) << ReadFileBytes(err);

    ASSERT_EQ(::kill(tool.pid, signal), 0);
    EXPECT_EQ(ExitText(WaitStatus(tool.pid)), "signal " + std::to_string(signal));
    WriteAll(tool.input, std::string_view(climate).substr(20000));
    ::close(tool.input);
    // Adopted when it outlived the tool: then it is waited for here.
    int status = 0;
    const auto adoptedDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t waited = 0;
    while ((waited = ::waitpid(chart, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < adoptedDeadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (waited == 0) {
      ADD_FAILURE() << "the chart program outlived the tool, still running";
      ::kill(chart, SIGKILL);
    }
    // Adopted, it may only have been ended by the tool's death.
    if (waited == chart && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      ADD_FAILURE() << "the chart program outlived the tool: " << ExitText(status);
    }
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(ReadFileBytes(out), "");
    EXPECT_EQ(ReadFileBytes(err), "");
  }
  ::signal(SIGPIPE, previousPipe);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace termalis::test
