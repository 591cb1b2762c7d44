#pragma once

// The words with which comfort, its batch and zone compute by a published
// standard (analysis/StandardComfort.h): the standard, the unit of the
// metabolic rate, the local measures, and the refusals of a rate that name
// its unit.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliArguments.h"
#include "analysis/StandardComfort.h"
#include "comfort/ComfortCalculation.h"

namespace termalis::cli {

// One measure of local discomfort: its option, its column in a batch's
// file, the field it fills, the index it is assessed by and the unit of that
// index's value (a draught's is the local air speed).
struct LocalMeasure {
  std::string_view option;  // "--turbulence"
  std::string_view column;  // "turbulence"
  std::optional<double> analysis::LocalConditions::*field;
  std::string_view index;  // "draughtRate"
  std::string_view unit;   // "m/s"
};
// In the order the indices are assessed (AssessLocalDiscomfort).
extern const std::array<LocalMeasure, 10> LocalMeasures;
// The keys of the indices, once each, in that order.
std::vector<std::string_view> LocalIndexKeys();
// The unit the value of an index is in ("m/s" for a draught, "K", "°C").
std::string_view LocalIndexUnit(std::string_view key);

// Flags of the standards' path: the occupants cannot control the air speed,
// and NaN for PMV and PPD outside the standard's ranges.
inline constexpr const char* NoOccupantControlOption = "--no-occupant-control";
inline constexpr const char* LimitsOption = "--limits";

// --standard, --met-unit, the local measures and the two flags.
std::vector<OptionSpec> StandardOptionSpecs();

// The standard --standard names (nothing without it); the usage message of
// a key it does not know.
std::optional<std::string> StandardOf(const ParsedArguments& parsed,
                                      std::optional<analysis::ComfortStandard>& standard);
// The unit --met-unit names, W/m² without it; the usage message of a unit it
// does not know.
std::optional<std::string> MetUnitOf(const ParsedArguments& parsed, analysis::MetUnit& unit);
// "unidade de metabolismo inválida \"X\": use met ou wm2".
std::string UnknownMetUnitMessage(std::string_view text);
std::string UnknownStandardMessage(std::string_view text);

// The value of a number option as the tool reads typed numbers ("." as the
// decimal point, whatever the locale); the usage message of a text that is
// none, which for a decimal comma says to write "." instead.
std::optional<std::string> NumberOption(const ParsedArguments& parsed, const std::string& option,
                                        double& value);

// The rate in W/m² of a rate given in `unit`.
double RateInWm2(double rate, analysis::MetUnit unit);

// Why a rate outside the design's 40 to 200 W/m² is refused, naming it as
// given ("--met 1.2", "met 1.2" for a file's column; `text` is its number),
// its unit and, for W/m², how to give it in met: `how` is "--met-unit met",
// or "a coluna met_unit ou --met-unit met" for a file.
std::string RateRangeHint(std::string_view given, std::string_view text, analysis::MetUnit unit,
                          std::string_view how);
// Why the standards refuse a rate in W/m² that reads as met (LooksLikeMet).
std::string RateLooksLikeMetHint(std::string_view given, std::string_view how);
// The tool's refusal of a rate: the design's "Metabolismo fora da faixa" on
// its line, as the module and the window give it, and the hint on the next.
std::string RateRefusalLines(std::string_view hint);

// The relative humidity in % the standards take, of a measure as the
// comfort dialog converts it: a vapour pressure by the design's saturation
// at ta, a wet bulb at the standard pressure 101325 Pa.
double RelativeHumidityOf(HumidityMeasure measure, double value, double ta);

// "1", "sim", "yes", "true" and "0", "não", "nao", "no", "false", in any case; nothing otherwise.
std::optional<bool> YesOrNo(std::string_view text);

// The number of a table or text with the tool's decimal point: x with
// `decimals`, or "---" when it is not finite.
std::string Fixed(double x, int decimals);

}  // namespace termalis::cli
