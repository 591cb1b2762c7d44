/*
 * Holds the garment and activity tables and turns the user's choices into the clothing and
 * metabolic numbers. Tick and choice arrays carry no ids: position k in them means row k of the
 * table. Clothing goes from ticks to a sum, to clo text, and back to a number through the same
 * reader that serves field text.
 */
#include "comfort/ComfortTables.h"

#include <cmath>
#include <cstdio>

#include "common/Utf8.h"
#include "common/NumberText.h"

namespace termalis {

// Row order is part of the contract: moving a row without its tick changes both the sum and the
// garment names written to the results file.
const std::array<Garment, 21> ClothingTable = {{
    {1101, "Meia Calça", "Meia Calça", 0.002},
    {1102, "Meia Fina", "Meia Fina", 0.005},
    {1103, "Meia Grossa", "Meia Grossa", 0.006},
    {1104, "Calcinha e Sutiã", "Calcinha e Sutiã", 0.008},
    {1105, "Cueca", "Cueca", 0.008},
    {1106, "Cuecão Longo", "Cuecão", 0.029},
    {1107, "Camiseta de Baixo", "Camisa de Baixo", 0.009},
    {1108, "Camiseta", "Camiseta", 0.014},
    {1109, "Camisa Curta", "Camisa Manga Curta", 0.031},
    {1110, "Camisa Comprida", "Camisa Manga Longa", 0.043},
    {1111, "Camisa Grossa Curta", "Camisa Grossa Manga Curta", 0.039},
    {1112, "Saia Grossa", "Saia Grossa", 0.034},
    {1113, "Vestido Leve", "Vestido Fino", 0.026},
    {1114, "Vestido Grosso", "Vestido Grosso", 0.098},
    {1115, "Blusa Fina", "Blusa Fina", 0.026},
    {1116, "Blusa Grossa", "Blusa Grossa", 0.057},
    {1117, "Jaqueta", "Jaqueta", 0.076},
    {1118, "Calça Fina", "Calça Fina", 0.040},
    {1119, "Calça Média", "Calça Média", 0.050},
    {1120, "Calça Grossa", "Calça Grossa", 0.068},
    {1121, "Sapatos", "Sapatos", 0.006},
}};

// Two rows share the rate 70, so a rate alone does not identify the activity.
const std::array<Activity, 7> ActivityTable = {{
    {1201, "Deitado", 46},
    {1202, "Sentado Relaxado", 58},
    {1203, "De Pé Relaxado", 70},
    {1204, "Atividade de Escritório", 70},
    {1205, "Atividade Leve, de Pé", 93},
    {1206, "Atividade Doméstica, de Pé", 116},
    {1207, "Atividade Média, de Pé", 165},
}};

double ClothingSum(const GarmentTicks& ticks) {
  double sum = 0.0;
  for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
    if (ticks[k]) sum += ClothingTable[k].insulation;
  }
  return sum;
}

std::string ClothingSumText(const GarmentTicks& ticks) {
  // Ticking 1108, 1119 and 1121 gives 0.014 + 0.050 + 0.006 = 0.070, and 0.070 / 0.155 becomes
  // "0.452".
  return FormatFixed(ClothingSum(ticks) / InsulationPerClo, 5, 3);
}

double ClothingValueFromFieldText(std::string_view text, std::size_t maxCharacters) {
  return ReadNumber(FirstCharacters(text, maxCharacters));
}

double ClothingValueFromChecklist(const GarmentTicks& ticks) {
  // Even with every garment ticked the text is "4.355", so the 8-character cut loses nothing.
  return ClothingValueFromFieldText(ClothingSumText(ticks), 8);
}

double ActivityRate(const ActivityChoice& choice) {
  for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
    if (choice[k]) return ActivityTable[k].metabolicRate;
  }
  return 0.0;
}

std::string ActivityRateText(double rate) {
  if (!std::isfinite(rate)) return "---";
  // "%.0f" of the truncated value is "%d" of it, without the int range limit.
  char buffer[400];
  // Adding 0.0 turns the negative zero that -0.4 truncates to into plain zero, avoiding "-0".
  std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(rate) + 0.0);
  return buffer;
}

}  // namespace termalis
