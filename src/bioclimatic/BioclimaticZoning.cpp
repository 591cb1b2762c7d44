/*
 * Averages the usable hours of a year into an annual mean dry bulb and relative humidity, then
 * turns those means and the place into a zone such as 2M, an NBR 15575 interval and the Portuguese
 * lines that report them. The dry bulb picks the zone number first; the number then decides
 * whether the letter comes from the place (zones 1 and 2) or from the humidity (zones 3 to 6). The
 * limits used stay in the result as criteria, so the text is built later without classifying
 * again. The classifier reads no hours itself, so the means must be worked out before it runs.
 */
#include "bioclimatic/BioclimaticZoning.h"

#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "common/Utf8.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

// The lower limits of zones 2 to 6 [°C], and the humidity above which zones
// 3 to 6 are humid [%].
constexpr std::array<double, 5> DryBulbLimits = {18.8, 20.9, 22.9, 25.0, 27.0};
// One limit for each zone from 3 to 6, so the index is the zone number less 3: zone 5 reads
// element 2, 68.7 %. Adding or removing a zone means changing both tables together.
constexpr std::array<double, 4> HumidLimits = {73.2, 70.3, 68.7, 66.8};
// Zone 2's rigorous winter: south of and west of these [°].
constexpr double Zone2LatitudeLimit = -24.2;
constexpr double Zone2LongitudeLimit = -50.3;
// Zone 1's: between these latitudes below the first mean, south of them below the second.
constexpr double Zone1NorthLatitude = -27.2;
constexpr double Zone1SouthLatitude = -30.0;
constexpr double Zone1MiddleDryBulb = 17.0;
constexpr double Zone1SouthDryBulb = 18.5;

const char* const DryBulbName = "temperatura média anual de bulbo seco";
const char* const HumidityName = "umidade relativa média anual";
const char* const LatitudeName = "latitude";
const char* const LongitudeName = "longitude";

// Great-circle distance in radians between two places in degrees.
double Distance(double lat1, double lon1, double lat2, double lon2) {
  // Haversine form. The sines are squared below, so the order of the two places does not matter,
  // nor does a longitude difference that crosses 180°.
  constexpr double ToRadians = 3.14159265358979323846 / 180.0;
  const double a = std::sin((lat2 - lat1) * ToRadians / 2), b = std::sin((lon2 - lon1) * ToRadians / 2);
  // The angle is not multiplied by the Earth's radius because the caller only compares distances;
  // one degree of latitude gives about 0.01745.
  return 2 * std::asin(std::sqrt(a * a + std::cos(lat1 * ToRadians) * std::cos(lat2 * ToRadians) * b * b));
}

// Zones 1 and 2: rigorous winter or moderate, from the place.
void ClassifyWinter(BioclimaticZone2024& zone, const AnnualMeans& means, double latitude, double longitude) {
  // Zone 1 is decided by latitude alone, so a missing longitude matters only for zone 2. When the
  // place is not known no criterion is added, and the letter falls through to M.
  zone.placeKnown = std::isfinite(latitude) && (zone.number == 1 || std::isfinite(longitude));
  bool rigorous = false;
  if (zone.placeKnown && zone.number == 2) {
    // Both conditions must hold. Porto Alegre (-29.99, -51.17) passes both and is R; São Paulo
    // (-23.63, -46.66) fails both and is M.
    rigorous = latitude < Zone2LatitudeLimit && longitude < Zone2LongitudeLimit;
    zone.criteria.push_back({LatitudeName, latitude, Zone2LatitudeLimit, "°"});
    zone.criteria.push_back({LongitudeName, longitude, Zone2LongitudeLimit, "°"});
  } else if (zone.placeKnown) {
    // South is more negative, so "less than" means farther south. A place at exactly -30.0 takes
    // the other branch, with the 17.0 °C limit.
    if (latitude < Zone1SouthLatitude) {
      rigorous = means.dryBulb < Zone1SouthDryBulb;
      zone.criteria.push_back({LatitudeName, latitude, Zone1SouthLatitude, "°"});
      zone.criteria.push_back({DryBulbName, means.dryBulb, Zone1SouthDryBulb, "°C"});
    } else {
      // Canela, at -29.37 with 16.26 °C, meets both conditions and is R. Curitiba, at -25.53 with
      // 17.54 °C, meets neither and is M. A place north of 27.2° S stays M however cold its mean
      // is.
      rigorous = latitude <= Zone1NorthLatitude && means.dryBulb < Zone1MiddleDryBulb;
      zone.criteria.push_back({LatitudeName, latitude, Zone1NorthLatitude, "°"});
      zone.criteria.push_back({DryBulbName, means.dryBulb, Zone1MiddleDryBulb, "°C"});
    }
  }
  zone.letter = rigorous ? 'R' : 'M';
  zone.letterMeaning = rigorous ? "inverno rigoroso" : "inverno moderado";
}

}  // namespace

