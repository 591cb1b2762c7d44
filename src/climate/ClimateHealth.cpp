#include "climate/ClimateHealth.h"

#include "climate/Calendar.h"

#include <cstdio>

namespace termalis {

bool ClimateHealth::clean() const {
  for (const long long n : count) {
    if (n != 0) return false;
  }
  return !stoppedEarly;
}

void ClimateHealth::note(ClimateProblem problem, long long line) { noteRange(problem, line, line); }

void ClimateHealth::noteRange(ClimateProblem problem, long long first, long long last) {
  if (last < first) return;
  const auto k = static_cast<std::size_t>(problem);
  count[k] += last - first + 1;
  const bool continues = lastLine_[k] + 1 == first;
  lastLine_[k] = last;
  if (continues) {
    // It extends the kind's last range, or one already left out.
    if (lastRange_[k] >= 0) ranges[static_cast<std::size_t>(lastRange_[k])].last = last;
    return;
  }
  if (ranges.size() >= static_cast<std::size_t>(MaxProblemRanges)) {
    ++rangesLeftOut;
    lastRange_[k] = -1;
    return;
  }
  ranges.push_back({problem, first, last});
  lastRange_[k] = static_cast<int>(ranges.size() - 1);
}

namespace {

using P = ClimateProblem;

struct KindTexts {
  ClimateProblemText fixed;
  ClimateProblemText epw;
};

// In the order of ClimateProblem. The fixed-column texts of the EPW-only
// problems are never shown.
const std::array<KindTexts, ClimateProblemCount> Texts = {{
    {{"linhas com menos de 11 caracteres", "menos de 11 caracteres", "menos de 11 caracteres"},
     {"linhas com menos de 35 campos (horas sem ponto)", "menos de 35 campos (hora sem ponto)",
      "menos de 35 campos (horas sem ponto)"}},
    {{"linhas com campo que não é número (lido como 0)", "campo que não é número (lido como 0)",
      "campo que não é número (lido como 0)"},
     {"linhas com campo que não é número (horas sem ponto)", "campo que não é número (hora sem ponto)",
      "campo que não é número (horas sem ponto)"}},
    {{"linhas com bulbo úmido acima do bulbo seco", "bulbo úmido acima do bulbo seco",
      "bulbo úmido acima do bulbo seco"},
     {"linhas com ponto de orvalho acima do bulbo seco (tomadas como ar saturado)",
      "ponto de orvalho acima do bulbo seco (tomada como ar saturado)",
      "ponto de orvalho acima do bulbo seco (tomadas como ar saturado)"}},
    {{"linhas além da linha 8760 (não lidas pelos modos)", "além da linha 8760 (não lida pelos modos)",
      "além da linha 8760 (não lidas pelos modos)"},
     {"linhas além das 8760 horas do ano (ignoradas)", "além das 8760 horas do ano (ignorada)",
      "além das 8760 horas do ano (ignoradas)"}},
    {{"linhas que faltam para 8760 (horas deixadas de fora)", "falta no arquivo (hora deixada de fora)",
      "faltam no arquivo (horas deixadas de fora)"},
     {"horas do ano sem linha no arquivo (sem ponto)", "sem linha no arquivo (sem ponto)",
      "sem linha no arquivo (sem ponto)"}},
    {{"", "", ""},
     {"linhas com valor ausente (99.9, 999) ou fora da faixa (horas sem ponto)",
      "valor ausente (99.9, 999) ou fora da faixa (hora sem ponto)",
      "valor ausente (99.9, 999) ou fora da faixa (horas sem ponto)"}},
    {{"", "", ""},
     {"linhas sem ponto de orvalho (usada a umidade relativa)",
      "sem ponto de orvalho (usada a umidade relativa)",
      "sem ponto de orvalho (usada a umidade relativa)"}},
    {{"", "", ""},
     {"linhas sem pressão válida (usada a pressão padrão da altitude)",
      "sem pressão válida (usada a pressão padrão da altitude)",
      "sem pressão válida (usada a pressão padrão da altitude)"}},
    {{"", "", ""},
     {"linhas com hora repetida ou fora de ordem (ignoradas)", "hora repetida ou fora de ordem (ignorada)",
      "horas repetidas ou fora de ordem (ignoradas)"}},
    {{"", "", ""},
     {"linhas com mês, dia ou hora inválidos (ignoradas)", "mês, dia ou hora inválidos (ignorada)",
      "mês, dia ou hora inválidos (ignoradas)"}},
    {{"", "", ""},
     {"linhas do cabeçalho fora do formato EPW", "cabeçalho fora do formato EPW",
      "cabeçalho fora do formato EPW"}},
    {{"", "", ""},
     {"linhas com mais de 35 campos, talvez por vírgula decimal (horas sem ponto)",
      "mais de 35 campos, talvez por vírgula decimal (hora sem ponto)",
      "mais de 35 campos, talvez por vírgula decimal (horas sem ponto)"}},
    {{"linhas com temperatura fora da faixa de -70 a 70 °C", "temperatura fora da faixa de -70 a 70 °C",
      "temperatura fora da faixa de -70 a 70 °C"},
     {"linhas com temperatura fora da faixa de -70 a 70 °C (horas sem ponto)",
      "temperatura fora da faixa de -70 a 70 °C (hora sem ponto)",
      "temperatura fora da faixa de -70 a 70 °C (horas sem ponto)"}},
}};

}  // namespace

const ClimateProblemText& TextOf(ClimateProblem problem, ClimateFileKind kind) {
  const KindTexts& texts = Texts[static_cast<std::size_t>(problem)];
  return kind == ClimateFileKind::Epw ? texts.epw : texts.fixed;
}

std::string HourOfYearText(long long hour) {
  if (hour < 1 || hour > HoursPerClimateYear) return "?";
  const int day = static_cast<int>((hour - 1) / 24) + 1;
  int month = 1;
  while (month < 12 && DaysBeforeMonth[month + 1] < day) ++month;
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d %02d", month, day - DaysBeforeMonth[month],
                static_cast<int>((hour - 1) % 24) + 1);
  return text;
}

std::string RangeText(const ClimateProblemRange& range, ClimateFileKind kind) {
  const bool hours = kind == ClimateFileKind::Epw && range.problem == P::MissingHour;
  const auto number = [&](long long n) { return hours ? HourOfYearText(n) : std::to_string(n); };
  const std::string noun = hours ? "hora" : "linha";
  if (range.first == range.last) return noun + " " + number(range.first);
  return noun + "s " + number(range.first) + " a " + number(range.last);
}

std::vector<std::string> SummariseClimateHealth(const ClimateHealth& health, ClimateFileKind kind) {
  std::vector<std::string> lines;
  for (int k = 0; k < ClimateProblemCount; ++k) {
    if (health.count[static_cast<std::size_t>(k)] == 0) continue;
    const auto problem = static_cast<ClimateProblem>(k);
    std::string line = TextOf(problem, kind).summary + ": " +
                       std::to_string(health.count[static_cast<std::size_t>(k)]);
    for (const ClimateProblemRange& range : health.ranges) {
      if (range.problem != problem) continue;
      line += " (primeira ocorrência: " + RangeText(range, kind) + ")";
      break;
    }
    lines.push_back(line);
  }
  if (health.stoppedEarly) lines.push_back("leitura interrompida: " + health.stopReason);
  return lines;
}

}  // namespace termalis
