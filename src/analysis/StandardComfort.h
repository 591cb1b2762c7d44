#pragma once
// A person's thermal comfort checked against a published standard: the one
// request, result and comfort zone that the tool, the module and the window
// share, over the models of src/standards. The design's own models
// (comfort/, comfortzone/) are apart and unchanged.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comfortzone/ComfortGrid.h"

namespace termalis::analysis {

enum class ComfortStandard { Iso7730_2005, Ashrae55_2023 };
inline constexpr std::array<ComfortStandard, 2> ComfortStandards{ComfortStandard::Iso7730_2005,
                                                                 ComfortStandard::Ashrae55_2023};
// "iso7730-2005", "ashrae55-2023": the key the tool, the module and the JSON use.
std::string_view ComfortStandardKey(ComfortStandard standard);
// "ISO 7730:2005", "ASHRAE 55-2023": the name a person reads.
std::string_view ComfortStandardTitle(ComfortStandard standard);
std::optional<ComfortStandard> ParseComfortStandard(std::string_view key);

// The unit a metabolic rate is given in; the design's fields take W/m².
enum class MetUnit { Wm2, Met };
// "met"; "wm2", "W/m2" or "W/m²".
std::optional<MetUnit> ParseMetUnit(std::string_view text);
std::string_view MetUnitText(MetUnit unit);  // "met", "W/m²"
double MetabolicRateInMet(double rate, MetUnit unit);
// A rate given in W/m² that reads as met (below 10 W/m², where no one lives):
// the mistake a user of the met-based tools makes.
bool LooksLikeMet(double rateWm2);

// What a survey of the room measured near the person, each absent where it
// was not measured (and then not assessed).
struct LocalConditions {
  // Draught (ISO 7730 6.2): assessed when any of the three is given; the
  // local air temperature defaults to ta, the local mean speed to va and
  // the turbulence intensity to 40 %.
  std::optional<double> draughtAirTemperature;  // °C
  std::optional<double> draughtAirSpeed;        // m/s
  std::optional<double> turbulenceIntensity;    // %
  std::optional<double> verticalDifference;     // K, head to ankles
  std::optional<double> floorTemperature;       // °C
  std::optional<double> warmCeiling;            // K of radiant asymmetry
  std::optional<double> coolWall;               // K
  std::optional<double> coolCeiling;            // K
  std::optional<double> warmWall;               // K
  std::optional<double> ankleAirSpeed;          // m/s at 0.1 m (ASHRAE 55's ankle draft)
  bool any() const;
};

struct StandardComfortInput {
  double ta = 0;   // air temperature, °C
  double tr = 0;   // mean radiant temperature, °C
  double va = 0;   // average air speed, m/s
  double rh = 0;   // relative humidity, %
  double met = 0;  // metabolic rate, met
  double clo = 0;  // basic clothing insulation, clo
  double workMet = 0;
  bool occupantControl = true;     // ASHRAE 55: the occupants control the air speed
  bool nanOutsideLimits = false;   // PMV and PPD NaN outside the standard's ranges
  bool withSet = true;  // false leaves out ASHRAE 55's SET (NaN), which PMV, PPD and ISO 7730's verdict do not need
  LocalConditions local;
};

// One local discomfort index as assessed.
struct LocalIndex {
  std::string_view key;    // "draughtRate", "verticalDifference", "floorTemperature", "warmCeiling",
                           // "coolWall", "coolCeiling", "warmWall", "ankleDraft"
  std::string_view label;  // Portuguese: "Corrente de ar (DR)", ...
  double value = 0;        // what was measured (K, °C or m/s)
  double percentDissatisfied = 0;  // %
  bool outsideRange = false;       // outside the formula's range
  std::string category;            // "A", "B", "C", "fora de C"; the ankle draft has none ("")
  bool acceptable = false;         // within the standard's limit (ISO category B, ASHRAE 55 5.3.4)
};

struct StandardComfortResult {
  ComfortStandard standard = ComfortStandard::Iso7730_2005;
  std::string refusal;  // Portuguese, when the input cannot be computed at all; empty otherwise
  double pmv = 0;
  double ppd = 0;            // %
  double set = 0;            // ASHRAE 55's SET, °C (for both standards)
  std::optional<double> coolingEffect;  // K; ASHRAE 55 only
  bool elevatedAirSpeed = false;        // ASHRAE 55: the cooling-effect method was applied
  double operativeTemperature = 0;      // °C
  std::string category;                 // ISO: "A", "B", "C", "fora de C"; ASHRAE: "80 %" or "fora"
  std::string en16798Category;          // ISO only: "I" ... "IV", "fora de IV"
  bool compliant = false;               // general comfort and every local index given within limits
  std::vector<std::string> limitsBroken;  // Portuguese, one per range the input lies outside
  bool converged = true;
  std::vector<LocalIndex> local;
  bool refused() const { return !refusal.empty(); }
};

StandardComfortResult EvaluateStandardComfort(ComfortStandard standard, const StandardComfortInput& input);

// PMV and PPD alone, as EvaluateStandardComfort gives them (NaN where it
// refuses the input, and outside the standard's ranges when asked), without
// the texts of its verdict: for the many rows of an array or a year.
struct StandardPmv {
  double pmv = 0;
  double ppd = 0;
};
StandardPmv EvaluateStandardPmv(ComfortStandard standard, const StandardComfortInput& input);

// The local indices alone (the module's per-index functions take them one by one).
std::vector<LocalIndex> AssessLocalDiscomfort(ComfortStandard standard, const StandardComfortInput& input,
                                              double pmv);

// The standard's comfort zone on the chart's cells (ComfortGrid's layout):
// air and radiant temperature equal to the cell's, the cell's humidity ratio
// at pressurePa, |PMV| below the limit (0.5: ASHRAE 55's range, ISO's
// category B; 0.2 and 0.7 give categories A and C), ASHRAE 55 with the
// cooling effect where the relative air speed is above 0.1 m/s. met in met,
// clo in clo.
struct StandardZoneInputs {
  double met = 0;
  double clo = 0;
  double va = 0;
  double pmvLimit = 0.5;
};
ComfortGrid ComputeStandardComfortGrid(ComfortStandard standard, const StandardZoneInputs& inputs,
                                       double pressurePa);

// The legend of that zone on the comfort chart, two lines: the standard and
// its limit ("ASHRAE 55-2023, |PMV| < 0.5"), then met, clo and air speed
// with "." as the chart's other figures, and for ASHRAE 55 with a relative
// air speed above 0.1 m/s
// "(com efeito de resfriamento)".
std::vector<std::string> StandardZoneLegend(ComfortStandard standard, const StandardZoneInputs& inputs);

}  // namespace termalis::analysis
