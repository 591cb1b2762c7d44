#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliArguments.h"

#include "climate/ClimateYear.h"

namespace termalis {
struct ClimateCheck;
struct ClimateData;
struct LoadResult;
class PlotParameterSource;
enum class PlotMode;
}

namespace termalis::cli {

// --mode, --months, --days and --hours: the plot mode and its parameters;
// --year: the year of a station file that holds several.
std::vector<OptionSpec> ClimateOptionSpecs();

// The usage fault of --year, if any: a year from 1900 to 2100.
std::optional<std::string> YearUsageProblem(const ParsedArguments& parsed);
// The year --year asks for; 0 without it.
int YearOfArguments(const ParsedArguments& parsed);

// The climate path that stands for standard input, so that a climate can
// come down a pipe; it is named so in every message and report. A FIFO
// given by its name is still refused: opening one waits for a writer.
inline constexpr std::string_view StandardInputPath = "-";
// Why standard input cannot be read at all (closed before the tool started),
// naming it as "-" as every message does.
std::string CannotReadStandardInput(int errorNumber);

// Reads the climate at the path, or on standard input for "-": the one
// reading of a climate every command makes.
std::shared_ptr<const ClimateYear> ReadClimatePath(const std::string& path, ClimateYearReading reading = {});
// Loads or checks the climate at the path, or on standard input for "-".
LoadResult LoadClimatePath(const std::string& path, PlotMode mode, PlotParameterSource& source,
                           ClimateData& climate, ClimateYearReading reading = {});
ClimateCheck CheckClimatePath(const std::string& path, int stationYear = 0);

// The usage fault of those options, if any; sets mode (1 when not given).
// Standard input can be read once: at most one climate path may be "-".
std::optional<std::string> ClimateUsageProblem(const ParsedArguments& parsed, int& mode);

// Checks the mode's parameters as the parameter dialogs do, then loads the
// file (fixed-column or EPW). Returns ExitOk, or the exit code after writing
// the message to err. What is wrong with a file that loads goes to err as
// warnings, one per problem with its count. The load's result, when asked
// for, goes into `load`.
int LoadClimateFromArguments(const ParsedArguments& parsed, int mode, const std::string& path,
                             ClimateData& climate, std::ostream& err, const std::string& command,
                             LoadResult* load = nullptr, ClimateYearReading reading = {});

// The warnings of a damaged file: "termalis-cli COMMAND: aviso: PATH: ...".
void PrintHealthWarnings(const LoadResult& load, const std::string& path, std::ostream& err,
                         const std::string& command);

}  // namespace termalis::cli
