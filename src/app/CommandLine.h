#pragma once

#include <string>
#include <vector>

namespace termalis {

// What the program's command line asks for, once Qt has taken its own options.
struct CommandLine {
  enum class Action { Run, Help, Version, BadUsage };
  Action action = Action::Run;
  std::string file;     // the climate file to open at the start; empty: none
  std::string problem;  // of BadUsage, in Portuguese
};

// Reads the words after the program's name. "--help" or "--version" anywhere
// before a "--" is answered whatever else is there; after "--" every word
// is a file name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The answers to --help and --version, written to standard output.
extern const char* const ProgramHelp;
extern const char* const ProgramVersion;

}  // namespace termalis
