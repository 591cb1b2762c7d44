#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace termalis::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;    // the run failed: a file could not be read or written;
                                        // for check, also a file with problems
inline constexpr int ExitBadUsage = 2;  // unknown option, bad value, or input the checks refuse

// Runs the tool on its arguments (without the program name); returns the exit code.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

int RunAnalyse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunComfort(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunZone(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// Starts the chart program with the arguments and passes its output and exit
// code on; a message naming the places looked at when it is not there.
int RunChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunExplain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// Starts the chart program with "report" and the arguments: the report is drawn there.
int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunCompare(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunAdaptive(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The chart program RunChart starts. By default (an empty path) it is
// termalis-cli-chart beside the running program, else in the installed
// libexec folder; the tests, whose programs live elsewhere, name it.
void SetChartProgram(const std::string& path);

}  // namespace termalis::cli
