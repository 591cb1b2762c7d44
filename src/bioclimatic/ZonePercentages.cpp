/*
 * Turns the twelve zone counts into the fifteen report figures. CountsBehindPercentages adds up
 * the points of each figure, ComputeZonePercentages relates them to the number of points, and
 * FormatPercentTexts makes the texts. Their arrays share one layout, with the general figures at 0
 * to 3 and the zones at 4 to 14 in ZoneOrder, so that order also fixes the entries' ids and the
 * indices in the groups.
 */
#include "bioclimatic/ZonePercentages.h"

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

// ColdZones and HeatZones together hold each zone but Comfort exactly once; a zone missing from
// both, or present twice, would make cold plus heat differ from the points outside comfort.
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
    const ZoneInfo& names = ZoneInfoOf(ZoneOrder[k]);
    // Ventilation (k = 0) gets position 4 and id 4004, MassEvaporative (k = 10) position 14 and id
    // 4014.
    entries[4 + k] = {names.key, names.reportLabel, 4004 + static_cast<int>(k)};
  }
  return entries;
}

// Counts times 100 in integer arithmetic, then divided in floating point.
double Percentage(int count, int pointCount) {
  // Multiplying first keeps the numerator exact: 2190 of 8760 is 219000 / 8760 = 25. The product
  // must fit an int, which with 32 bits allows counts up to 21474836.
  return static_cast<double>(count * 100) / pointCount;
}

}  // namespace

const std::array<PercentageEntry, PercentageCount>& PercentageEntries() {
  static const auto entries = BuildEntries();
  return entries;
}

const std::array<PercentageGroup, 4>& PercentageGroups() {
  static const std::array<PercentageGroup, 4> groups = [] {
    const auto column = [](std::initializer_list<Z> zones) {
      std::vector<int> figures;
      // Looking the indices up keeps the columns right if ZoneOrder changes; at present the winter
      // column becomes 9, 10, 11, 8.
      for (Z zone : zones) figures.push_back(PercentageIndexOf(zone));
      return figures;
    };
    return std::array<PercentageGroup, 4>{{
        {"GERAL", {0, 1}},
        {"DESCONFORTO", {2, 3}},
        {"Inverno", column({Z::ArtificialHeating, Z::PassiveSolarHeating, Z::ThermalMassHeating,
                            Z::Humidification})},
        {"Verão", column({Z::Ventilation, Z::EvaporativeCooling, Z::AirConditioning, Z::VentilationMass,
                          Z::VentilationMassEvaporative, Z::MassEvaporative, Z::ThermalMassCooling})},
    }};
  }();
  return groups;
}

int PercentageIndexOf(BioclimaticZone zone) {
  if (zone == Z::Comfort) return 0;
  for (std::size_t k = 0; k < ZoneOrder.size(); ++k) {
    if (ZoneOrder[k] == zone) return 4 + static_cast<int>(k);
  }
  // Reached only by a value outside the enumeration, which thus shares Comfort's index.
  return 0;
}

PercentageCounts CountsBehindPercentages(const ZoneCounts& counts) {
  PercentageCounts behind{};
  for (Z zone : ColdZones) behind[2] += counts[zone];
  for (Z zone : HeatZones) behind[3] += counts[zone];
  behind[0] = counts[Z::Comfort];
  // Both loops above must have run: 30 cold and 50 heat points give 80 here.
  behind[1] = behind[2] + behind[3];
  for (std::size_t k = 0; k < ZoneOrder.size(); ++k) behind[4 + k] = counts[ZoneOrder[k]];
  return behind;
}

ZonePercentages ComputeZonePercentages(const ZoneCounts& counts, int pointCount) {
  ZonePercentages percentages{};
  // A loaded climate without points (a cancelled parameter dialog) shows 0.0 everywhere.
  if (pointCount < 1) return percentages;
  const PercentageCounts behind = CountsBehindPercentages(counts);
  for (int k = 0; k < PercentageCount; ++k) percentages[k] = Percentage(behind[k], pointCount);
  // Discomfort is the sum of the cold and heat percentages, not its own division.
  percentages[1] = percentages[2] + percentages[3];
  return percentages;
}

PercentTexts FormatPercentTexts(const ZonePercentages& percentages) {
  PercentTexts texts;
  for (int k = 0; k < PercentageCount; ++k) texts[k] = FormatTenths(percentages[k]);
  return texts;
}

}  // namespace termalis
