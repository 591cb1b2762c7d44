#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Cli.h"
#include "CliArguments.h"
#include "Utf8Output.h"

namespace termalis::cli {

struct CommandContext;

// One command of a program: its word, its line in the tool's help, its help,
// the options it takes and what it does. The options may depend on the words
// given (chart reads --days by the chart its first word names).
struct Command {
  std::string_view name;       // "analyse"
  std::string_view summary{};  // its line under "Comandos:" in the tool's help
  std::string_view help{};     // what --help prints and every usage message ends with
  std::vector<OptionSpec> (*options)(const std::vector<std::string>& arguments) = nullptr;
  int (*run)(const CommandContext& context) = nullptr;
  // For a command the chart program runs: its words are passed there as they
  // are, and the frame is that program's; name and summary alone are set.
  int (*forward)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) = nullptr;
  // For a command that prints a table or a report: the frame gives it
  // --out FILE, which writes what it prints into the file instead, whole or
  // not at all, and adds the option to its help.
  bool printsToOut = false;
};

// What a command's run is given: its parsed words, the program's output and
// error streams, and its standard messages.
struct CommandContext {
  const Command& command;
  const ParsedArguments& parsed;
  std::ostream& out;
  std::ostream& err;

  // The command's word, as the messages of the readers name it.
  std::string name() const { return std::string(command.name); }
  // Writes "termalis-cli NAME: message" and the line that points to the
  // command's --help to err, not the whole help, which would bury the cause;
  // returns ExitBadUsage.
  int usage(const std::string& message) const;
  // Writes "termalis-cli NAME: message" to err; returns `code`.
  int failed(const std::string& message, int code = ExitFailed) const;
};

// "termalis-cli COMMAND --list-options [WORDS]" lists the options the
// command takes after WORDS, "--mode 1" a line; the shell's completion reads it.
inline constexpr std::string_view ListOptionsWord = "--list-options";

// The frame of every command: parses the words with the command's options,
// prints its help for --help, refuses words that do not parse with its usage,
// and otherwise runs it. Returns the exit code.
int RunCommand(const Command& command, const std::vector<std::string>& arguments, std::ostream& out,
               std::ostream& err);

// "Use 'termalis-cli COMMAND --help'", the last line of every usage
// fault; an empty command points to the tool's own help.
void WriteHelpHint(std::ostream& err, std::string_view command);

// The command's help, with the frame's --out for a command that prints.
void WriteHelp(const Command& command, std::ostream& out);

// The command with that word among `commands`; null when none has it.
const Command* FindCommand(const std::vector<const Command*>& commands, std::string_view name);

// The one path of a program's output: everything it writes goes through out
// and err, passed on to the given streams as UTF-8 (paths and texts from the
// files may be in any encoding), and is finished once, after the run.
class CommandOutput {
public:
  CommandOutput(std::ostream& out, std::ostream& err);
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }
  // Passes on what is held and flushes both streams; returns the run's exit code.
  int finish(int code);

private:
  Utf8Output cleanOut_, cleanErr_;
  std::ostream out_, err_;
};

}  // namespace termalis::cli
