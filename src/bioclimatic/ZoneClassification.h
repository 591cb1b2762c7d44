#pragma once

#include <array>
#include <string_view>

namespace termalis {

struct ClimatePoints;

// The twelve bioclimatic zones, in the order of their report texts.
enum class BioclimaticZone {
  Comfort,
  Ventilation,
  EvaporativeCooling,
  ThermalMassCooling,
  AirConditioning,
  Humidification,
  ArtificialHeating,
  PassiveSolarHeating,
  ThermalMassHeating,
  VentilationMass,
  VentilationMassEvaporative,
  MassEvaporative,
};

inline constexpr int ZoneCount = 12;

// One counter per zone, indexed by the zone's enumerator value.
struct ZoneCounts {
  std::array<int, ZoneCount> count{};
  int& operator[](BioclimaticZone zone) { return count[static_cast<int>(zone)]; }
  int operator[](BioclimaticZone zone) const { return count[static_cast<int>(zone)]; }
};

struct ZoneNames {
  std::string_view enumerator;  // as in code, "VentilationMass"
  std::string_view chartLabel;  // legend of the chart, "Zona de Ventilação/Massa"
  std::string_view reportLabel; // the report's label, "Ventilação/Massa"
};

// Names of a zone for the chart legend, the report and machine-readable output.
const ZoneNames& NamesOf(BioclimaticZone zone);

// The zone of the air state (dry-bulb t [°C], humidity ratio w [kg/kg]).
BioclimaticZone ClassifyPoint(double t, double w);

// Counts the points of the set per zone, in stored order.
ZoneCounts CountZones(const ClimatePoints& points);

}  // namespace termalis