// Takes one pass over the hours and weighs each counted hour equally. Without a usable hour the
// count stays 0, which ClassifyBioclimaticZone takes as "no zone"; the zeros in the means are then
// not measurements.
AnnualMeans AnnualMeansOf(const ClimateYear& year) {
  AnnualMeans means;
  double dry = 0, humidity = 0;
  for (const ClimateHour& hour : year.hours) {
    if (!hour.hasValue()) continue;
    // The fallback is chosen hour by hour, so a file with pressure in only some of its hours uses
    // both sources.
    const double pressure = hour.stationPressurePa > 0 ? hour.stationPressurePa : StandardPressurePa;
    const double rh = RelHumidityFromWetBulb(hour.dryBulb, hour.wetBulb, pressure);
    // This test comes before any sum is touched: an hour without a finite humidity is left out of
    // the dry bulb too, so both means cover the same hours and share one divisor.
    if (!std::isfinite(rh)) continue;
    ++means.hours;
    dry += hour.dryBulb;
    // Humidity derived from the wet bulb can fall slightly outside 0 to 100 %; clamping each hour
    // keeps such values from shifting the mean.
    humidity += std::min(100.0, std::max(0.0, rh));
  }
  if (means.hours > 0) {
    means.dryBulb = dry / means.hours;
    means.relativeHumidity = humidity / means.hours;
  }
  return means;
}

// The limits 25.0 and 27.0 are also the lower limits of zones 5 and 6 in DryBulbLimits, so zones 1
// to 4 get interval 1, zone 5 interval 2 and zone 6 interval 3. A change to one table must be
// checked against the other.
int Nbr15575Interval(double annualMeanDryBulb) {
  if (annualMeanDryBulb < 25.0) return 1;
  if (annualMeanDryBulb < 27.0) return 2;
  return 3;
}

