#include "bioclimatic/ZoneClassification.h"

#include "climate/ClimatePoints.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

// The five straight boundary lines of the chart, w = a * t + b.
double L1(double t) { return (-0.0004 * t) + 0.012; }
double L2(double t) { return (-0.00225 * t) + 0.07775; }
double L3(double t) { return (-0.000433 * t) + 0.02956; }
double L4(double t) { return (-0.00275 * t) + 0.103; }
double L5(double t) { return (-0.002166 * t) + 0.08633; }

double RelativeHumidity(double t, double w) {
  return RelHumidityFromHumidityRatio(t, w, StandardPressurePa);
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

const ZoneInfo& ZoneInfoOf(BioclimaticZone zone) { return Zones[static_cast<int>(zone)]; }

// The comparison signs below decide to which zone a point on a boundary
// belongs; each is strict or not on purpose.
BioclimaticZone ClassifyPoint(double t, double w) {
  using Z = BioclimaticZone;
  if (t < 10.5) return Z::ArtificialHeating;
  if (t < 14) return Z::PassiveSolarHeating;
  if (t < 18) return Z::ThermalMassHeating;
  if (t < 20) {
    if (w < 0.004) return Z::ThermalMassHeating;
    return RelativeHumidity(t, w) <= 0.8 ? Z::Comfort : Z::ThermalMassHeating;
  }
  if (t < 29) {
    if (w < 0.004) return w < L1(t) ? Z::Humidification : Z::EvaporativeCooling;
    if (RelativeHumidity(t, w) <= 0.8) {
      if (w < 0.017) return w < L2(t) ? Z::Comfort : Z::VentilationMassEvaporative;
      return w > 0.0205 ? Z::AirConditioning : Z::Ventilation;
    }
    return w >= 0.0205 ? Z::AirConditioning : Z::Ventilation;
  }
  if (t < 32) {
    if (w < 0.004) return Z::EvaporativeCooling;
    if (w < L3(t)) return w >= L4(t) ? Z::MassEvaporative : Z::VentilationMassEvaporative;
    if (w < L4(t)) {
      if (w < 0.017) return Z::VentilationMass;
      return w >= 0.0205 ? Z::AirConditioning : Z::Ventilation;
    }
    return w < 0.017 ? Z::ThermalMassCooling : Z::AirConditioning;
  }
  if (t <= 38) {
    if (w < 0.004) return Z::EvaporativeCooling;
    if (w < L5(t)) {
      if (w < L3(t)) return Z::MassEvaporative;
      return w < 0.017 ? Z::ThermalMassCooling : Z::AirConditioning;
    }
    return w >= L3(t) ? Z::AirConditioning : Z::EvaporativeCooling;
  }
  if (t < 44) return w >= L3(t) ? Z::AirConditioning : Z::EvaporativeCooling;
  return Z::AirConditioning;
}

ZoneCounts CountZones(const ClimatePoints& points) {
  ZoneCounts counts;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    ++counts[ClassifyPoint(points.dryBulb[i], points.humidityRatio[i])];
  }
  return counts;
}

}  // namespace termalis
