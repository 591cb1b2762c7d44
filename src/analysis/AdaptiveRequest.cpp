/*
 * Matches a typed model or air speed to its value, checks a day count and words the refusals,
 * whose listed choices are literal text to keep in step with those checks.
 */
#include "analysis/AdaptiveRequest.h"

namespace termalis {

// The match is exact, case included: "ASHRAE55" gives nothing.
std::optional<AdaptiveModel> AdaptiveModelNamed(std::string_view key) {
  for (const AdaptiveModel model : {AdaptiveModel::Ashrae55, AdaptiveModel::En16798}) {
    if (key == AdaptiveModelInfoOf(model).key) return model;
  }
  return std::nullopt;
}

std::string UnknownAdaptiveModelMessage(std::string_view key) {
  return "modelo desconhecido \"" + std::string(key) + "\": use ashrae55 ou en16798";
}

bool ValidAdaptiveDays(long long days) { return days >= AshraeMinDays && days <= AshraeMaxDays; }

std::string InvalidAdaptiveDaysMessage(std::string_view text) {
  return "número de dias inválido \"" + std::string(text) + "\": use de 7 a 30";
}

// Compared as text, not as a number, so "0.60", "0,6" and ".9" give nothing.
std::optional<double> AdaptiveAirSpeedNamed(std::string_view text) {
  if (text == "0.6") return 0.6;
  if (text == "0.9") return 0.9;
  if (text == "1.2") return 1.2;
  return std::nullopt;
}

std::string InvalidAdaptiveAirSpeedMessage(std::string_view text) {
  return "velocidade do ar inválida \"" + std::string(text) + "\": use 0.6, 0.9 ou 1.2 (m/s)";
}

}  // namespace termalis