// The table is built on the first call and shared afterwards. Its order matters slightly: the
// search in ClassifyBioclimaticZone keeps the earlier of two equally distant cities.
const std::vector<ZoningCity>& ZoningReferenceCities() {
  // The norm's annual means of its reference cities, as the NBR 15575
  // spreadsheet published with the revision gives them.
  static const std::vector<ZoningCity> cities = {
      {"Aracaju/SE", "5A", -10.98, -37.07, 26.64, 76.81},      {"Belem/PA", "6A", -1.45, -48.47, 27.04, 80.95},
      {"Belo Horizonte/MG", "3B", -19.85, -43.95, 22.08, 65.22}, {"Boa Vista/RR", "6A", 2.85, -60.69, 27.9, 71.46},
      {"Brasilia/DF", "3B", -15.86, -47.91, 21.98, 65.82},     {"Campo Grande/MS", "4B", -20.47, -54.67, 23.72, 66.93},
      {"Canela/RS", "1R", -29.37, -50.83, 16.26, 81.31},       {"Cuiaba/MT", "5B", -15.65, -56.12, 26.74, 67.48},
      {"Curitiba/PR", "1M", -25.53, -49.18, 17.54, 82.81},     {"Florianopolis/SC", "3A", -27.67, -48.55, 21.2, 80.32},
      {"Fortaleza/CE", "6A", -3.78, -38.53, 27.12, 73.59},     {"Goiania/GO", "4B", -16.63, -49.22, 24.27, 64.67},
      {"Joao Pessoa/PB", "5A", -7.1, -34.87, 25.99, 79.9},     {"Macapa/AP", "6A", -0.05, -51.11, 28.27, 82.89},
      {"Maceio/AL", "5A", -9.51, -35.79, 25.02, 82.52},        {"Manaus/AM", "6A", -3.15, -59.99, 27.25, 81.21},
      {"Natal/RN", "5A", -5.91, -35.25, 26.31, 78.38},         {"Palmas/TO", "6B", -10.19, -48.3, 27.38, 65.4},
      {"Petrolina/PE", "6B", -9.36, -40.57, 27.53, 58.18},     {"Porto Alegre/RS", "2R", -29.99, -51.17, 20.05, 78.94},
      {"Porto Velho/RO", "5A", -8.71, -63.9, 26.46, 80.74},    {"Recife/PE", "5A", -8.13, -34.92, 26.73, 75.58},
      {"Rio Branco/AC", "5A", -9.87, -67.89, 25.58, 83.65},    {"Rio de Janeiro/RJ", "4A", -22.81, -43.24, 24.38, 75.01},
      {"Salvador/BA", "5A", -12.91, -38.33, 26.45, 76.68},     {"Sao Luis/MA", "6A", -2.59, -44.23, 27.57, 74.01},
      {"Sao Paulo/SP", "2M", -23.63, -46.66, 20.39, 70.96},    {"Teresina/PI", "6A", -5.06, -42.82, 29.07, 68.31},
      {"Vitoria/ES", "4A", -20.26, -40.29, 24.79, 76.51},
  };
  return cities;
}

BioclimaticZone2024 ClassifyBioclimaticZone(const AnnualMeans& means, double latitude, double longitude) {
  BioclimaticZone2024 zone;
  // Returns the default result, with an empty zone and number 0, before the zero means could be
  // read as a very cold climate.
  if (means.hours == 0) return zone;
  int below = 0;  // the limits of DryBulbLimits at or below the mean
  while (below < static_cast<int>(DryBulbLimits.size()) && means.dryBulb >= DryBulbLimits[below]) ++below;
  // The number of limits reached is one less than the zone: 20.39 °C reaches 18.8 but not 20.9, so
  // below is 1 and the zone is 2. A mean equal to a limit has reached it, so 20.9 gives zone 3.
  zone.number = below + 1;
  // The limits on either side of the mean are recorded. Zone 1 has none beneath it and zone 6 none
  // above, and the two guards also keep the index inside DryBulbLimits.
  if (below > 0) zone.criteria.push_back({DryBulbName, means.dryBulb, DryBulbLimits[below - 1], "°C"});
  if (below < static_cast<int>(DryBulbLimits.size())) {
    zone.criteria.push_back({DryBulbName, means.dryBulb, DryBulbLimits[below], "°C"});
  }
  if (zone.number <= 2) {
    ClassifyWinter(zone, means, latitude, longitude);
  } else {
    const double limit = HumidLimits[static_cast<std::size_t>(zone.number - 3)];
    // Strictly above: a mean humidity equal to the limit is dry, B.
    const bool humid = means.relativeHumidity > limit;
    zone.letter = humid ? 'A' : 'B';
    zone.letterMeaning = humid ? "úmida" : "seca";
    zone.criteria.push_back({HumidityName, means.relativeHumidity, limit, "%"});
  }
  zone.zone = std::to_string(zone.number);
  zone.zone += zone.letter;
  zone.interval15575 = Nbr15575Interval(means.dryBulb);
  zone.band15575 = zone.interval15575 == 1   ? "18 °C < To < 26 °C"
                   : zone.interval15575 == 2 ? "To < 28 °C"
                                             : "To < 30 °C";
  // Looks only among the cities with the same number and letter, so the result may be farther away
  // than a city of another zone. All twelve zones occur in the table.
  double nearest = std::numeric_limits<double>::infinity();
  for (const ZoningCity& city : ZoningReferenceCities()) {
    if (city.zone != zone.zone) continue;
    // Without a full place every candidate counts as distance 0, and the strict comparison below
    // then keeps the first one listed for the zone.
    const double d = std::isfinite(latitude) && std::isfinite(longitude)
                         ? Distance(latitude, longitude, city.latitude, city.longitude)
                         : 0;
    if (d < nearest) {
      nearest = d;
      zone.nearestReference = city;
    }
  }
  return zone;
}

