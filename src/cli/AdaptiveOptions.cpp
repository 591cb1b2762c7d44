/*
 * Checks the adaptive comfort options, turns them into an AdaptiveOptions, and loads the climate
 * year the analysis needs. The model is settled first, because --days and --air-speed are accepted
 * just with ASHRAE 55. Usage faults come back as text for the caller to print, while loading
 * reports through the command's messages and returns an exit code.
 */
#include "AdaptiveOptions.h"

#include <ostream>

#include "Cli.h"
#include "ClimateOptions.h"
#include "analysis/AdaptiveRequest.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"

namespace termalis::cli {

std::vector<OptionSpec> AdaptiveOptionSpecs() { return {{"--model", 1}, {"--days", 1}, {"--air-speed", 1}}; }

std::optional<std::string> AdaptiveUsageProblem(const ParsedArguments& parsed, AdaptiveOptions& options) {
  // Resetting first means an omitted option keeps its default instead of a value from an earlier
  // call.
  options = {};
  if (auto problem = YearUsageProblem(parsed)) return problem;
  if (parsed.has("--model")) {
    const std::string& model = parsed.value("--model");
    const auto named = AdaptiveModelNamed(model);
    if (!named) return UnknownAdaptiveModelMessage(model);
    options.model = *named;
  }
  const bool ashrae = options.model == AdaptiveModel::Ashrae55;
  if (parsed.has("--days")) {
    if (!ashrae) return "--days vale só com --model ashrae55 (a EN 16798-1 usa sempre os 7 dias anteriores)";
    const std::string& text = parsed.value("--days");
    const auto days = ReadWholeNumber(text, false, 1000);
    if (!days || !ValidAdaptiveDays(*days)) return InvalidAdaptiveDaysMessage(text);
    options.days = static_cast<int>(*days);
  }
  if (parsed.has("--air-speed")) {
    if (!ashrae) return "--air-speed vale só com --model ashrae55";
    const std::string& text = parsed.value("--air-speed");
    const auto speed = AdaptiveAirSpeedNamed(text);
    if (!speed) return InvalidAdaptiveAirSpeedMessage(text);
    options.airSpeed = *speed;
  }
  return std::nullopt;
}

int ReadAdaptiveYear(const std::string& path, std::shared_ptr<const ClimateYear>& year,
                     const CommandMessages& to, const ClimateYearReading& reading) {
  // The reading is stored before it is judged, so `year` is replaced even when the returned code
  // is a failure.
  year = ReadClimatePath(path, reading);
  return ReportClimateLoad(AdaptiveYearLoad(*year), path, to);
}

}  // namespace termalis::cli
