#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "CliArguments.h"
#include "analysis/StandardComfort.h"
#include "comfortzone/ComfortGrid.h"

namespace termalis::cli {

// --met, --clo, --va, --pmv-limit and --pressure: what a comfort zone is drawn for.
std::vector<OptionSpec> ZoneOptionSpecs();

// A missing option, or a value the dialogs' fields could not hold.
std::optional<std::string> ZoneUsageProblem(const ParsedArguments& parsed);

// The checks of the comfort-zone button and the region dialog, then the
// inputs. Returns ExitOk, or the exit code after writing the refusal to err.
// With metUnit (zone's --met-unit), --met is read in that unit and a rate out
// of range is refused naming the unit and the option.
int ComfortZoneFromArguments(const ParsedArguments& parsed, ComfortZoneInputs& inputs, std::ostream& err,
                             const std::string& command,
                             std::optional<analysis::MetUnit> metUnit = std::nullopt);

}  // namespace termalis::cli
