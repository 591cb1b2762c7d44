#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace termalis {

// 1 clo in m²·K/W.
inline constexpr double InsulationPerClo = 0.155;

struct Garment {
  int controlId;
  const char* label;      // as the comfort dialog shows it
  const char* fileLabel;  // as the results file writes it
  double insulation;      // m²·K/W
};

struct Activity {
  int controlId;
  const char* label;
  double metabolicRate;  // W/m²
};

// The 21 garments of the checklist, in control order 1101..1121.
extern const std::array<Garment, 21> ClothingTable;
// The 7 activities, in control order 1201..1207.
extern const std::array<Activity, 7> ActivityTable;

using GarmentTicks = std::array<bool, 21>;   // in table order 1101..1121
using ActivityChoice = std::array<bool, 7>;  // in table order 1201..1207

// Sum of the insulation of the ticked garments [m²·K/W], in table order.
double ClothingSum(const GarmentTicks& ticks);

// The clothing field's text for the checklist: "%5.3f" of the sum in clo ("0.619").
std::string ClothingSumText(const GarmentTicks& ticks);

// The clothing value [clo] of a field text: its first maxCharacters characters
// read as a number (a text that is not a number gives 0).
double ClothingValueFromFieldText(std::string_view text, std::size_t maxCharacters);

// The clothing value [clo] after a change of the checklist: the value shown in
// the field (rounded to its 3 decimals) read back from its first 8 characters,
// so that the insulation used is the one the user sees.
double ClothingValueFromChecklist(const GarmentTicks& ticks);

// Metabolic rate [W/m²] of the first chosen activity in table order; 0 when none.
double ActivityRate(const ActivityChoice& choice);

// The metabolic-rate field's text: "%d" of the rate truncated toward zero
// ("46"); "---" for a rate that is not finite.
std::string ActivityRateText(double rate);

}  // namespace termalis
