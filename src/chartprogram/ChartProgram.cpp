// termalis-cli chart: drawing needs Qt, which the rest of the tool does
// without, so the chart is drawn by the chart program, started here with the
// same arguments; its output and exit code are the command's.

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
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

// The signal that ended the chart program, in words.
std::string SignalText(int signal) {
  switch (signal) {
    case SIGXFSZ: return "limite de tamanho de arquivo excedido";
    case SIGXCPU: return "limite de tempo de processador excedido";
    case SIGKILL: return "processo morto";
    case SIGTERM: return "pedido de término";
    case SIGINT: return "interrompido";
    case SIGHUP: return "terminal fechado";
    case SIGPIPE: return "a saída foi fechada";
    case SIGSEGV: return "falha de segmentação";
    case SIGBUS: return "erro de barramento";
    case SIGABRT: return "abortado";
    case SIGFPE: return "erro aritmético";
    case SIGILL: return "instrução ilegal";
    default: {
      const char* name = ::sigabbrev_np(signal);
      return name != nullptr ? "SIG" + std::string(name) : "sinal desconhecido";
    }
  }
}

// The signals that end the tool from outside; while the chart program runs
// they are passed on to it, and the tool ends by them once it is gone.
constexpr std::array<int, 4> PassedSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
std::atomic<pid_t> RunningChartProgram{0};
volatile std::sig_atomic_t ReceivedSignal = 0;

extern "C" void PassSignalOn(int signal) {
  ReceivedSignal = signal;
  const pid_t child = RunningChartProgram.load();
  if (child > 0) ::kill(child, signal);
}

// Passes the signals on while it lives (those ignored stay ignored); then
// puts the tool's own handling back and, when one came, ends by it.
class SignalsPassedOn {
public:
  SignalsPassedOn() {
    ReceivedSignal = 0;
    struct sigaction pass {};
    pass.sa_handler = PassSignalOn;
    sigemptyset(&pass.sa_mask);
    for (std::size_t i = 0; i < PassedSignals.size(); ++i) {
      ::sigaction(PassedSignals[i], nullptr, &before_[i]);
      if (before_[i].sa_handler != SIG_IGN) ::sigaction(PassedSignals[i], &pass, nullptr);
    }
  }
  ~SignalsPassedOn() { restore(); }
  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

  // Once the chart program is known: a signal that came before is passed on now.
  void started(pid_t child) {
    RunningChartProgram = child;
    if (ReceivedSignal != 0) ::kill(child, ReceivedSignal);
  }
  // The signal the tool was sent while the chart program ran; 0 when none.
  int received() const { return ReceivedSignal; }
  void restore() {
    if (restored_) return;
    restored_ = true;
    RunningChartProgram = 0;
    for (std::size_t i = 0; i < PassedSignals.size(); ++i) ::sigaction(PassedSignals[i], &before_[i], nullptr);
  }

private:
  std::array<struct sigaction, PassedSignals.size()> before_{};
  bool restored_ = false;
};

// The first place the chart program is found at; empty, after saying where
// it was looked for, when it is nowhere.
std::string FindChartProgram(const std::string& prefix, std::ostream& err) {
  const std::vector<std::string> places = ChartProgramPlaces();
  for (const std::string& place : places) {
    if (::access(place.c_str(), X_OK) == 0) return place;
  }
  err << prefix << "o programa que desenha as cartas (" << ChartProgramName << ") não foi encontrado; procurado em:\n";
  for (const std::string& place : places) err << "  " << place << "\n";
  err << "Instale o Termalis de novo para ter as cartas.\n";
  return "";
}

// The three pipes between the tool and the chart program, each closing on
// exec: the child keeps only its copies as 1 and 2, and the third tells why
// the program could not be run, if it could not.
class ChildPipes {
public:
  ChildPipes() = default;
  ~ChildPipes() { closeAll(); }
  ChildPipes(const ChildPipes&) = delete;
  ChildPipes& operator=(const ChildPipes&) = delete;

