/*
 * Places an air state, given by dry bulb and humidity ratio, in one of twelve bioclimatic zones by
 * a fixed tree of comparisons. The public entry points all run the one Classify template and
 * differ only in the pressure they pass and in the trace: NoTrace drops each ClassifierTest, the
 * recording lambda keeps them in a vector. The tree splits by dry bulb from cold to hot, then by
 * humidity ratio, sloping lines or relative humidity. Nothing is remembered between calls.
 */
#include "bioclimatic/ZoneClassification.h"

#include "psychro/Psychro.h"

namespace termalis {
namespace {

// The five straight boundary lines of the chart, w = a * t + b.
// (ClassifierLines gives the same coefficients to the rules' description.)
double L1(double t) { return (-0.0004 * t) + 0.012; }
double L2(double t) { return (-0.00225 * t) + 0.07775; }
double L3(double t) { return (-0.000433 * t) + 0.02956; }
double L4(double t) { return (-0.00275 * t) + 0.103; }
double L5(double t) { return (-0.002166 * t) + 0.08633; }

double RelativeHumidity(double t, double w, double pressurePa) {
  return RelHumidityFromHumidityRatio(t, w, pressurePa);
}

// In the enumerators' order.
const std::array<ZoneInfo, ZoneCount> Zones = {{
    {"Comfort", "Zona de Conforto", "Conforto", {0, 128, 0}, 50},
    {"Ventilation", "Zona de Ventilação", "Ventilação", {192, 192, 192}, 60},
    {"EvaporativeCooling", "Zona de Resf.Evaporativo", "Resf. Evaporativo", {255, 0, 0}, 70},
    {"ThermalMassCooling", "Zona de Massa Térmica p/ Resf.", "Massa Térmica para Resfriamento", {0, 0, 0}, 80},
    {"AirConditioning", "Zona de Ar Condicionado", "Ar Condicionado", {128, 0, 255}, 90},
    {"Humidification", "Zona de Umidificação", "Umidificação", {0, 255, 0}, 100},
    {"ArtificialHeating", "Zona de Aquec. Artificial", "Aquec. Artificial", {0, 255, 255}, 110},
    {"PassiveSolarHeating", "Zona de Aquec. Solar Passivo", "Aquec. Solar Passivo", {0, 0, 128}, 120},
    {"ThermalMassHeating", "Zona de Massa Térmica", "Massa Térmica", {0, 0, 255}, 130},
    {"VentilationMass", "Zona de Ventilação/Massa", "Ventilação/Massa", {64, 0, 128}, 140},
    {"VentilationMassEvaporative", "Zona de Vent/Massa/Resf.Evap.", "Vent./Massa/Resf.Evap", {255, 128, 0}, 150},
    {"MassEvaporative", "Zona de Massa/Resf.Evap.", "Massa/Resf.Evaporativo", {128, 0, 0}, 160},
}};

}  // namespace

// The enumerator's value is the row number, so a zone moved or inserted in the enum needs its row
// moved too; otherwise labels and colours shift to other zones with no compile error.
const ZoneInfo& ZoneInfoOf(BioclimaticZone zone) { return Zones[static_cast<int>(zone)]; }

namespace {

// Records nothing: ClassifyPoint's own path, which the compiler reduces to
// the bare comparisons.
struct NoTrace {
  void operator()(const ClassifierTest&) const {}
};

// The classifier, once: each test is made through `test`, which compares and
// hands the comparison to the trace. The comparison signs decide to which
// zone a point on a boundary belongs; each is strict or not on purpose.
template <class Trace>
BioclimaticZone Classify(double t, double w, Trace& trace, double pressurePa = StandardPressurePa) {
  using Z = BioclimaticZone;
  using Q = ClassifierQuantity;
  using L = ClassifierLimit;
  using C = ClassifierComparison;
  // The trace receives the test after it is decided and cannot change the outcome. As the tree
  // returns at the first answer, only the tests on the path taken are handed over.
  const auto test = [&](Q quantity, double value, C comparison, L limit, double bound) {
    bool outcome = false;
    switch (comparison) {
      case C::Less: outcome = value < bound; break;
      case C::LessOrEqual: outcome = value <= bound; break;
      case C::Greater: outcome = value > bound; break;
      case C::GreaterOrEqual: outcome = value >= bound; break;
    }
    trace(ClassifierTest{quantity, value, comparison, limit, bound, outcome});
    return outcome;
  };
  const auto tBelow = [&](double bound) { return test(Q::DryBulb, t, C::Less, L::Constant, bound); };
  const auto wBelow = [&](double bound) { return test(Q::HumidityRatio, w, C::Less, L::Constant, bound); };
  const auto wBelowLine = [&](L line, double bound) { return test(Q::HumidityRatio, w, C::Less, line, bound); };
  // Worked out only when the tree asks for it: from 18 °C to below 29 °C with w of at least 0.004.
  // Pressure enters the tree nowhere else, so outside that range it cannot change the zone.
  const auto rhAtMost80 = [&] {
    return test(Q::RelativeHumidity, RelativeHumidity(t, w, pressurePa), C::LessOrEqual, L::Constant, 0.8);
  };

  // The bands rely on their order: each test assumes the colder ones have failed. Being strict,
  // they give a limit to the warmer band, so exactly 18 °C skips ThermalMassHeating here and goes
  // on to the humidity tests.
  if (tBelow(10.5)) return Z::ArtificialHeating;
  if (tBelow(14)) return Z::PassiveSolarHeating;
  if (tBelow(18)) return Z::ThermalMassHeating;
  if (tBelow(20)) {
    if (wBelow(0.004)) return Z::ThermalMassHeating;
    return rhAtMost80() ? Z::Comfort : Z::ThermalMassHeating;
  }
  if (tBelow(29)) {
    if (wBelow(0.004)) return wBelowLine(L::L1, L1(t)) ? Z::Humidification : Z::EvaporativeCooling;
    if (rhAtMost80()) {
      // L2 meets 0.017 at 27 °C, so the second zone appears only above that. At 28 °C L2 is
      // 0.01475: w = 0.014 is Comfort, w = 0.016 VentilationMassEvaporative.
      if (wBelow(0.017)) return wBelowLine(L::L2, L2(t)) ? Z::Comfort : Z::VentilationMassEvaporative;
      // Strict here, but not in the humid branch below: w of exactly 0.0205 is Ventilation up to
      // 80 % relative humidity and AirConditioning above it.
      return test(Q::HumidityRatio, w, C::Greater, L::Constant, 0.0205) ? Z::AirConditioning : Z::Ventilation;
    }
    return test(Q::HumidityRatio, w, C::GreaterOrEqual, L::Constant, 0.0205) ? Z::AirConditioning
                                                                              : Z::Ventilation;
  }
  if (tBelow(32)) {
    if (wBelow(0.004)) return Z::EvaporativeCooling;
    if (wBelowLine(L::L3, L3(t))) {
      // L4 drops below L3 only from about 31.7 °C, so MassEvaporative is a thin sliver of this
      // band. At 31.9 °C, L4 = 0.015275 and L3 = 0.015747, and w = 0.0155 falls between them.
      return test(Q::HumidityRatio, w, C::GreaterOrEqual, L::L4, L4(t)) ? Z::MassEvaporative
                                                                          : Z::VentilationMassEvaporative;
    }
    if (wBelowLine(L::L4, L4(t))) {
      if (wBelow(0.017)) return Z::VentilationMass;
      return test(Q::HumidityRatio, w, C::GreaterOrEqual, L::Constant, 0.0205) ? Z::AirConditioning
                                                                                : Z::Ventilation;
    }
    return wBelow(0.017) ? Z::ThermalMassCooling : Z::AirConditioning;
  }
  if (test(Q::DryBulb, t, C::LessOrEqual, L::Constant, 38)) {
    if (wBelow(0.004)) return Z::EvaporativeCooling;
    // L5 lies above L3 only up to about 32.8 °C; beyond that, a point below L5 is also below L3
    // and gives MassEvaporative. At 35 °C, L5 = 0.01052 and L3 = 0.014405: w = 0.010 is
    // MassEvaporative, 0.012 EvaporativeCooling and 0.015 AirConditioning.
    if (wBelowLine(L::L5, L5(t))) {
      if (wBelowLine(L::L3, L3(t))) return Z::MassEvaporative;
      return wBelow(0.017) ? Z::ThermalMassCooling : Z::AirConditioning;
    }
    return test(Q::HumidityRatio, w, C::GreaterOrEqual, L::L3, L3(t)) ? Z::AirConditioning
                                                                        : Z::EvaporativeCooling;
  }
  if (tBelow(44)) {
    return test(Q::HumidityRatio, w, C::GreaterOrEqual, L::L3, L3(t)) ? Z::AirConditioning
                                                                        : Z::EvaporativeCooling;
  }
  // Reached from 44 °C up, however dry the air, and also by a NaN dry bulb, for which every
  // comparison above is false.
  return Z::AirConditioning;
}

}  // namespace

BioclimaticZone ClassifyPoint(double t, double w) {
  NoTrace none;
  return Classify(t, w, none);
}

BioclimaticZone ClassifyPointAtPressure(double t, double w, double pressurePa) {
  NoTrace none;
  return Classify(t, w, none, pressurePa);
}

BioclimaticZone ClassifyPoint(double t, double w, std::vector<ClassifierTest>& tests) {
  tests.clear();
  const auto record = [&](const ClassifierTest& made) { tests.push_back(made); };
  return Classify(t, w, record);
}

// The tests take their bounds from the functions L1 to L5, not from this table. A coefficient has
// to be changed in both places, or the formulas given here would no longer match the bounds in the
// recorded tests.
const std::array<ClassifierLine, 5>& ClassifierLines() {
  static const std::array<ClassifierLine, 5> lines = {{
      {ClassifierLimit::L1, "L1", -0.0004, 0.012},
      {ClassifierLimit::L2, "L2", -0.00225, 0.07775},
      {ClassifierLimit::L3, "L3", -0.000433, 0.02956},
      {ClassifierLimit::L4, "L4", -0.00275, 0.103},
      {ClassifierLimit::L5, "L5", -0.002166, 0.08633},
  }};
  return lines;
}

}  // namespace termalis
