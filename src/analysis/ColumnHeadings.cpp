/*
 * Turns the key of a table column into the Portuguese text shown above it. PortugueseHeading tries
 * the fixed tables first, then the keys built from other modules' lists: bioclimatic zones,
 * climate file problems and hour verdicts. The first match wins, and a key nothing matches comes
 * back unchanged, so an untranslated column still has a heading. The tables are constant, so calls
 * share no changing state.
 */
#include "analysis/ColumnHeadings.h"

#include <array>
#include <utility>

#include "analysis/ClimateColumns.h"
#include "adaptive/AdaptiveComfort.h"
#include "bioclimatic/ZoneClassification.h"

namespace termalis {
namespace {

// The size is part of the type: one pair too many does not compile, while one too few leaves an
// empty pair at the end, so change the number together with the list. Some texts occur twice, such
// as those of "rh" and "relativeHumidity", so two such keys in one table would give equal
// headings.
constexpr std::array<std::pair<std::string_view, std::string_view>, 70> Headings = {{
    {"file", "arquivo"},
    {"format", "formato"},
    {"place", "local"},
    {"wmo", "WMO"},
    {"month", "mês"},
    {"day", "dia"},
    {"hour", "hora"},
    {"points", "pontos"},
    {"error", "erro"},
    {"latitude", "latitude"},
    {"longitude", "longitude"},
    {"elevation", "altitude [m]"},
    {"stationPressure", "pressão média da estação [Pa]"},
    {"key", "chave"},
    {"label", "nome"},
    {"percent", "porcentagem"},
    {"count", "pontos na zona"},
    {"a", "A"},
    {"b", "B"},
    {"difference", "diferença"},
    {"period", "período"},
    {"band", "faixa"},
    {"hours", "horas"},
    {"withoutValue", "horas sem valor"},
    {"withoutMean", "horas sem média"},
    {"analysed", "horas analisadas"},
    {"line", "linha"},
    {"ta", "temperatura do ar [°C]"},
    {"tr", "temperatura radiante média [°C]"},
    {"va", "velocidade do ar [m/s]"},
    {"rh", "umidade relativa [%]"},
    {"pv", "pressão de vapor [Pa]"},
    {"twb", "temperatura de bulbo úmido [°C]"},
    {"clo", "roupas [clo]"},
    {"met", "metabolismo [W/m²]"},
    {"pmv", "PMV"},
    {"ppd", "PPD [%]"},
    {"set", "SET [°C]"},
    {"setPpd", "PPD do SET [%]"},
    {"standard", "norma"},
    {"coolingEffect", "efeito de resfriamento [K]"},
    {"category", "categoria"},
    {"en16798Category", "categoria EN 16798-1"},
    {"compliant", "atende à norma (1 sim, 0 não)"},
    {"limitsBroken", "fora das faixas da norma"},
    {"draughtRatePd", "corrente de ar: DR [%]"},
    {"verticalDifferencePd", "diferença vertical de temperatura: PD [%]"},
    {"floorTemperaturePd", "temperatura do piso: PD [%]"},
    {"warmCeilingPd", "teto quente: PD [%]"},
    {"coolWallPd", "parede fria: PD [%]"},
    {"coolCeilingPd", "teto frio: PD [%]"},
    {"warmWallPd", "parede quente: PD [%]"},
    {"ankleDraftPd", "corrente de ar nos tornozelos: PD [%]"},
    {"dryBulb", "bulbo seco [°C]"},
    {"wetBulb", "bulbo úmido [°C]"},
    {"humidityRatio", "razão de umidade [kg/kg]"},
    {"relativeHumidity", "umidade relativa [%]"},
    {"vapourPressure", "pressão de vapor [Pa]"},
    {"dewPoint", "ponto de orvalho [°C]"},
    {"enthalpy", "entalpia [kJ/kg]"},
    {"zone", "zona"},
    {"zoneName", "nome da zona"},
    {"year", "ano"},
    {"zone2024", "zona bioclimática (NBR 15220-3:2024)"},
    {"dryBulbMean", "bulbo seco médio anual [°C]"},
    {"relativeHumidityMean", "umidade relativa média anual [%]"},
    {"hoursAveraged", "horas na média"},
    {"referenceCity", "cidade de referência da zona"},
    {"nbr15575Interval", "intervalo da NBR 15575"},
    {"nbr15575Band", "faixa de temperatura operativa (NBR 15575)"},
}};

// The four groups of the fifteen figures, as the report names them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Groups = {{
    {"comfort", "Conforto"}, {"discomfort", "Desconforto"}, {"cold", "Frio"}, {"heat", "Calor"}}};

// Each problem of the health report, in a few words of any kind of file, in
// the order of ClimateProblem, as HealthColumns() names their columns.
constexpr std::array<std::string_view, ClimateProblemCount> ProblemHeadings = {
    "linhas curtas",         "campos que não são números", "úmido acima do seco",
    "linhas além do ano",    "horas que faltam",           "valores ausentes",
    "umidade pela relativa", "pressão substituída",        "horas fora de ordem",
    "datas inválidas",       "cabeçalho fora do formato",  "campos a mais",
    "temperaturas impossíveis",
};

// PortugueseHeading walks this list to recognise verdict columns; the key of a verdict left out of
// it would be returned untranslated.
constexpr std::array<HourVerdict, HourVerdictCount> Verdicts = {
    HourVerdict::Within, HourVerdict::TooCold, HourVerdict::TooHot, HourVerdict::NoLowerLimit,
    HourVerdict::OutOfRange};

}  // namespace

std::string PortugueseHeading(std::string_view key) {
  for (const auto& [name, heading] : Headings) {
    if (name == key) return std::string(heading);
  }
  for (const auto& [name, heading] : Groups) {
    if (name == key) return std::string(heading);
  }
  // The prefix is five characters, and what follows must equal a zone's key exactly. A shorter key
  // is no problem, since substr(0, 5) then gives what there is. "zone" and "zone2024" have been
  // answered by Headings already; an unknown zone falls through to the checks below.
  if (key.substr(0, 5) == "zone_") {
    for (const BioclimaticZone zone : ZoneDrawingOrder) {
      if (ZoneInfoOf(zone).key == key.substr(5)) return "zona " + std::string(ZoneInfoOf(zone).reportLabel);
    }
  }
  const std::vector<std::string>& health = HealthColumns();
  // Names and headings are paired by position alone, so HealthColumns() must keep the order of
  // ProblemHeadings and have no more entries than it. A problem added to one needs its text at the
  // same place in the other.
  for (std::size_t p = 0; p < health.size(); ++p) {
    if (health[p] == key) return "problemas: " + std::string(ProblemHeadings[p]);
  }
  for (const HourVerdict verdict : Verdicts) {
    const std::string_view verdictKey = VerdictKey(verdict);
    if (key == verdictKey) return std::string(VerdictLabel(verdict)) + " [%]";
    // The bare verdict key heads a percentage, and the same key followed by "Hours", five letters,
    // heads a count of hours. Comparing the sizes first keeps substr(verdictKey.size()) within the
    // key, where a shorter one would make it throw.
    if (key.size() == verdictKey.size() + 5 && key.substr(0, verdictKey.size()) == verdictKey &&
        key.substr(verdictKey.size()) == "Hours") {
      return std::string(VerdictLabel(verdict)) + " [horas]";
    }
  }
  return std::string(key);
}

}  // namespace termalis
