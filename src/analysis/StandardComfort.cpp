/*
 * Checks a person's thermal conditions against ISO 7730 or ASHRAE 55 and words the verdict in
 * Portuguese. EvaluateStandardComfort first refuses input that cannot be computed, then runs the
 * chosen standard's model, lists the ranges broken, and joins the general verdict with that of the
 * local discomfort indices. EvaluateStandardPmv gives the same PMV and PPD with less work, so the
 * two must stay in step. The grid and its legend describe the standard's comfort zone on a chart
 * and do not pass through the refusal checks. The functions keep no state between calls.
 */
#include "analysis/StandardComfort.h"

#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "psychro/Psychro.h"
#include "standards/Ashrae55.h"
#include "standards/Iso7730.h"
#include "standards/LocalDiscomfort.h"

namespace termalis::analysis {
namespace {

using namespace termalis::standards;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string CategoryText(Iso7730Category c) {
  switch (c) {
    case Iso7730Category::A: return "A";
    case Iso7730Category::B: return "B";
    case Iso7730Category::C: return "C";
    case Iso7730Category::OutsideC: break;
  }
  return "fora de C";
}

std::string CategoryText(LocalCategory c) {
  switch (c) {
    case LocalCategory::A: return "A";
    case LocalCategory::B: return "B";
    case LocalCategory::C: return "C";
    case LocalCategory::OutsideC: break;
  }
  return "fora de C";
}

std::string CategoryText(En16798Category c) {
  switch (c) {
    case En16798Category::I: return "I";
    case En16798Category::II: return "II";
    case En16798Category::III: return "III";
    case En16798Category::IV: return "IV";
    case En16798Category::OutsideIV: break;
  }
  return "fora de IV";
}

// The limits both standards set on a local index for their usual target
// (ISO 7730's category B; ASHRAE 55 section 5.3.4 sets the same figures).
LocalIndex Local(std::string_view key, std::string_view label, double value, const LocalDiscomfort& d,
                 double acceptableBelow) {
  // The comparison is strict: with a limit of 20, 19.9 % is acceptable and 20 % is not. The
  // category comes from the model's own classification, not from this limit.
  return LocalIndex{key,          label, value, d.percentDissatisfied, d.outsideRange, CategoryText(d.category),
                    d.percentDissatisfied < acceptableBelow};
}

// Returns the first problem found, and an empty text means the input can be computed. Being
// outside a standard's range is not a refusal; that goes to limitsBroken. Each finite test comes
// before the comparisons because NaN compares false with everything and would pass them.
std::string Refusal(const StandardComfortInput& in) {
  const auto finite = [](double x) { return std::isfinite(x); };
  if (!finite(in.ta)) return "temperatura do ar não é um número finito";
  if (!finite(in.tr)) return "temperatura radiante média não é um número finito";
  if (!finite(in.va) || in.va < 0) return "velocidade do ar deve ser um número de 0 para cima";
  if (!finite(in.rh) || in.rh < 0 || in.rh > 100) return "umidade relativa deve estar entre 0 e 100 %";
  if (!finite(in.met) || in.met <= 0) return "metabolismo deve ser um número acima de 0";
  if (!finite(in.clo) || in.clo < 0) return "vestimenta deve ser um número de 0 para cima";
  // Work equal to the metabolic rate is refused too, as it would leave no heat for the body to
  // give off: at 1.2 met, 1.1 passes and 1.2 does not.
  if (!finite(in.workMet) || in.workMet < 0 || in.workMet >= in.met)
    return "trabalho externo deve estar entre 0 e o metabolismo";
  const LocalConditions& l = in.local;
  // The rows hold references to the optionals inside `in`, so the table must not outlive this
  // call. A measurement that is absent is skipped, not refused.
  const struct {
    const std::optional<double>& value;
    const char* what;
  } locals[] = {{l.draughtAirTemperature, "temperatura local do ar"}, {l.draughtAirSpeed, "velocidade local do ar"},
                {l.turbulenceIntensity, "intensidade de turbulência"}, {l.verticalDifference, "diferença vertical"},
                {l.floorTemperature, "temperatura do piso"}, {l.warmCeiling, "assimetria do teto quente"},
                {l.coolWall, "assimetria da parede fria"}, {l.coolCeiling, "assimetria do teto frio"},
                {l.warmWall, "assimetria da parede quente"}, {l.ankleAirSpeed, "velocidade do ar nos tornozelos"}};
  for (const auto& local : locals)
    if (local.value && !finite(*local.value)) return std::string(local.what) + " não é um número finito";
  if ((l.draughtAirSpeed && *l.draughtAirSpeed < 0) || (l.ankleAirSpeed && *l.ankleAirSpeed < 0))
    return "uma velocidade local do ar não pode ser negativa";
  if (l.turbulenceIntensity && (*l.turbulenceIntensity < 0 || *l.turbulenceIntensity > 100))
    return "intensidade de turbulência deve estar entre 0 e 100 %";
  return {};
}

// Range("PMV", "-2 a +2") gives "PMV fora de -2 a +2".
std::string Range(std::string_view what, std::string_view range) {
  return std::string(what) + " fora de " + std::string(range);
}

}  // namespace

std::string_view ComfortStandardKey(ComfortStandard standard) {
  return standard == ComfortStandard::Iso7730_2005 ? "iso7730-2005" : "ashrae55-2023";
}

std::string_view ComfortStandardTitle(ComfortStandard standard) {
  return standard == ComfortStandard::Iso7730_2005 ? "ISO 7730:2005" : "ASHRAE 55-2023";
}

// The match is exact, case included. Going through ComfortStandardKey keeps reading and writing
// the keys in agreement, but a new standard must be added to ComfortStandards to be found here.
std::optional<ComfortStandard> ParseComfortStandard(std::string_view key) {
  for (const ComfortStandard s : ComfortStandards)
    if (key == ComfortStandardKey(s)) return s;
  return std::nullopt;
}

std::optional<MetUnit> ParseMetUnit(std::string_view text) {
  if (text == "met") return MetUnit::Met;
  if (text == "wm2" || text == "W/m2" || text == "W/m²") return MetUnit::Wm2;
  return std::nullopt;
}

std::string_view MetUnitText(MetUnit unit) { return unit == MetUnit::Met ? "met" : "W/m²"; }

double MetabolicRateInMet(double rate, MetUnit unit) { return unit == MetUnit::Met ? rate : Wm2ToMet(rate); }

// Both ends are excluded: 1.2 reads as met, while 0 and 10 do not.
bool LooksLikeMet(double rateWm2) { return rateWm2 > 0 && rateWm2 < 10; }

// Tests whether a value was given, not what it is, so a measured asymmetry of 0 K counts.
bool LocalConditions::any() const {
  return draughtAirTemperature || draughtAirSpeed || turbulenceIntensity || verticalDifference ||
         floorTemperature || warmCeiling || coolWall || coolCeiling || warmWall || ankleAirSpeed;
}

// The indices come out in a fixed order, and only those measured are present. `pmv` is used by the
// ankle draft alone.
std::vector<LocalIndex> AssessLocalDiscomfort(ComfortStandard standard, const StandardComfortInput& in,
                                              double pmv) {
  const LocalConditions& l = in.local;
  std::vector<LocalIndex> out;
  // One of the three is enough, the others taking their defaults: with only a speed of 0.2 m/s
  // given, the rate is computed for ta, 0.2 m/s and 40 %. The value reported is the speed,
  // whichever of them was measured.
  if (l.draughtAirTemperature || l.draughtAirSpeed || l.turbulenceIntensity) {
    const double t = l.draughtAirTemperature.value_or(in.ta);
    const double v = l.draughtAirSpeed.value_or(in.va);
    out.push_back(Local("draughtRate", "Corrente de ar (DR)", v,
                        ComputeDraughtRate(t, v, l.turbulenceIntensity.value_or(40.0)), 20));
  }
  if (l.verticalDifference)
    out.push_back(Local("verticalDifference", "Diferença vertical de temperatura", *l.verticalDifference,
                        ComputeVerticalDifferencePd(*l.verticalDifference), 5));
  if (l.floorTemperature)
    out.push_back(Local("floorTemperature", "Temperatura do piso", *l.floorTemperature,
                        ComputeFloorTemperaturePd(*l.floorTemperature), 10));
  const struct {
    const std::optional<double>& value;
    RadiantAsymmetry kind;
    std::string_view key, label;
  } asymmetries[] = {
      {l.warmCeiling, RadiantAsymmetry::WarmCeiling, "warmCeiling", "Assimetria radiante: teto quente"},
      {l.coolWall, RadiantAsymmetry::CoolWall, "coolWall", "Assimetria radiante: parede fria"},
      {l.coolCeiling, RadiantAsymmetry::CoolCeiling, "coolCeiling", "Assimetria radiante: teto frio"},
      {l.warmWall, RadiantAsymmetry::WarmWall, "warmWall", "Assimetria radiante: parede quente"},
  };
  for (const auto& a : asymmetries)
    if (a.value) out.push_back(Local(a.key, a.label, *a.value, ComputeRadiantAsymmetryPd(a.kind, *a.value), 5));
  // Under ISO 7730 an ankle air speed is left out without a message, though Refusal has still
  // checked it.
  if (l.ankleAirSpeed && standard == ComfortStandard::Ashrae55_2023) {
    const AnkleDraft d = ComputeAnkleDraft(*l.ankleAirSpeed, pmv, Ashrae55RelativeAirSpeed(in.va, in.met));
    // This entry bypasses Local because the model itself says whether the draft is acceptable, and
    // there is no category to name.
    out.push_back(LocalIndex{"ankleDraft", "Corrente de ar nos tornozelos", *l.ankleAirSpeed,
                             d.percentDissatisfied, d.outsideRange, "", d.acceptable});
  }
  return out;
}

StandardComfortResult EvaluateStandardComfort(ComfortStandard standard, const StandardComfortInput& in) {
  StandardComfortResult r;
  r.standard = standard;
  r.refusal = Refusal(in);
  if (r.refused()) {
    // A refused result keeps its defaults elsewhere: compliant is false, the local list is empty
    // and operativeTemperature is 0, so refused() has to be read before the other figures.
    r.pmv = r.ppd = r.set = NaN;
    return r;
  }
  bool generalOk = false;
  if (standard == ComfortStandard::Iso7730_2005) {
    const Iso7730Pmv p = ComputeIso7730Pmv(in.ta, in.tr, in.va, in.rh, in.met, in.clo, in.workMet);
    const Iso7730Limits& lim = p.limits;
    if (lim.metabolism) r.limitsBroken.push_back(Range("metabolismo", "0,8 a 4 met (46 a 232 W/m²)"));
    if (lim.clothing) r.limitsBroken.push_back(Range("vestimenta", "0 a 2 clo"));
    if (lim.airTemperature) r.limitsBroken.push_back(Range("temperatura do ar", "10 a 30 °C"));
    if (lim.radiantTemperature) r.limitsBroken.push_back(Range("temperatura radiante média", "10 a 40 °C"));
    if (lim.airSpeed) r.limitsBroken.push_back(Range("velocidade do ar", "0 a 1 m/s"));
    if (lim.vapourPressure) r.limitsBroken.push_back(Range("pressão de vapor", "0 a 2 700 Pa"));
    if (lim.pmvRange) r.limitsBroken.push_back(Range("PMV", "-2 a +2"));
    r.pmv = p.pmv;
    r.ppd = p.ppd;
    r.converged = p.converged;
    r.operativeTemperature = Ashrae55OperativeTemperature(in.ta, in.tr, in.va);
    const Iso7730Category c = ClassifyIso7730Pmv(p.pmv, p.ppd);
    r.category = CategoryText(c);
    r.en16798Category = CategoryText(ClassifyEn16798Pmv(p.pmv));
    // Category C is named in the result but does not comply. This is settled before SET is
    // computed, so a SET that fails to converge clears r.converged without changing the verdict.
    generalOk = p.converged && !lim.any() && (c == Iso7730Category::A || c == Iso7730Category::B);
    if (in.withSet) {
      const standards::SetResult set = ComputeAshrae55Set(in.ta, in.tr, in.va, in.rh, in.met, in.clo, in.workMet);
      r.set = set.set;
      r.converged = r.converged && set.converged;
    } else {
      r.set = NaN;
    }
  } else {
    const Ashrae55Assessment a =
        AssessAshrae55(in.ta, in.tr, in.va, in.rh, in.met, in.clo, in.occupantControl, false, in.withSet);
    const Ashrae55Limits& lim = a.limits;
    if (lim.airTemperature) r.limitsBroken.push_back(Range("temperatura do ar", "10 a 40 °C"));
    if (lim.radiantTemperature) r.limitsBroken.push_back(Range("temperatura radiante média", "10 a 40 °C"));
    if (lim.airSpeed) r.limitsBroken.push_back(Range("velocidade do ar", "0 a 2 m/s"));
    if (lim.metabolism) r.limitsBroken.push_back(Range("metabolismo", "1 a 4 met"));
    if (lim.clothing) r.limitsBroken.push_back(Range("vestimenta", "0 a 1,5 clo"));
    // Unlike the ranges above, this limit counts only when the occupants have no control over the
    // air speed.
    if (!in.occupantControl && a.airSpeedAboveUncontrolledLimit)
      r.limitsBroken.push_back("velocidade do ar acima do limite sem controle pelos ocupantes");
    r.pmv = a.pmv;
    r.ppd = a.ppd;
    r.set = a.set;
    r.coolingEffect = a.coolingEffect;
    r.elevatedAirSpeed = a.elevatedAirSpeed;
    r.operativeTemperature = a.operativeTemperature;
    r.converged = a.converged;
    // The text follows PMV alone, while the verdict is the model's, so "80 %" can stand beside a
    // result that does not comply. A PMV of exactly 0.5 is "fora".
    r.category = std::fabs(a.pmv) < 0.5 ? "80 %" : "fora";
    generalOk = a.compliant;
  }
  // Needs the computed PMV, so it must run before nanOutsideLimits can replace it with NaN below.
  r.local = AssessLocalDiscomfort(standard, in, r.pmv);
  bool localOk = true;
  // With nothing measured the list is empty and localOk stays true, leaving the verdict to general
  // comfort.
  for (const LocalIndex& l : r.local) localOk = localOk && l.acceptable;
  r.compliant = generalOk && localOk;
  // Comes last so that the category, the verdict and the local indices rest on the computed PMV;
  // only PMV and PPD are blanked, not SET.
  if (in.nanOutsideLimits && !r.limitsBroken.empty()) r.pmv = r.ppd = NaN;
  return r;
}

StandardPmv EvaluateStandardPmv(ComfortStandard standard, const StandardComfortInput& in) {
  if (standard == ComfortStandard::Iso7730_2005 && Refusal(in).empty()) {
    // ISO 7730's ranges broken are its limits' flags, one text each.
    const Iso7730Pmv p = ComputeIso7730Pmv(in.ta, in.tr, in.va, in.rh, in.met, in.clo, in.workMet);
    // Agrees with EvaluateStandardComfort as long as any() is true exactly when one of the flags
    // listed there is set. A new limit flag needs its text there too, or the two would differ on
    // which rows are NaN.
    if (in.nanOutsideLimits && p.limits.any()) return {NaN, NaN};
    return {p.pmv, p.ppd};
  }
  // ASHRAE 55 and refused ISO input take the full path, which also supplies the NaN pair for a
  // refusal. SET is switched off on a copy since it is not returned.
  StandardComfortInput pmvOnly = in;
  pmvOnly.withSet = false;
  const StandardComfortResult r = EvaluateStandardComfort(standard, pmvOnly);
  return {r.pmv, r.ppd};
}

ComfortGrid ComputeStandardComfortGrid(ComfortStandard standard, const StandardZoneInputs& in, double pressurePa) {
  ComfortGrid grid;
  grid.pressurePa = pressurePa;
  // Cells are numbered from 1 and column i stands for i - 1 °C: column 1 is 0 °C and column 26 is
  // 25 °C.
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    const double t = i - 1;
    // The standards' own saturation, so that a cell's vapour pressure is
    // what their PMV reads back from the relative humidity.
    const double saturation = Iso7730VapourPressurePa(t, 100.0);
    // Each row is taken at the middle of a band of 0.001 kg/kg: row 1 is 0.0005 and row 10 is
    // 0.0095.
    double w = 0.0005;
    for (int j = 1; j <= ComfortGridRows; ++j, w += 0.001) {
      const double pa = VapourPressureFromHumidityRatio(w, pressurePa);
      // Air cannot hold more vapour than saturation, so such a cell is not assessed and keeps the
      // value the grid began with. The loop header still advances w, which keeps it in step with
      // j.
      if (pa > saturation) continue;
      const double rh = 100.0 * pa / saturation;
      double pmv = 0;
      if (standard == ComfortStandard::Iso7730_2005) {
        pmv = ComputeIso7730PmvPa(t, t, in.va, pa, in.met, in.clo).pmv;
      } else {
        // ASHRAE 55's model takes relative humidity where ISO's takes the vapour pressure itself.
        // The zone assumes that occupants control the air speed, and SET is left out because only
        // PMV is read.
        pmv = AssessAshrae55(t, t, in.va, rh, in.met, in.clo, true, false, false).pmv;
      }
      grid.cell[i][j] = std::fabs(pmv) < in.pmvLimit ? 1 : 0;
    }
  }
  return grid;
}

