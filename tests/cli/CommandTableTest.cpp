// The frame every command of the tool runs in: each command of the table,
// the chart program's too, has its line in the tool's help, answers --help
// with its help and refuses a word it does not know with one line of cause
// and a pointer to that help, not the help itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "CliRun.h"
#include "Command.h"

namespace termalis::cli {
namespace {

TEST(CommandTable, EveryCommandHasItsHelpAndItsUsage) {
  const std::string toolHelp = Cli({"--help"}).out;
  std::set<std::string_view> names;
  std::size_t lineAt = 0;
  for (const Command* command : ToolCommands()) {
    const std::string name(command->name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(command->name).second) << "twice in the table";
    // Its line in the tool's help, after the line of the command before it.
    const std::size_t at = toolHelp.find("\n  " + name + " ");
    ASSERT_NE(at, std::string::npos) << toolHelp;
    EXPECT_GT(at, lineAt);
    lineAt = at;
    const std::string line = toolHelp.substr(at + 1, toolHelp.find('\n', at + 1) - at - 1);
    EXPECT_FALSE(command->summary.empty());
    EXPECT_EQ(line.substr(line.size() - command->summary.size()), command->summary);

    // chart and report answer from the chart program, with its help.
    const CliRun help = Cli({name, "--help"});
    EXPECT_EQ(help.code, ExitOk) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Uso: termalis-cli " + name + " ", 0), 0u) << help.out;
    if (command->forward == nullptr) {
      // A command that prints has the frame's --out after its own help.
      EXPECT_EQ(help.out.substr(0, command->help.size()), command->help);
      const std::string after = help.out.substr(std::min(help.out.size(), command->help.size()));
      EXPECT_EQ(after.rfind("\n--out ARQUIVO ", 0) == 0, command->printsToOut) << after;
      if (!command->printsToOut) {
        EXPECT_EQ(after, "");
      }
    }
    EXPECT_EQ(Cli({name, "-h"}).out, help.out);

    const CliRun unknown = Cli({name, "--nada"});
    EXPECT_EQ(unknown.code, ExitBadUsage);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
              "termalis-cli " + name + ": opção desconhecida \"--nada\"\nUse 'termalis-cli " + name + " --help'\n");
    // A word the command refuses after parsing: the same two lines.
    const CliRun refused = Cli({name});
    EXPECT_EQ(refused.code, ExitBadUsage);
    ASSERT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 2) << refused.err;
    EXPECT_EQ(refused.err.rfind("termalis-cli " + name + ": ", 0), 0u) << refused.err;
    EXPECT_TRUE(refused.err.ends_with("\nUse 'termalis-cli " + name + " --help'\n")) << refused.err;
  }
}

TEST(CommandTable, AnUnknownCommandPointsToTheToolsHelp) {
  const CliRun unknown = Cli({"frobnicate", "--mode", "2"});
  EXPECT_EQ(unknown.code, ExitBadUsage);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "termalis-cli: comando desconhecido \"frobnicate\"\nUse 'termalis-cli --help'\n");
}

}  // namespace
}  // namespace termalis::cli
