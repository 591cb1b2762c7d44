#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliArguments.h"
#include "analysis/ClimateRequest.h"

namespace termalis::cli {

struct CommandContext;

// --mode, --months, --days and --hours: the plot mode and its parameters;
// --year: the year of a station file that holds several; --station: the
// station of a .zip of INMET station files.
std::vector<OptionSpec> ClimateOptionSpecs();

// The usage fault of --year, if any: a year from 1900 to 2100; or of
// --station, an empty code.
std::optional<std::string> YearUsageProblem(const ParsedArguments& parsed);
// The year --year asks for; 0 without it.
int YearOfArguments(const ParsedArguments& parsed);
// The part of a file --year and --station ask for.
ClimateYearReading ReadingOfArguments(const ParsedArguments& parsed);

// The usage fault of those options, if any; sets mode (1 when not given).
// Standard input can be read once: at most one climate path may be "-".
std::optional<std::string> ClimateUsageProblem(const ParsedArguments& parsed, int& mode);

// The request those options make of the climate at the path.
ClimateRequest ClimateRequestOf(const ParsedArguments& parsed, int mode, const std::string& path);

// Where a command's messages go: "termalis-cli COMMAND: ..." on err.
struct CommandMessages {
  std::ostream& err;
  std::string_view command;
};

// The load's warnings as the tool writes them: "termalis-cli COMMAND: aviso: PATH: ...".
void PrintWarnings(const std::vector<std::string>& warnings, const std::string& path, const CommandMessages& to);

// The load's outcome as the tool reports it: its warnings, then the cause of
// a load that did not succeed. Returns ExitOk, ExitBadUsage for a refused
// mode or field, ExitFailed otherwise.
int ReportClimateLoad(const LoadedRequest& load, const std::string& path, const CommandMessages& to);

// Loads the climate the command's words ask for at the path and reports the
// outcome (ReportClimateLoad). The load's result, when asked for, goes into `load`.
int LoadClimateFromArguments(const CommandContext& context, int mode, const std::string& path, ClimateData& climate,
                             LoadResult* load = nullptr, ClimateYearReading reading = {});

}  // namespace termalis::cli
