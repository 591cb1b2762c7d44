#include "comfortzone/ComfortZoneChecks.h"

#include "common/NumberText.h"

namespace termalis {
namespace {

CalculationResult Refusal(std::string message) {
  CalculationResult result;
  result.outcome = CalculationOutcome::Refused;
  result.message = std::move(message);
  return result;
}

}  // namespace

CalculationResult CheckComfortZoneButton(std::string_view airVelocityText, ComfortValues& shared,
                                         ComfortQuestions& questions) {
  shared.AirVelocity = ReadNumber(airVelocityText);
  // Written as negated ranges so that a value that is not a number is refused too.
  if (!(shared.AirVelocity >= 0.0 && shared.AirVelocity <= 1.0)) {
    return Refusal("O valor da Velocidade do Ar deve estar entre 0 e 1 m/s");
  }
  if (shared.ClothingInsulation == 0.0 && !questions.continueWithoutClothing()) {
    CalculationResult declined;
    declined.outcome = CalculationOutcome::Declined;
    return declined;
  }
  if (!(shared.ClothingInsulation <= 0.31)) {
    return Refusal("Resistência Térmica das Roupas muito alta");
  }
  if (shared.MetabolicRate == 0.0) return Refusal("Especifique a Atividade");
  if (!(shared.MetabolicRate >= 40.0 && shared.MetabolicRate <= 200.0)) {
    return Refusal("Metabolismo fora da faixa");
  }
  CalculationResult accepted;
  accepted.outcome = CalculationOutcome::Computed;
  return accepted;
}

ComfortRegionCheck CheckComfortRegion(std::string_view pmvLimitText, std::string_view pressureText) {
  ComfortRegionCheck check;
  check.region.pmvLimit = ReadNumber(pmvLimitText);
  check.region.pressureKPa = ReadNumber(pressureText);
  if (!(check.region.pmvLimit >= 0.0 && check.region.pmvLimit <= 3.0)) {
    check.refusal = "PMV fora da faixa";
  } else if (!(check.region.pressureKPa >= 50.0 && check.region.pressureKPa <= 200.0)) {
    check.refusal = "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]";
  }
  return check;
}

}  // namespace termalis
