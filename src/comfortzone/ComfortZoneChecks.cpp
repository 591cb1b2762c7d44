/*
 * Turns the typed texts into numbers and decides whether they may be used for a comfort zone. The
 * button check writes the velocity into the shared values before judging it, so a refused number
 * stays there, while the region check fills only its own result. The malformed-text checks stand
 * apart and give just a message, which callers put ahead of any range refusal.
 */
#include "comfortzone/ComfortZoneChecks.h"

#include "common/NumberText.h"

namespace termalis {
namespace {

ComfortZoneButtonCheck Refusal(const char* message) { return {ButtonOutcome::Refused, message}; }

}  // namespace

ComfortZoneButtonCheck CheckComfortZoneButton(std::string_view airVelocityText, ComfortValues& shared,
                                              ComfortQuestions& questions) {
  shared.AirVelocity = ReadNumber(airVelocityText);
  // Written as negated ranges so that a value that is not a number is refused too.
  if (!(shared.AirVelocity >= 0.0 && shared.AirVelocity <= 1.0)) {
    return Refusal(AirVelocityRefusal);
  }
  // Asked only when the clothing is exactly 0; a yes goes on with 0, which passes the upper limit
  // below.
  if (shared.ClothingInsulation == 0.0 && !questions.continueWithoutClothing()) {
    return {ButtonOutcome::Declined, ""};
  }
  if (!(shared.ClothingInsulation <= 0.31)) {
    return Refusal(ClothingTooHighRefusal);
  }
  // Tested apart from the range so that a missing rate gets its own message.
  if (shared.MetabolicRate == 0.0) return Refusal(NoActivityRefusal);
  if (!(shared.MetabolicRate >= LowestMetabolicRate && shared.MetabolicRate <= HighestMetabolicRate)) {
    return Refusal(MetabolicRateRefusal);
  }
  return {ButtonOutcome::Accepted, ""};
}

std::optional<std::string> MalformedZoneTextRefusal(std::string_view airVelocityText) {
  if (!IsEntryText(airVelocityText)) return AirVelocityRefusal;
  return std::nullopt;
}

std::optional<std::string> MalformedRegionRefusal(std::string_view pmvLimitText, std::string_view pressureText) {
  if (!IsEntryText(pmvLimitText)) return PmvLimitRefusal;
  if (!IsEntryText(pressureText)) return PressureRefusal;
  return std::nullopt;
}

ComfortRegionCheck CheckComfortRegion(std::string_view pmvLimitText, std::string_view pressureText) {
  ComfortRegionCheck check;
  check.region.pmvLimit = ReadNumber(pmvLimitText);
  check.region.pressureKPa = ReadNumber(pressureText);
  // The limit is judged first: 3.5 with 40 kPa reports only the limit. The region keeps both
  // numbers even when refused.
  if (!(check.region.pmvLimit >= 0.0 && check.region.pmvLimit <= 3.0)) {
    check.refusal = PmvLimitRefusal;
  } else if (!(check.region.pressureKPa >= 50.0 && check.region.pressureKPa <= 200.0)) {
    check.refusal = PressureRefusal;
  }
  return check;
}

}  // namespace termalis
