#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliArguments.h"
#include "ClimateOptions.h"
#include "adaptive/AdaptiveComfort.h"

namespace termalis::cli {

// --model, --days and --air-speed of adaptive and chart adaptive.
std::vector<OptionSpec> AdaptiveOptionSpecs();

// The usage fault of those options, if any; fills options.
std::optional<std::string> AdaptiveUsageProblem(const ParsedArguments& parsed, AdaptiveOptions& options);

// Reads every hour of the file (or of standard input for "-") into `year`.
// Returns ExitOk, or the exit code after writing the message to err; the
// file's problems go to err as warnings, as for analyse, and so do the
// hours without a value.
int ReadAdaptiveYear(const std::string& path, std::shared_ptr<const ClimateYear>& year,
                     const CommandMessages& to, const ClimateYearReading& reading = {});

}  // namespace termalis::cli
