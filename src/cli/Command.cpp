#include "Command.h"

#include <ostream>

namespace termalis::cli {

int CommandContext::usage(const std::string& message) const {
  err << "termalis-cli " << command.name << ": " << message << "\n\n" << command.help;
  return ExitBadUsage;
}

int CommandContext::failed(const std::string& message, int code) const {
  err << "termalis-cli " << command.name << ": " << message << "\n";
  return code;
}

int RunCommand(const Command& command, const std::vector<std::string>& arguments, std::ostream& out,
               std::ostream& err) {
  const ParsedArguments parsed = ParseArguments(arguments, command.options(arguments));
  const CommandContext context{command, parsed, out, err};
  if (parsed.help) {
    out << command.help;
    return ExitOk;
  }
  if (!parsed.error.empty()) return context.usage(parsed.error);
  return command.run(context);
}

const Command* FindCommand(const std::vector<const Command*>& commands, std::string_view name) {
  for (const Command* command : commands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

CommandOutput::CommandOutput(std::ostream& out, std::ostream& err)
    : cleanOut_(out.rdbuf()), cleanErr_(err.rdbuf()), out_(&cleanOut_), err_(&cleanErr_) {
  out_.imbue(out.getloc());
  err_.imbue(err.getloc());
}

int CommandOutput::finish(int code) {
  cleanOut_.finish();
  cleanErr_.finish();
  return code;
}

}  // namespace termalis::cli
