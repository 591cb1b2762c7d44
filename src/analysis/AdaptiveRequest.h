#pragma once

// The adaptive comfort's options as the tool's words and the module's
// arguments name them, with the refusals both give.

#include <optional>
#include <string>
#include <string_view>

#include "adaptive/AdaptiveComfort.h"

namespace termalis {

// The model of that key ("ashrae55", "en16798"); nothing for another.
std::optional<AdaptiveModel> AdaptiveModelNamed(std::string_view key);
// "modelo desconhecido \"KEY\": use ashrae55 ou en16798".
std::string UnknownAdaptiveModelMessage(std::string_view key);
// Whether ASHRAE 55's prevailing mean may run over that many days.
bool ValidAdaptiveDays(long long days);
// "número de dias inválido \"TEXT\": use de 7 a 30".
std::string InvalidAdaptiveDaysMessage(std::string_view text);
// The air speed of that text ("0.6", "0.9", "1.2") [m/s]; nothing for another.
std::optional<double> AdaptiveAirSpeedNamed(std::string_view text);
// "velocidade do ar inválida \"TEXT\": use 0.6, 0.9 ou 1.2 (m/s)".
std::string InvalidAdaptiveAirSpeedMessage(std::string_view text);

}  // namespace termalis
