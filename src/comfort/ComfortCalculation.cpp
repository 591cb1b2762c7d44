#include "comfort/ComfortCalculation.h"

#include <cmath>
#include <utility>

#include "comfort/ComfortTables.h"
#include "common/NumberText.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

// Still air in the models: a velocity of 0 would switch off forced convection.
constexpr double StillAirVelocity = 1e-6;

// The pressure at which the relative-humidity conversion is called; the
// routine does not use it.
constexpr double RelHumidityPressurePa = 101300.0;

CalculationResult Refusal(CalculationResult result, const char* message) {
  result.outcome = CalculationOutcome::Refused;
  result.message = message;
  return result;
}

}  // namespace

CalculationResult EvaluateComfort(const ComfortInputs& inputs, ComfortQuestions& questions) {
  CalculationResult result;
  ComfortEvaluation& e = result.evaluation;
  e.clothingValue = inputs.clothingClo;
  const double insulation = inputs.clothingClo * InsulationPerClo;
  const double velocity = inputs.airVelocity == 0.0 ? StillAirVelocity : inputs.airVelocity;
  const double metabolicRate = inputs.metabolicRate;
  e.ta = inputs.ta;
  e.tr = inputs.tr;

  // Each range is written negated so that a value that is not a number fails it.
  switch (inputs.measure) {
    case HumidityMeasure::VapourPressure:
      e.pv = inputs.humidity;
      if (!(e.pv > 0.0 && e.pv <= 2500.0)) {
        return Refusal(std::move(result), VapourPressureRefusal);
      }
      e.rh = RelHumidityFromVapourPressure(e.pv, e.ta);
      break;
    case HumidityMeasure::WetBulb:
      e.twb = inputs.humidity;
      if (!(e.twb > 0.0 && e.twb <= 40.0)) {
        return Refusal(std::move(result), WetBulbRefusal);
      }
      e.pv = VapourPressureFromWetBulb(e.ta, e.twb, StandardPressurePa);
      e.rh = RelHumidityFromWetBulb(e.ta, e.twb, StandardPressurePa);
      break;
    case HumidityMeasure::RelativeHumidity:
      e.rh = inputs.humidity;
      if (!(e.rh > 0.0 && e.rh <= 100.0)) {
        return Refusal(std::move(result), RelativeHumidityRefusal);
      }
      e.pv = VapourPressureFromRelHumidity(e.ta, e.rh, RelHumidityPressurePa);
      break;
    case HumidityMeasure::None:
      return Refusal(std::move(result), NoHumidityMeasureRefusal);
  }

  if (insulation == 0.0 && !questions.continueWithoutClothing()) {
    result.outcome = CalculationOutcome::Declined;
    return result;
  }
  if (!(insulation <= 2.5)) {
    return Refusal(std::move(result), ClothingTooHighRefusal);
  }
  if (metabolicRate == 0.0) return Refusal(std::move(result), NoActivityRefusal);
  if (!(metabolicRate >= 40.0 && metabolicRate <= 200.0)) {
    return Refusal(std::move(result), MetabolicRateRefusal);
  }

  e.pmvModel = ComputePmv(e.ta, e.tr, velocity, e.pv, insulation, metabolicRate);
  e.pmv = e.pmvModel.pmv;
  e.setModel = ComputeSet(e.ta, e.tr, velocity, e.rh, insulation, metabolicRate);
  e.set = e.setModel.set;
  e.setPpd = PpdFromSet(e.set);

  // Before the range test: a vote that is not a number would pass it.
  if (!e.pmvModel.converged) return Refusal(std::move(result), PmvNotComputedMessage);
  if (!e.setModel.converged) return Refusal(std::move(result), SetNotComputedMessage);
  if (e.pmv < -3.0 || e.pmv > 3.0) return Refusal(std::move(result), PmvRangeRefusal);

  e.ppd = ComputePpd(e.pmv);
  result.outcome = CalculationOutcome::Computed;
  return result;
}

CalculationResult RunComfortCalculation(const ComfortEntries& entries, ComfortValues& shared,
                                        ComfortQuestions& questions) {
  ComfortInputs inputs;
  inputs.clothingClo = ClothingValueFromFieldText(entries.clothingText, 9);
  inputs.ta = ReadNumber(entries.airTemperatureText);
  inputs.tr = ReadNumber(entries.radiantTemperatureText);
  inputs.airVelocity = ReadNumber(entries.airVelocityText);
  inputs.measure = entries.measure;
  inputs.humidity = ReadNumber(entries.humidityText);
  inputs.metabolicRate = shared.MetabolicRate;
  // The shared values change even when the calculation refuses.
  shared.ClothingInsulation = inputs.clothingClo * InsulationPerClo;
  shared.AirVelocity = inputs.airVelocity == 0.0 ? StillAirVelocity : inputs.airVelocity;
  return EvaluateComfort(inputs, questions);
}

}  // namespace termalis
