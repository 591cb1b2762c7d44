/*
 * Turns zone counts into percentages of the plotted points and supplies the names, ids and texts
 * that go with them. Indices 0 to 3 are comfort, discomfort, cold and heat, and the zones follow
 * from 4 in the order of ZoneOrder. The entries, the index lookup and the percentages share this
 * layout, so they must change together.
 */
#include "bioclimatic/PercentageReport.h"

#include "common/NumberText.h"

namespace termalis {
namespace {

using Z = BioclimaticZone;

// Zones in the order of the statics 4004 to 4014 (comfort is 4000).
constexpr std::array<Z, ZoneCount - 1> ZoneOrder = {
    Z::Ventilation,     Z::EvaporativeCooling,         Z::ThermalMassCooling,
    Z::AirConditioning, Z::Humidification,             Z::ArtificialHeating,
    Z::PassiveSolarHeating, Z::ThermalMassHeating,     Z::VentilationMass,
    Z::VentilationMassEvaporative, Z::MassEvaporative,
};

// With HeatZones this covers each zone except comfort exactly once; a zone missing from both would
// be left out of discomfort.
constexpr std::array<Z, 3> ColdZones = {Z::ArtificialHeating, Z::PassiveSolarHeating,
                                        Z::ThermalMassHeating};
constexpr std::array<Z, 8> HeatZones = {
    Z::VentilationMassEvaporative, Z::Ventilation,     Z::VentilationMass, Z::ThermalMassCooling,
    Z::MassEvaporative,            Z::EvaporativeCooling, Z::AirConditioning, Z::Humidification,
};

std::array<PercentageEntry, PercentageCount> BuildEntries() {
  std::array<PercentageEntry, PercentageCount> entries{};
  entries[0] = {"comfort", "Conforto", 4000};
  entries[1] = {"discomfort", "Desconforto", 4001};
  entries[2] = {"cold", "Frio", 4002};
  entries[3] = {"heat", "Calor", 4003};
  for (std::size_t k = 0; k < ZoneOrder.size(); ++k) {
    const ZoneNames& names = NamesOf(ZoneOrder[k]);
    entries[4 + k] = {names.enumerator, names.reportLabel, 4004 + static_cast<int>(k)};
  }
  return entries;
}

// Counts times 100 in integer arithmetic, then divided in floating point.
double Percentage(int count, int pointCount) {
  return static_cast<double>(count * 100) / pointCount;
}

}  // namespace

const std::array<PercentageEntry, PercentageCount>& PercentageEntries() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const auto entries = BuildEntries();
  return entries;
}

int PercentageIndexOf(BioclimaticZone zone) {
  if (zone == Z::Comfort) return 0;
  for (std::size_t k = 0; k < ZoneOrder.size(); ++k) {
    if (ZoneOrder[k] == zone) return 4 + static_cast<int>(k);
  }
  // A zone not in the list also gets 0, the index of comfort.
  return 0;
}

ZonePercentages ComputeZonePercentages(const ZoneCounts& counts, int pointCount) {
  ZonePercentages percentages{};
  // A loaded climate without points (a cancelled parameter dialog) shows 0.0 everywhere.
  if (pointCount < 1) return percentages;
  int cold = 0;
  for (Z zone : ColdZones) cold += counts[zone];
  int heat = 0;
  for (Z zone : HeatZones) heat += counts[zone];
  percentages[0] = Percentage(counts[Z::Comfort], pointCount);
  percentages[2] = Percentage(cold, pointCount);
  percentages[3] = Percentage(heat, pointCount);
  // Needs the two sums above it, so it is set after them.
  percentages[1] = percentages[2] + percentages[3];
  for (std::size_t k = 0; k < ZoneOrder.size(); ++k) percentages[4 + k] = Percentage(counts[ZoneOrder[k]], pointCount);
  return percentages;
}

PercentTexts FormatPercentTexts(const ZonePercentages& percentages) {
  PercentTexts texts;
  // Each value is rounded on its own, so the shown parts may not add up: cold 10.04 and heat 20.04
  // round to 10.0 and 20.0, their sum 30.08 to 30.1.
  for (int k = 0; k < PercentageCount; ++k) texts[k] = FormatTenths(percentages[k]);
  return texts;
}

}  // namespace termalis
