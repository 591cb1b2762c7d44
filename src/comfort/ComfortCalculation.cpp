#include "comfort/ComfortCalculation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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

// The outcome of a calculation: 1 + the index of each refusal in
// CalculationRefusals (the order of the codes, not of the checks).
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
  NegativeVelocity,
  NegativeClothing,
  AirTemperatureNotFinite,
  RadiantTemperatureNotFinite,
  VelocityNotFinite,
  ClothingNotFinite,
};
static_assert(ClothingNotFinite == CalculationRefusals.size());

// What the models take once the inputs have passed their checks.
struct ModelInputs {
  double velocity = 0;    // m/s, still air for none
  double insulation = 0;  // m²·K/W
  double metabolicRate = 0;  // W/m²
};

// The checks of the inputs, in their order, with the humidity's conversion;
// the question is asked only when there is someone to ask (a batch goes on
// without clothing). Computed when the models may run.
Outcome CheckInputs(const ComfortInputs& inputs, ComfortQuestions* questions, ComfortEvaluation& e,
                    ModelInputs& model) {
  e.clothingValue = inputs.clothingClo;
  model.insulation = inputs.clothingClo * InsulationPerClo;
  model.velocity = inputs.airVelocity == 0.0 ? StillAirVelocity : inputs.airVelocity;
  model.metabolicRate = inputs.metabolicRate;
  e.ta = inputs.ta;
  e.tr = inputs.tr;

  // First what no field of the dialog can hold, so that the tool's rows and
  // the module's arrays are refused for the value itself, not for what a
  // model or a later range made of it.
  if (!std::isfinite(inputs.ta)) return AirTemperatureNotFinite;
  if (!std::isfinite(inputs.tr)) return RadiantTemperatureNotFinite;
  if (!std::isfinite(inputs.airVelocity)) return VelocityNotFinite;
  if (!std::isfinite(inputs.clothingClo)) return ClothingNotFinite;
  if (inputs.airVelocity < 0.0) return NegativeVelocity;
  if (inputs.clothingClo < 0.0) return NegativeClothing;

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

  if (model.insulation == 0.0 && questions && !questions->continueWithoutClothing()) return Declined;
  if (!(model.insulation <= 2.5)) return ClothingTooHigh;
  if (model.metabolicRate == 0.0) return NoActivity;
  if (!(model.metabolicRate >= LowestMetabolicRate && model.metabolicRate <= HighestMetabolicRate))
    return MetabolicRateRefused;
  return Computed;
}

// The models' own checks, in their order, once the models have run.
Outcome CheckModels(ComfortEvaluation& e, bool wantPmv, bool wantSet) {
  // Before the range test: a vote that is not a number would pass it.
  if (wantPmv && !e.pmvModel.converged) return PmvNotComputed;
  if (wantSet && !e.setModel.converged) return SetNotComputed;
  if (wantPmv) {
    if (e.pmv < -3.0 || e.pmv > 3.0) return PmvOutOfRange;
    e.ppd = ComputePpd(e.pmv);
  }
  return Computed;
}

void TakeSet(ComfortEvaluation& e, const SetResult& set) {
  e.setModel = set;
  e.set = set.set;
  e.setPpd = PpdFromSet(set.set);
}

// The one sequence of checks and computations.
Outcome Evaluate(const ComfortInputs& inputs, ComfortModels models, ComfortQuestions* questions,
                 ComfortEvaluation& e) {
  const bool wantPmv = models != ComfortModels::Set;
  const bool wantSet = models != ComfortModels::Pmv;
  ModelInputs model;
  if (const Outcome checked = CheckInputs(inputs, questions, e, model); checked != Computed) return checked;
  if (wantPmv) {
    e.pmvModel = ComputePmv(e.ta, e.tr, model.velocity, e.pv, model.insulation, model.metabolicRate);
    e.pmv = e.pmvModel.pmv;
  }
  if (wantSet) TakeSet(e, ComputeSet(e.ta, e.tr, model.velocity, e.rh, model.insulation, model.metabolicRate));
  return CheckModels(e, wantPmv, wantSet);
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

// Rows go through the same checks as one calculation, in blocks: the PMVs and
// the SETs of a block's rows that passed their checks are computed together,
// several side by side. Each figure is the one the single calculation gives,
// to the bit.
void EvaluateComfortRows(std::span<const ComfortInputs> inputs, ComfortModels models, std::span<ComfortRow> rows) {
  const bool wantPmv = models != ComfortModels::Set;
  const bool wantSet = models != ComfortModels::Pmv;
  constexpr std::size_t Block = 64;
  std::array<ComfortEvaluation, Block> evaluations;
  std::array<PmvInputs, Block> pmvInputs;
  std::array<PmvResult, Block> pmvResults;
  std::array<SetInputs, Block> setInputs;
  std::array<SetResult, Block> setResults;
  std::array<std::size_t, Block> passed;  // the block's rows that passed their checks

  const std::size_t n = std::min(inputs.size(), rows.size());
  for (std::size_t start = 0; start < n; start += Block) {
    const std::size_t end = std::min(n, start + Block);
    std::size_t count = 0;
    for (std::size_t k = start; k < end; ++k) {
      rows[k] = ComfortRow{};
      ComfortEvaluation& e = evaluations[count];
      e = ComfortEvaluation{};
      ModelInputs model;
      if (const Outcome checked = CheckInputs(inputs[k], nullptr, e, model); checked != Computed) {
        rows[k].refusal = checked;
        continue;
      }
      pmvInputs[count] = PmvInputs{e.ta, e.tr, model.velocity, e.pv, model.insulation, model.metabolicRate};
      setInputs[count] = SetInputs{e.ta, e.tr, model.velocity, e.rh, model.insulation, model.metabolicRate};
      passed[count++] = k;
    }
    if (wantPmv) ComputePmvMany(std::span(pmvInputs.data(), count), std::span(pmvResults.data(), count));
    if (wantSet) ComputeSetMany(std::span(setInputs.data(), count), std::span(setResults.data(), count));
    for (std::size_t i = 0; i < count; ++i) {
      ComfortEvaluation& e = evaluations[i];
      if (wantPmv) {
        e.pmvModel = pmvResults[i];
        e.pmv = e.pmvModel.pmv;
      }
      if (wantSet) TakeSet(e, setResults[i]);
      ComfortRow& row = rows[passed[i]];
      if (const Outcome judged = CheckModels(e, wantPmv, wantSet); judged != Computed) {
        row.refusal = judged;
        continue;
      }
      if (wantPmv) {
        row.pmv = e.pmv;
        row.ppd = e.ppd;
      }
      if (wantSet) {
        row.set = e.set;
        row.setPpd = e.setPpd;
      }
    }
  }
}

std::optional<std::string> MalformedEntryRefusal(const ComfortEntries& entries) {
  const char* humidityRefusal = entries.measure == HumidityMeasure::VapourPressure ? VapourPressureRefusal
                                : entries.measure == HumidityMeasure::WetBulb      ? WetBulbRefusal
                                                                                   : RelativeHumidityRefusal;
  const std::pair<const std::string&, const char*> fields[] = {
      {entries.airTemperatureText, AirTemperatureNotFiniteRefusal},
      {entries.radiantTemperatureText, RadiantTemperatureNotFiniteRefusal},
      {entries.airVelocityText, VelocityNotFiniteRefusal},
      {entries.clothingText, ClothingNotFiniteRefusal},
      {entries.humidityText, humidityRefusal},
  };
  for (const auto& [text, refusal] : fields) {
    if (!IsEntryText(text)) return refusal;
  }
  return std::nullopt;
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
