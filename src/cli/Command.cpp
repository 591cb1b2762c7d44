#include "Command.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "common/FileTargets.h"
#include "common/SystemError.h"

namespace termalis::cli {
namespace {

constexpr const char* OutHelp =
    "\n"
    "--out ARQUIVO grava no ARQUIVO o que o comando mostraria (\"-\": a saída padrão). O\n"
    "arquivo só toma o nome quando está completo: uma falha ou uma interrupção (Ctrl-C)\n"
    "deixa o arquivo anterior como estava.\n";

int WriteFailed(const CommandContext& context, const std::string& path, const std::string& reason) {
  return context.failed("Não foi possível gravar o arquivo " + path + ": " + reason);
}

// Runs the command with its output into the file descriptor, cleaned as the
// standard output is. `printed` says whether it printed anything; `error` is
// the errno of a write that failed, 0 when all went in.
int RunInto(const CommandContext& context, int fd, bool& printed, int& error) {
  DescriptorOutput file(fd);
  Utf8Output clean(&file);
  std::ostream out(&clean);
  out.imbue(context.out.getloc());
  const int code = context.command.run(CommandContext{context.command, context.parsed, out, context.err});
  clean.finish();
  // The file's own errno first: the cleaning stream sees only that a flush failed.
  error = !file.flushAll() ? file.error() : clean.failed() ? clean.error() : 0;
  printed = file.given();
  return code;
}

// --out FILE: the run's output goes to a temporary beside the file, every
// write and the flush checked, and takes the file's name only when it is
// complete, as a chart's export does. A run killed half way leaves the file
// as it was: the temporary has no name (or a hidden one the next run sweeps).
// A run that refused its words, or failed before it printed anything, keeps
// the old file too: there is nothing to put in its place.
int RunIntoFile(const CommandContext& context, const std::string& path) {
  Target target;
  if (!ResolveTarget(path, target)) return WriteFailed(context, path, SystemErrorText(errno));
  if (target.kind == TargetKind::Directory) return WriteFailed(context, path, SystemErrorText(EISDIR));
  if (target.kind == TargetKind::NotRegular) return WriteFailed(context, path, NotRegularReason(target.status.st_mode));
  bool printed = false;
  int error = 0;
  if (target.kind == TargetKind::Stream) {
    // /dev/null or a terminal: written as it is, as the standard output would be.
    const int fd = OpenForWriting(target.path, O_WRONLY);
    if (fd < 0) return WriteFailed(context, path, SystemErrorText(errno));
    const int code = RunInto(context, fd, printed, error);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error != 0 ? WriteFailed(context, path, SystemErrorText(error)) : code;
  }
  if (target.kind == TargetKind::Regular && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    return WriteFailed(context, path, SystemErrorText(errno));
  }
  const std::string folder = FolderOf(target.path);
  RemoveStaleTemporaries(folder);
  TemporaryFile temporary;
  const mode_t mode = target.kind == TargetKind::Regular ? (target.status.st_mode & 07777) : NewFileMode();
  if (!temporary.create(folder, mode)) return WriteFailed(context, path, SystemErrorText(errno));
  const int code = RunInto(context, temporary.fd(), printed, error);
  if (code == ExitBadUsage || (code != ExitOk && !printed)) return code;
  if (error == 0 && ::fsync(temporary.fd()) != 0) error = errno;
  if (error != 0) return WriteFailed(context, path, SystemErrorText(error));
  if (target.kind == TargetKind::Regular &&
      (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid())) {
    // Root replacing a user's file gives the new one the same owner.
    [[maybe_unused]] const int kept = ::fchown(temporary.fd(), target.status.st_uid, target.status.st_gid);
  }
  if (!temporary.replace(target.path) || !temporary.close()) return WriteFailed(context, path, SystemErrorText(errno));
  return code;
}

}  // namespace

int CommandContext::usage(const std::string& message) const {
  err << "termalis-cli " << command.name << ": " << message << "\n";
  WriteHelpHint(err, command.name);
  return ExitBadUsage;
}

int CommandContext::failed(const std::string& message, int code) const {
  err << "termalis-cli " << command.name << ": " << message << "\n";
  return code;
}

void WriteHelpHint(std::ostream& err, std::string_view command) {
  err << "Use 'termalis-cli " << command << (command.empty() ? "" : " ") << "--help'\n";
}

void WriteHelp(const Command& command, std::ostream& out) {
  out << command.help;
  if (command.printsToOut) out << OutHelp;
}

int RunCommand(const Command& command, const std::vector<std::string>& arguments, std::ostream& out,
               std::ostream& err) {
  // For the shell's completion, not in the help: the options the command
  // takes after the words that follow, one a line with the number of values
  // each takes, read from the same table the parsing uses.
  if (!arguments.empty() && arguments.front() == ListOptionsWord) {
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    std::vector<OptionSpec> specs = command.options(words);
    if (command.printsToOut) specs.push_back({"--out", 1});
    specs.push_back({"--help", 0});
    for (const OptionSpec& spec : specs) out << spec.name << ' ' << spec.valueCount << '\n';
    return ExitOk;
  }
  std::vector<OptionSpec> specs = command.options(arguments);
  if (command.printsToOut) specs.push_back({"--out", 1});
  const ParsedArguments parsed = ParseArguments(arguments, specs);
  const CommandContext context{command, parsed, out, err};
  if (parsed.help) {
    WriteHelp(command, out);
    return ExitOk;
  }
  if (!parsed.error.empty()) return context.usage(parsed.error);
  if (command.printsToOut && parsed.has("--out") && parsed.value("--out") != "-") {
    return RunIntoFile(context, parsed.value("--out"));
  }
  return command.run(context);
}

const Command* FindCommand(const std::vector<const Command*>& commands, std::string_view name) {
  for (const Command* command : commands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

CommandOutput::CommandOutput(std::ostream& out, std::ostream& err)
    : cleanOut_(out.rdbuf()), cleanErr_(err.rdbuf(), true), out_(&cleanOut_), err_(&cleanErr_) {
  out_.imbue(out.getloc());
  err_.imbue(err.getloc());
}

int CommandOutput::finish(int code) {
  if (!cleanOut_.finish()) {
    // A full disk or a closed pipe: what was asked for is not all there, and
    // the run says so, as one that could not write a file.
    err_ << "termalis-cli: a saída padrão não pôde ser gravada: " << SystemErrorText(cleanOut_.error()) << "\n";
    code = ExitFailed;
  }
  // A failed error stream cannot say so anywhere; the exit code still does.
  if (!cleanErr_.finish()) code = ExitFailed;
  return code;
}

}  // namespace termalis::cli
