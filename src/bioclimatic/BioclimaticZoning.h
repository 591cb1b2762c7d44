#pragma once

// The Brazilian bioclimatic zone of a climate (ABNT NBR 15220-3:2024) and
// the thermal-performance interval of ABNT NBR 15575-1:2021, worked out from
// the annual means of one year's hours.
//
// Where the criteria come from. The printed norms were not consulted; the
// zone's criteria are those that public material citing the norm's Table A.2
// gives, and they reproduce the listed zone of all 29 reference cities (the
// state capitals, Canela and Petrolina) from the norm's own annual means:
//   - the annual mean dry bulb TBSm sets the number: below 18.8 °C zone 1,
//     18.8 to 20.9 zone 2, 20.9 to 22.9 zone 3, 22.9 to 25.0 zone 4, 25.0 to
//     27.0 zone 5, from 27.0 zone 6 (each lower limit inside its zone);
//   - zones 3 to 6 split into A (humid) and B (dry) by the annual mean
//     relative humidity: A above 73.2, 70.3, 68.7 and 66.8 % respectively;
//   - zone 2 splits into R (rigorous winter) south of 24.2° S and west of
//     50.3° W, M (moderate) elsewhere, as the material quotes it;
//   - zone 1: R between 27.2° S and 30° S below 17.0 °C, or south of 30° S
//     below 18.5 °C; M otherwise. This rule is that of a public calculator of
//     the NBR 15575 indicators (github.com/ssoaresgabi/calculo_indicadores_NBR15575),
//     not confirmed in the norm; it gives Canela 1R and Curitiba 1M, as listed.
// The norm itself derives the zones from heating and cooling loads and
// hours in comfort, by a decision tree over all 5 570 municipalities; these
// cut-offs are its published summary, so a file near a limit may belong to
// the neighbouring zone. NBR 15575-1:2021 sets the interval from the same
// TBSm: 1 below 25 °C, 2 from 25 to 27 °C, 3 from 27 °C, with the operative
// temperature band its share of hours in comfort counts (PHFT): 18 to 26 °C,
// below 28 °C and below 30 °C, as the norm's public descriptions give them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bioclimatic/ZonePercentages.h"
#include "climate/ClimateYear.h"

namespace termalis {

// A year's annual means over its hours with a value.
struct AnnualMeans {
  int hours = 0;
  double dryBulb = 0;           // °C
  double relativeHumidity = 0;  // %, each hour's at its station pressure (standard where the file has none)
};
AnnualMeans AnnualMeansOf(const ClimateYear& year);

// One criterion that decided the zone: the value, the limit it was compared
// with and how far it lies from it (value - limit).
struct ZoneCriterion {
  std::string name;  // Portuguese: "temperatura média anual de bulbo seco"
  double value = 0;
  double limit = 0;
  std::string unit;  // "°C", "%", "°"
  double distance() const { return value - limit; }
};

// A reference city of the norm's list, with the norm's annual means.
struct ZoningCity {
  std::string_view name;  // "Sao Paulo/SP"
  std::string_view zone;  // "2M"
  double latitude, longitude, dryBulb, relativeHumidity;
};
const std::vector<ZoningCity>& ZoningReferenceCities();

struct BioclimaticZone2024 {
  std::string zone;    // "2M"; empty when the year has no hour
  int number = 0;      // 1 to 6
  std::string letter;  // "R", "M", "A" or "B"
  std::string_view letterMeaning;  // "inverno moderado", "úmida", ...
  // The winter of zones 1 and 2 needs the place; without it the zone is the
  // moderate one and this is false.
  bool placeKnown = true;
  std::vector<ZoneCriterion> criteria;  // the nearest limits of each deciding value
  int interval15575 = 0;                // 1, 2 or 3
  std::string_view band15575;           // the operative-temperature band of its interval
  std::optional<ZoningCity> nearestReference;  // the reference city of this zone nearest the place
};

// The zone of annual means, at a place (NaN latitude or longitude: unknown).
BioclimaticZone2024 ClassifyBioclimaticZone(const AnnualMeans& means, double latitude, double longitude);
// The zone of a year read.
BioclimaticZone2024 BioclimaticZoneOf(const ClimateYear& year);
BioclimaticZone2024 BioclimaticZoneOf(const ClimateYear& year, const AnnualMeans& means);

// The interval of NBR 15575-1:2021 for an annual mean dry bulb [°C], 1 to 3.
int Nbr15575Interval(double annualMeanDryBulb);

// "temperatura média anual de bulbo seco 20.32 °C, limite 20.9 °C: -0.58 °C":
// a criterion, its limit and its distance to it.
std::string ZoneCriterionText(const ZoneCriterion& criterion);

// The zone in lines of text, as the tool prints it and the window shows it:
// the zone, the means, each criterion with its distance, the reference city,
// the NBR 15575 interval, the year's strategy shares (the report's texts),
// and what guidance is not given.
std::vector<std::string> ZoningTextLines(const BioclimaticZone2024& zone, const AnnualMeans& means,
                                         const PercentTexts& shares);

// The sentence every face says with a zone: what it is and what it is not.
inline constexpr const char* ZoningCaveat =
    "Zona do clima deste arquivo pelos critérios publicados da ABNT NBR 15220-3:2024 (médias "
    "anuais), não a zona oficial do município, que a norma lista na ABNT TR 15220-3-1.";

}  // namespace termalis
