#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"

namespace termalis::cli {

// What a run of the tool gave: its exit code and what it wrote.
struct CliRun {
  int code = -1;
  std::string out, err;
};

// Runs termalis-cli in-process with these words after the program's name;
// chart and report start this build's chart program (TERMALIS_CHART_PROGRAM,
// set by the test's target), as the installed tool starts its own.
inline CliRun Cli(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  SetChartProgram(TERMALIS_CHART_PROGRAM);
  CliRun run;
  run.code = RunCli(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace termalis::cli