namespace {

// Two decimals at most, one at least: 1.1, 0.55, 1.0.
std::string LegendNumber(double x) {
  std::string text = FormatFixed(x, 0, 2);
  // Drops one zero at most, and never the one right after the point: "1.10" becomes "1.1", "1.00"
  // becomes "1.0" and "0.55" stays.
  if (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> StandardZoneLegend(ComfortStandard standard, const StandardZoneInputs& in) {
  std::string title = std::string(ComfortStandardTitle(standard)) + ", |PMV| < " + LegendNumber(in.pmvLimit);
  if (standard == ComfortStandard::Iso7730_2005) {
    // These are exact comparisons of doubles, so the limit has to be the literal value: 0.7 gets
    // its category, but 0.1 * 7, which comes out slightly above, gets none.
    if (in.pmvLimit == 0.2) title += " (categoria A)";
    if (in.pmvLimit == 0.5) title += " (categoria B)";
    if (in.pmvLimit == 0.7) title += " (categoria C)";
  }
  std::string conditions = LegendNumber(in.met) + " met, " + LegendNumber(in.clo) + " clo, " +
                           LegendNumber(in.va) + " m/s";
  // The test uses the relative air speed, which depends on met as well as va, so the va printed on
  // this line does not settle by itself whether the note appears.
  if (standard == ComfortStandard::Ashrae55_2023 && Ashrae55RelativeAirSpeed(in.va, in.met) > Ashrae55StillAirSpeed)
    conditions += " (com efeito de resfriamento)";
  return {title, conditions};
}

}  // namespace termalis::analysis
