#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "JsonText.h"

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

// What the tool printed as JSON, its keys in their order; throws, and so
// fails the test, when it is no JSON.
inline Json ParsedJson(const std::string& text) { return Json::parse(text); }

// The keys of a JSON object, in their order.
inline std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

}  // namespace termalis::cli
