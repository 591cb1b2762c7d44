/*
 * Turns the five typed options of a comfort zone into the numbers the chart is computed from,
 * using the checks of the dialogs so that both accept the same values. ZoneUsageProblem comes
 * first, since it makes sure that each option is there and fits its field.
 * ComfortZoneFromArguments then reads the values without asking again whether they were given, and
 * fills the inputs only when every check has passed.
 */
#include "ZoneOptions.h"

#include <ostream>

#include "Cli.h"
#include "StandardOptions.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "common/NumberText.h"

namespace termalis::cli {
std::vector<OptionSpec> ZoneOptionSpecs() {
  return {{"--met", 1}, {"--clo", 1}, {"--va", 1}, {"--pmv-limit", 1}, {"--pressure", 1}};
}

std::optional<std::string> ZoneUsageProblem(const ParsedArguments& parsed) {
  // The values must be texts the comfort dialog and the region dialog could hold.
  const struct {
    // The limit and the pressure share one field rule, as both are typed in the region dialog.
    const char* option;
    const EntryField& field;
  } fields[] = {{"--met", MetabolicRateField}, {"--clo", ClothingField}, {"--va", EnvironmentField},
                {"--pmv-limit", RegionField},  {"--pressure", RegionField}};
  for (const auto& field : fields) {
    // Presence is tested before the text, option by option, so only the first problem in table
    // order is reported.
    if (!parsed.has(field.option)) return std::string("falta a opção ") + field.option;
    if (auto problem = CheckFieldText(field.option, parsed.value(field.option), field.field)) {
      return problem;
    }
  }
  return std::nullopt;
}

int ComfortZoneFromArguments(const ParsedArguments& parsed, ComfortZoneInputs& inputs, std::ostream& err,
                             const std::string& command, std::optional<analysis::MetUnit> metUnit) {
  // Holds the rate and the clothing for the button check. The air velocity is not assigned here:
  // its text goes to the check together with this object, and the value is read back from it
  // below.
  ComfortValues shared;
  const std::string& rate = parsed.value("--met");
  // The design's zone is drawn for a rate in W/m².
  shared.MetabolicRate = RateInWm2(ReadNumber(rate), metUnit.value_or(analysis::MetUnit::Wm2));
  // Clo becomes m²·K/W: by the help's 2 clo = 0.31, a typed 0.5 gives 0.0775.
  shared.ClothingInsulation =
      ClothingValueFromFieldText(parsed.value("--clo"), 9) * InsulationPerClo;
  AlwaysContinue questions;
  const ComfortZoneButtonCheck button = CheckComfortZoneButton(parsed.value("--va"), shared, questions);
  if (button.outcome != ButtonOutcome::Accepted) {
    // Only the refusal of the rate is reworded, and only for a caller that passed a unit. Other
    // refusals keep the check's own message.
    const bool rateRefused = metUnit && button.message == MetabolicRateRefusal;
    err << "termalis-cli " << command << ": "
        << (rateRefused ? RateRefusalLines(RateRangeHint("--met " + rate, rate, *metUnit, "--met-unit met"))
                        : button.message)
        << "\n";
    return ExitBadUsage;
  }
  const ComfortRegionCheck region =
      CheckComfortRegion(parsed.value("--pmv-limit"), parsed.value("--pressure"));
  if (region.refusal) {
    err << "termalis-cli " << command << ": " << *region.refusal << "\n";
    return ExitBadUsage;
  }
  // Written only after both checks accepted, so a refusal leaves the caller's inputs as they were.
  inputs.metabolicRate = shared.MetabolicRate;
  inputs.clothingInsulation = shared.ClothingInsulation;
  inputs.airVelocity = shared.AirVelocity;
  inputs.pmvLimit = region.region.pmvLimit;
  inputs.pressureKPa = region.region.pressureKPa;
  return ExitOk;
}

}  // namespace termalis::cli
