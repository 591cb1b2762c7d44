/*
 * Reads the options of the standards' calculations and words their refusals. One table,
 * LocalMeasures, drives the local measures: the option specs, the index keys and the units are all
 * derived from it. The parsing functions return a message on failure and nothing on success, with
 * the value in a reference argument, so callers must test the result before using the value. The
 * rate functions convert met to W/m² and build the hints shown when a rate is refused.
 */
#include "StandardOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/NumberText.h"
#include "psychro/Psychro.h"
#include "standards/Iso7730.h"

namespace termalis::cli {

using analysis::LocalConditions;
using analysis::MetUnit;

// Rows of the same index must stay adjacent and carry the same unit: LocalIndexKeys compares a row
// only with the last key it kept, and LocalIndexUnit answers from the first match. The three
// draughtRate rows give one key, so ten rows yield eight keys.
const std::array<LocalMeasure, 10> LocalMeasures = {{
    {"--draught-ta", "draught_ta", &LocalConditions::draughtAirTemperature, "draughtRate", "m/s"},
    {"--draught-va", "draught_va", &LocalConditions::draughtAirSpeed, "draughtRate", "m/s"},
    {"--turbulence", "turbulence", &LocalConditions::turbulenceIntensity, "draughtRate", "m/s"},
    {"--vertical-difference", "vertical_difference", &LocalConditions::verticalDifference,
     "verticalDifference", "K"},
    {"--floor-temperature", "floor_temperature", &LocalConditions::floorTemperature, "floorTemperature",
     "°C"},
    {"--warm-ceiling", "warm_ceiling", &LocalConditions::warmCeiling, "warmCeiling", "K"},
    {"--cool-wall", "cool_wall", &LocalConditions::coolWall, "coolWall", "K"},
    {"--cool-ceiling", "cool_ceiling", &LocalConditions::coolCeiling, "coolCeiling", "K"},
    {"--warm-wall", "warm_wall", &LocalConditions::warmWall, "warmWall", "K"},
    {"--ankle-va", "ankle_va", &LocalConditions::ankleAirSpeed, "ankleDraft", "m/s"},
}};

std::vector<std::string_view> LocalIndexKeys() {
  std::vector<std::string_view> keys;
  for (const LocalMeasure& m : LocalMeasures)
    if (keys.empty() || keys.back() != m.index) keys.push_back(m.index);
  return keys;
}

std::string_view LocalIndexUnit(std::string_view key) {
  for (const LocalMeasure& m : LocalMeasures)
    if (m.index == key) return m.unit;
  return "";
}

std::vector<OptionSpec> StandardOptionSpecs() {
  std::vector<OptionSpec> specs = {
      {"--standard", 1}, {"--met-unit", 1}, {NoOccupantControlOption, 0}, {LimitsOption, 0}};
  for (const LocalMeasure& m : LocalMeasures) specs.push_back({std::string(m.option), 1});
  return specs;
}

std::string UnknownStandardMessage(std::string_view text) {
  return "norma desconhecida \"" + std::string(text) + "\": use iso7730-2005 ou ashrae55-2023";
}

std::string UnknownMetUnitMessage(std::string_view text) {
  return "unidade de metabolismo inválida \"" + std::string(text) + "\": use met ou wm2";
}

std::optional<std::string> StandardOf(const ParsedArguments& parsed,
                                      std::optional<analysis::ComfortStandard>& standard) {
  // Cleared first, so a standard left from an earlier call cannot survive an absent or unknown
  // option.
  standard.reset();
  if (!parsed.has("--standard")) return std::nullopt;
  standard = analysis::ParseComfortStandard(parsed.value("--standard"));
  if (!standard) return UnknownStandardMessage(parsed.value("--standard"));
  return std::nullopt;
}

std::optional<std::string> MetUnitOf(const ParsedArguments& parsed, MetUnit& unit) {
  // The default also stays in place when the unit is unknown and a message is returned.
  unit = MetUnit::Wm2;
  if (!parsed.has("--met-unit")) return std::nullopt;
  const auto named = analysis::ParseMetUnit(parsed.value("--met-unit"));
  if (!named) return UnknownMetUnitMessage(parsed.value("--met-unit"));
  unit = *named;
  return std::nullopt;
}

// On a refusal, value keeps what the caller had in it.
std::optional<std::string> NumberOption(const ParsedArguments& parsed, const std::string& option,
                                        double& value) {
  const std::string& text = parsed.value(option);
  if (IsNumberText(text)) {
    value = ReadNumber(text);
    return std::nullopt;
  }
  std::string message = "valor inválido para " + option + ": \"" + text + "\"";
  // A Brazilian keyboard types "25,5": the same number with its point.
  std::string pointed = text;
  // The corrected text is only suggested, never accepted. "25,5" is answered with 25.5, while
  // "1.234,5" becomes "1.234.5", which is no number, and gets the plain message.
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  if (pointed != text && IsNumberText(pointed)) {
    return message + " (use \".\" como separador decimal: " + pointed + ")";
  }
  return message + " (não é um número)";
}

double RateInWm2(double rate, MetUnit unit) {
  return unit == MetUnit::Met ? standards::MetToWm2(rate) : rate;
}

// The text must already have passed as a number, since it is read again here for met. "--met 4" in
// met is shown as 232.60 W/m², above the 200 limit.
std::string RateRangeHint(std::string_view given, std::string_view text, MetUnit unit, std::string_view how) {
  std::string hint(given);
  if (unit == MetUnit::Met) {
    hint += " em met é " + Fixed(RateInWm2(ReadNumber(text), unit), 2) + " W/m²";
  } else {
    hint += " é lido em W/m²";
  }
  hint += ", e a faixa é de " + Fixed(LowestMetabolicRate, 0) + " a " + Fixed(HighestMetabolicRate, 0) +
          " W/m² (" + Fixed(standards::Wm2ToMet(LowestMetabolicRate), 2) + " a " +
          Fixed(standards::Wm2ToMet(HighestMetabolicRate), 2) + " met)";
  if (unit == MetUnit::Wm2)
    hint += "; para dar o metabolismo em met, use " + std::string(how) + " (1 met = 58.15 W/m²)";
  return hint;
}

// No test is made here; the caller decides that the rate looks like met.
std::string RateLooksLikeMetHint(std::string_view given, std::string_view how) {
  return std::string(given) +
         " é lido em W/m² e, abaixo de 10 W/m², não é o de uma pessoa; para dar o metabolismo " +
         "em met, use " + std::string(how) + " (1 met = 58.15 W/m²)";
}

std::string RateRefusalLines(std::string_view hint) {
  return std::string(MetabolicRateRefusal) + "\n  " + std::string(hint);
}

// The two conversions take their arguments in opposite order, value first for a vapour pressure
// and ta first for a wet bulb. Other measures return the value unchanged.
double RelativeHumidityOf(HumidityMeasure measure, double value, double ta) {
  switch (measure) {
    case HumidityMeasure::VapourPressure: return RelHumidityFromVapourPressure(value, ta);
    case HumidityMeasure::WetBulb: return RelHumidityFromWetBulb(ta, value, StandardPressurePa);
    case HumidityMeasure::RelativeHumidity:
    case HumidityMeasure::None: break;
  }
  return value;
}

std::optional<bool> YesOrNo(std::string_view text) {
  std::string word(text);
  // The cast is needed because tolower is undefined for negative char values, which UTF-8 bytes
  // can be.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* yes : {"1", "sim", "yes", "true"})
    if (word == yes) return true;
  // Lowering works byte by byte and can leave Ã as it is, so "NÃO" becomes "nÃo", which is listed
  // for that reason.
  for (const char* no : {"0", "não", "nÃo", "nao", "no", "false"})
    if (word == no) return false;
  return std::nullopt;
}

std::string Fixed(double x, int decimals) {
  if (!std::isfinite(x)) return "---";
  // -0.00 is 0.00.
  std::string text = FormatFixed(x, 0, decimals);
  // The sign goes only when no other digit than 0 is left: -0.001 with two decimals becomes 0.00,
  // while -0.01 keeps its sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace termalis::cli
