// termalis-cli chart: drawing needs Qt, which the rest of the tool does
// without, so the chart is drawn by the chart program, started here with the
// same arguments; its output and exit code are the command's.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/SystemError.h"

extern char** environ;

namespace termalis::cli {
namespace {

const char* const ChartProgramName = "termalis-cli-chart";

std::string& ChosenChartProgram() {
  static std::string path;
  return path;
}

// The folder of the running program, without the final "/"; empty if unknown.
std::string RunningProgramFolder() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Where the chart program may be, in the order it is looked for: beside the
// running program (the build folder, or a copy of both), then the installed
// libexec folder of the prefix the program runs from, then the one it was
// built for.
std::vector<std::string> ChartProgramPlaces() {
  if (!ChosenChartProgram().empty()) return {ChosenChartProgram()};
  std::vector<std::string> places;
  const std::string folder = RunningProgramFolder();
  if (!folder.empty()) {
    places.push_back(folder + "/" + ChartProgramName);
    const std::filesystem::path installed =
        std::filesystem::path(folder) / TERMALIS_LIBEXEC_FROM_BIN / ChartProgramName;
    places.push_back(installed.lexically_normal().string());
  }
  places.push_back(std::string(TERMALIS_LIBEXEC_DIR "/") + ChartProgramName);
  return places;
}

// Writes what arrives on the two pipes to out and err until both close.
void Relay(int outFd, int errFd, std::ostream& out, std::ostream& err) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::ostream*, 2> streams{&out, &err};
  std::array<char, 64 * 1024> buffer{};
  int open = 2;
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        fds[i].fd = -1;
        --open;
        continue;
      }
      streams[i]->write(buffer.data(), got);
    }
  }
  out.flush();
  err.flush();
}

// Starts the chart program with the arguments and passes its output and exit
// code on; a message naming the places looked at when it is not there.
int RunChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> places = ChartProgramPlaces();
  std::string program;
  for (const std::string& place : places) {
    if (::access(place.c_str(), X_OK) == 0) {
      program = place;
      break;
    }
  }
  if (program.empty()) {
    err << "termalis-cli chart: o programa que desenha as cartas (" << ChartProgramName
        << ") não foi encontrado; procurado em:\n";
    for (const std::string& place : places) err << "  " << place << "\n";
    err << "Instale o Termalis de novo para ter as cartas.\n";
    return ExitFailed;
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // Both pipes close on exec: the child keeps only its copies as 1 and 2.
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0) {
    err << "termalis-cli chart: " << program << " não pôde ser iniciado: " << SystemErrorText(errno) << "\n";
    return ExitFailed;
  }
  if (::pipe2(errPipe, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    err << "termalis-cli chart: " << program << " não pôde ser iniciado: " << SystemErrorText(error) << "\n";
    return ExitFailed;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  if (spawned == 0) Relay(outPipe[0], errPipe[0], out, err);
  ::close(outPipe[0]);
  ::close(errPipe[0]);
  if (spawned != 0) {
    err << "termalis-cli chart: " << program << " não pôde ser iniciado: " << SystemErrorText(spawned) << "\n";
    return ExitFailed;
  }

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      err << "termalis-cli chart: " << program << ": " << SystemErrorText(errno) << "\n";
      return ExitFailed;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  err << "termalis-cli chart: " << program << " terminou com o sinal " << WTERMSIG(status) << "\n";
  return ExitFailed;
}

// Starts the chart program with "report" and the arguments: the report is drawn there.
int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> withCommand = {"report"};
  withCommand.insert(withCommand.end(), arguments.begin(), arguments.end());
  return RunChart(withCommand, out, err);
}

}  // namespace

void SetChartProgram(const std::string& path) { ChosenChartProgram() = path; }

constinit const Command ChartEntry = {
    .name = "chart",
    .summary = "desenha a carta bioclimática ou a de conforto em PNG, PDF ou SVG",
    .forward = RunChart,
};

constinit const Command ReportEntry = {
    .name = "report",
    .summary = "relatório em PDF (A4): carta, tabelas, mapa por hora e regras das zonas",
    .forward = RunReport,
};

}  // namespace termalis::cli
