#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "draw/DrawingSurface.h"

namespace termalis {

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

// Everything said of a zone, in one place: its names for machine-readable
// output, the chart legend and the report, and how the chart draws it.
struct ZoneInfo {
  std::string_view key;          // as in code, "VentilationMass"
  std::string_view chartLabel;   // legend of the chart, "Zona de Ventilação/Massa"
  std::string_view reportLabel;  // the report's label, "Ventilação/Massa"
  Rgb colour;                    // its outline and its legend mark
  int legendY = 0;               // the legend's row on the chart, 50 to 160
};
const ZoneInfo& ZoneInfoOf(BioclimaticZone zone);

// The order in which the chart draws the outlines: where they share a side,
// the later one's colour shows.
inline constexpr std::array<BioclimaticZone, ZoneCount> ZoneDrawingOrder = {
    BioclimaticZone::ArtificialHeating,   BioclimaticZone::PassiveSolarHeating,
    BioclimaticZone::ThermalMassHeating,  BioclimaticZone::Comfort,
    BioclimaticZone::Humidification,      BioclimaticZone::Ventilation,
    BioclimaticZone::VentilationMass,     BioclimaticZone::VentilationMassEvaporative,
    BioclimaticZone::ThermalMassCooling,  BioclimaticZone::MassEvaporative,
    BioclimaticZone::EvaporativeCooling,  BioclimaticZone::AirConditioning,
};

// The zone of the air state (dry-bulb t [°C], humidity ratio w [kg/kg]).
BioclimaticZone ClassifyPoint(double t, double w);
// The same tree with its relative humidity taken at another pressure [Pa]:
// what the zones would say of the air at a station's own pressure.
BioclimaticZone ClassifyPointAtPressure(double t, double w, double pressurePa);

// One test the classifier makes: quantity compared with limit.
enum class ClassifierQuantity { DryBulb, HumidityRatio, RelativeHumidity };  // °C, kg/kg, fraction
enum class ClassifierComparison { Less, LessOrEqual, Greater, GreaterOrEqual };
// A fixed number, or one of the five straight lines w = a t + b at the point's t.
enum class ClassifierLimit { Constant, L1, L2, L3, L4, L5 };
struct ClassifierTest {
  ClassifierQuantity quantity;
  double value;  // the point's quantity (relative humidity at standard pressure)
  ClassifierComparison comparison;
  ClassifierLimit limit;
  double bound;  // the limit's number
  bool outcome;
};

// The same classification, also giving every test made, in order: the
// decision path that led to the zone (the same code as above).
BioclimaticZone ClassifyPoint(double t, double w, std::vector<ClassifierTest>& tests);

// The straight lines of the tests, w [kg/kg] = slope * t [°C] + intercept.
struct ClassifierLine {
  ClassifierLimit limit;
  std::string_view name;
  double slope, intercept;
};
const std::array<ClassifierLine, 5>& ClassifierLines();

}  // namespace termalis