  // 0, or the errno of the pipe that could not be made.
  int open() {
    for (std::size_t i = 0; i < fds_.size(); i += 2) {
      if (::pipe2(&fds_[i], O_CLOEXEC) != 0) {
        const int error = errno;
        closeAll();
        return error;
      }
    }
    return 0;
  }
  // The parent's side, once the child has its copies.
  void closeChildEnds() {
    for (std::size_t i = 1; i < fds_.size(); i += 2) close(i);
  }
  void closeAll() {
    for (std::size_t i = 0; i < fds_.size(); ++i) close(i);
  }
  int outRead() const { return fds_[0]; }
  int outWrite() const { return fds_[1]; }
  int errRead() const { return fds_[2]; }
  int errWrite() const { return fds_[3]; }
  int execRead() const { return fds_[4]; }
  int execWrite() const { return fds_[5]; }

private:
  void close(std::size_t i) {
    if (fds_[i] >= 0) ::close(fds_[i]);
    fds_[i] = -1;
  }
  std::array<int, 6> fds_{-1, -1, -1, -1, -1, -1};
};

// In the child, between fork and exec: only what is safe there. Runs the
// program with its output on the pipes, or writes why it could not.
[[noreturn]] void ExecChartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                   const ChildPipes& pipes, pid_t parent) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(ExitFailed);
  if (::dup2(pipes.outWrite(), STDOUT_FILENO) >= 0 && ::dup2(pipes.errWrite(), STDERR_FILENO) >= 0) {
    ::execve(program.c_str(), argv.data(), environ);
  }
  const int error = errno;
  if (::write(pipes.execWrite(), &error, sizeof error) < 0) ::_exit(ExitFailed);
  ::_exit(ExitFailed);
}

// The errno the child sent when the program could not be run; 0 once it ran
// (the pipe closed on exec without a word).
int ExecErrorOf(const ChildPipes& pipes) {
  int execError = 0;
  ssize_t got = 0;
  do {
    got = ::read(pipes.execRead(), &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof execError) ? execError : 0;
}

// Starts the chart program with the arguments and passes its output and exit
// code on; messages name the command the user ran ("termalis-cli report").
// The chart program ends with the tool: a signal sent to the tool is passed
// on, and a tool killed outright takes it along (its parent-death signal).
int RunChartProgram(std::string_view command, const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  const std::string prefix = "termalis-cli " + std::string(command) + ": ";
  const std::string program = FindChartProgram(prefix, err);
  if (program.empty()) return ExitFailed;
  const auto cannotStart = [&](int error) {
    err << prefix << "o programa que desenha as cartas não pôde ser iniciado: " << SystemErrorText(error) << "\n";
    return ExitFailed;
  };

  ChildPipes pipes;
  if (const int error = pipes.open(); error != 0) return cannotStart(error);
  SignalsPassedOn signals;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) ExecChartProgram(program, arguments, pipes, parent);
  if (child < 0) return cannotStart(errno);
  signals.started(child);
  pipes.closeChildEnds();
  const int execError = ExecErrorOf(pipes);
  Relay(pipes.outRead(), pipes.errRead(), out, err);
  pipes.closeAll();

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return cannotStart(errno);
  }
  if (signals.received() != 0) {
    // Sent to end the tool: it ends the way it was asked to, once the chart
    // program is gone, and nothing more is said.
    const int signal = signals.received();
    out.flush();
    err.flush();
    signals.restore();
    ::raise(signal);
    return ExitFailed;
  }
  if (execError != 0) return cannotStart(execError);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  err << prefix << "o desenho terminou com o sinal " << WTERMSIG(status) << " (" << SignalText(WTERMSIG(status))
      << ")\n";
  return ExitFailed;
}

int RunChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  return RunChartProgram("chart", arguments, out, err);
}

// Starts the chart program with "report" and the arguments: the report is drawn there.
int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> withCommand = {"report"};
  withCommand.insert(withCommand.end(), arguments.begin(), arguments.end());
  return RunChartProgram("report", withCommand, out, err);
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
