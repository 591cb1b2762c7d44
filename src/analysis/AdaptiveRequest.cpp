#include "analysis/AdaptiveRequest.h"

namespace termalis {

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

}  // namespace termalis
