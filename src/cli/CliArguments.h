#pragma once

#include "common/EntryFields.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termalis::cli {

struct OptionSpec {
  std::string name;    // "--mode"
  int valueCount = 1;  // values that follow it (0 for a flag)
};

struct ParsedArguments {
  std::map<std::string, std::vector<std::string>> options;
  std::vector<std::string> positional;
  bool help = false;
  std::string error;  // empty when the arguments parsed

  bool has(const std::string& name) const { return options.count(name) != 0; }
  const std::string& value(const std::string& name, std::size_t index = 0) const {
    return options.at(name).at(index);
  }
};

// Splits the arguments into known options with their values and positional
// arguments. The words after an option are its values even when they start
// with "-", so "--ta -5" gives -5. An option of one value takes it also as
// "--ta=-5"; one of two values only as two words ("--months 1 3"), and a
// flag none. A lone "-" is positional (standard input).
ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<OptionSpec>& specs);

// The message for an option value the matching dialog field could not hold
// (a character its filter refuses, or more characters than it takes).
std::optional<std::string> CheckFieldText(const std::string& option, const std::string& text,
                                          const EntryField& field);

}  // namespace termalis::cli