// For a caller that already holds the means and wants to avoid a second pass over the hours; they
// must be the means of this same year, since only the location is read from it.
BioclimaticZone2024 BioclimaticZoneOf(const ClimateYear& year, const AnnualMeans& means) {
  return ClassifyBioclimaticZone(means, year.location.latitude, year.location.longitude);
}

BioclimaticZone2024 BioclimaticZoneOf(const ClimateYear& year) { return BioclimaticZoneOf(year, AnnualMeansOf(year)); }

std::string ZoneCriterionText(const ZoneCriterion& c) {
  std::string distance = FormatFixed(c.distance(), 0, 2);
  // Negative numbers bring their own sign, so only the others need one: 21.20 against 20.9 reads
  // "+0.30", 20.39 reads "-0.51".
  if (c.distance() >= 0) distance.insert(0, 1, '+');
  // One decimal shows each limit in full, as all the limits in the tables above have at most one.
  return c.name + " " + FormatFixed(c.value, 0, 2) + " " + c.unit + ", limite " + FormatFixed(c.limit, 0, 1) + " " +
         c.unit + ": " + distance + " " + c.unit;
}

std::vector<std::string> ZoningTextLines(const BioclimaticZone2024& zone, const AnnualMeans& means,
                                         const PercentTexts& shares) {
  std::vector<std::string> lines;
  lines.push_back("Zona bioclimática " + zone.zone + " (ABNT NBR 15220-3:2024): zona " + std::to_string(zone.number) +
                  ", " + std::string(zone.letterMeaning));
  lines.push_back("  médias de " + std::to_string(means.hours) + " horas: bulbo seco " + FormatFixed(means.dryBulb, 0, 2) +
                  " °C, umidade relativa " + FormatFixed(means.relativeHumidity, 0, 2) + " %");
  for (const ZoneCriterion& c : zone.criteria) {
    lines.push_back("  " + ZoneCriterionText(c));
  }
  if (!zone.placeKnown) {
    lines.push_back("  o arquivo não dá o local: R ou M não pode ser decidido, e a zona é dada como M");
  }
  if (zone.nearestReference) {
    lines.push_back("  cidade de referência da zona: " + std::string(zone.nearestReference->name) + " (bulbo seco " +
                    FormatFixed(zone.nearestReference->dryBulb, 0, 2) + " °C, umidade relativa " +
                    FormatFixed(zone.nearestReference->relativeHumidity, 0, 2) + " %)");
  }
  lines.push_back("ABNT NBR 15575-1:2021: intervalo " + std::to_string(zone.interval15575) +
                  ", faixa de temperatura operativa " + std::string(zone.band15575));
  lines.push_back("Estratégias da carta bioclimática no ano (porcentagens das horas):");
  const auto& entries = PercentageEntries();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The index k must stay in step between the entries and the shares, so the skipped entry is
    // passed over here and not removed from either list.
    if (k == 4) continue;  // the comfort zone again
    std::string label(entries[k].label);
    // Padding counts characters, not bytes: an accented letter takes two bytes in UTF-8, and a
    // byte count would push its row's share out of the column.
    const std::size_t width = CharacterCount(label);
    if (width < 40) label.append(40 - width, ' ');
    std::string share = shares[k];
    // Right-aligns the shares in six places, so their last characters line up under one another.
    if (share.size() < 6) share.insert(0, 6 - share.size(), ' ');
    lines.push_back("  " + label + share);
  }
  lines.push_back("Diretrizes construtivas da zona (aberturas, sombreamento, paredes e coberturas): nenhuma");
  lines.push_back("fonte pública conferida as dá para as zonas de 2024; consulte a ABNT NBR 15220-3:2024.");
  return lines;
}

}  // namespace termalis
