#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "CliArguments.h"

namespace termalis {
struct ClimateData;
struct LoadResult;
}

namespace termalis::cli {

// --mode, --months, --days and --hours: the plot mode and its parameters.
std::vector<OptionSpec> ClimateOptionSpecs();

// The usage fault of those options, if any; sets mode (1 when not given).
std::optional<std::string> ClimateUsageProblem(const ParsedArguments& parsed, int& mode);

// Checks the mode's parameters as the parameter dialogs do, then loads the
// file (fixed-column or EPW). Returns ExitOk, or the exit code after writing
// the message to err. What is wrong with a file that loads goes to err as
// warnings, one per problem with its count. The load's result, when asked
// for, goes into `load`.
int LoadClimateFromArguments(const ParsedArguments& parsed, int mode, const std::string& path,
                             ClimateData& climate, std::ostream& err, const std::string& command,
                             LoadResult* load = nullptr);

// Why a file that loaded gives no hour with values, naming it.
std::string NoUsableHourMessage(const std::string& path, const LoadResult& load);

// The warnings of a damaged file: "termalis-cli COMMAND: aviso: PATH: ...".
void PrintHealthWarnings(const LoadResult& load, const std::string& path, std::ostream& err,
                         const std::string& command);

}  // namespace termalis::cli
