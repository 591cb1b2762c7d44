#include "comfort/ComfortCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

// The outcome of a calculation: 1 + the index of each refusal in
// CalculationRefusals, in the order of the checks.
enum Outcome : int {
  Declined = -1,
  Computed = 0,
  VapourPressureRefused,
  WetBulbRefused,
  RelativeHumidityRefused,
  NoHumidityMeasure,
  ClothingTooHigh,
  NoActivity,
  MetabolicRateRefused,
  PmvNotComputed,
  SetNotComputed,
  PmvOutOfRange,
};
static_assert(PmvOutOfRange == CalculationRefusals.size());

// The one sequence of checks and computations; the question is asked only
// when there is someone to ask (a batch goes on without clothing).
Outcome Evaluate(const ComfortInputs& inputs, ComfortModels models, ComfortQuestions* questions,
                 ComfortEvaluation& e) {
  const bool wantPmv = models != ComfortModels::Set;
  const bool wantSet = models != ComfortModels::Pmv;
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
      if (!(e.pv > 0.0 && e.pv <= 2500.0)) return VapourPressureRefused;
      e.rh = RelHumidityFromVapourPressure(e.pv, e.ta);
      break;
    case HumidityMeasure::WetBulb:
      e.twb = inputs.humidity;
      if (!(e.twb > 0.0 && e.twb <= 40.0)) return WetBulbRefused;
      e.pv = VapourPressureFromWetBulb(e.ta, e.twb, StandardPressurePa);
      e.rh = RelHumidityFromWetBulb(e.ta, e.twb, StandardPressurePa);
      break;
    case HumidityMeasure::RelativeHumidity:
      e.rh = inputs.humidity;
      if (!(e.rh > 0.0 && e.rh <= 100.0)) return RelativeHumidityRefused;
      e.pv = VapourPressureFromRelHumidity(e.ta, e.rh, RelHumidityPressurePa);
      break;
    case HumidityMeasure::None:
      return NoHumidityMeasure;
  }

  if (insulation == 0.0 && questions && !questions->continueWithoutClothing()) return Declined;
  if (!(insulation <= 2.5)) return ClothingTooHigh;
  if (metabolicRate == 0.0) return NoActivity;
  if (!(metabolicRate >= 40.0 && metabolicRate <= 200.0)) return MetabolicRateRefused;

  if (wantPmv) {
    e.pmvModel = ComputePmv(e.ta, e.tr, velocity, e.pv, insulation, metabolicRate);
    e.pmv = e.pmvModel.pmv;
  }
  if (wantSet) {
    e.setModel = ComputeSet(e.ta, e.tr, velocity, e.rh, insulation, metabolicRate);
    e.set = e.setModel.set;
    e.setPpd = PpdFromSet(e.set);
  }

  // Before the range test: a vote that is not a number would pass it.
  if (wantPmv && !e.pmvModel.converged) return PmvNotComputed;
  if (wantSet && !e.setModel.converged) return SetNotComputed;
  if (wantPmv) {
    if (e.pmv < -3.0 || e.pmv > 3.0) return PmvOutOfRange;
    e.ppd = ComputePpd(e.pmv);
  }
  return Computed;
}

}  // namespace

CalculationResult EvaluateComfort(const ComfortInputs& inputs, ComfortQuestions& questions, ComfortModels models) {
  CalculationResult result;
  const Outcome outcome = Evaluate(inputs, models, &questions, result.evaluation);
  if (outcome == Computed) {
    result.outcome = CalculationOutcome::Computed;
  } else if (outcome == Declined) {
    result.outcome = CalculationOutcome::Declined;
  } else {
    result.outcome = CalculationOutcome::Refused;
    result.message = CalculationRefusals[static_cast<std::size_t>(outcome - 1)];
  }
  return result;
}

void EvaluateComfortRows(std::span<const ComfortInputs> inputs, ComfortModels models, std::span<ComfortRow> rows) {
  const std::size_t n = std::min(inputs.size(), rows.size());
  for (std::size_t k = 0; k < n; ++k) {
    ComfortEvaluation e;
    const Outcome outcome = Evaluate(inputs[k], models, nullptr, e);
    ComfortRow& row = rows[k];
    row = ComfortRow{};
    if (outcome != Computed) {
      row.refusal = outcome;
      continue;
    }
    if (models != ComfortModels::Set) {
      row.pmv = e.pmv;
      row.ppd = e.ppd;
    }
    if (models != ComfortModels::Pmv) {
      row.set = e.set;
      row.setPpd = e.setPpd;
    }
  }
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
