#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace termalis::cli {

struct Command;

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;    // the run failed: a file could not be read or written;
                                        // for check, also a file with problems
inline constexpr int ExitBadUsage = 2;  // unknown option, bad value, or input the checks refuse

// Runs the tool on its arguments (without the program name); returns the exit code.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The tool's commands in the order of its help, which lists them.
const std::vector<const Command*>& ToolCommands();

// The chart program the tool's chart and report start. By default (an empty
// path) it is termalis-cli-chart beside the running program, else in the
// installed libexec folder; the tests, whose programs live elsewhere, name it.
void SetChartProgram(const std::string& path);

}  // namespace termalis::cli
