// The bioclimatic zone of a climate: the norm's reference cities, the
// limits themselves, and real years.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bioclimatic/BioclimaticZoning.h"
#include "climate/ClimateYear.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

constexpr double NoPlace = std::numeric_limits<double>::quiet_NaN();

AnnualMeans Means(double dryBulb, double humidity) {
  return {.hours = 8760, .dryBulb = dryBulb, .relativeHumidity = humidity};
}

struct CityRow {
  std::string name, zone;
  double latitude, longitude, dryBulb, humidity;
};

// data/reference/nbr15220_3_2024_cities.csv: the norm's 29 reference cities
// with their annual means (see data/reference/README.md for the source).
std::vector<CityRow> ReferenceCities() {
  std::ifstream in(test::DataFile("reference/nbr15220_3_2024_cities.csv"));
  std::vector<CityRow> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() != 7) continue;
    rows.push_back({f[0], f[2], std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[6])});
  }
  return rows;
}

TEST(BioclimaticZoning, TheNormsReferenceCitiesGetTheirListedZones) {
  const auto cities = ReferenceCities();
  ASSERT_EQ(cities.size(), 29U);
  for (const CityRow& c : cities) {
    SCOPED_TRACE(c.name);
    const BioclimaticZone2024 zone = ClassifyBioclimaticZone(Means(c.dryBulb, c.humidity), c.latitude, c.longitude);
    EXPECT_EQ(zone.zone, c.zone);
    EXPECT_EQ(zone.interval15575, c.dryBulb < 25 ? 1 : c.dryBulb < 27 ? 2 : 3);
    ASSERT_TRUE(zone.nearestReference);
    EXPECT_EQ(zone.nearestReference->name, c.name);  // a city is nearest itself
  }
  // The program's own copy of the list is the file's.
  ASSERT_EQ(ZoningReferenceCities().size(), cities.size());
  for (std::size_t k = 0; k < cities.size(); ++k) {
    const ZoningCity& own = ZoningReferenceCities()[k];
    EXPECT_EQ(own.name, cities[k].name);
    EXPECT_EQ(own.zone, cities[k].zone);
    EXPECT_EQ(own.dryBulb, cities[k].dryBulb);
    EXPECT_EQ(own.relativeHumidity, cities[k].humidity);
  }
}

// Each lower limit of a zone belongs to it; humid is above the limit.
TEST(BioclimaticZoning, AValueOnALimitAndEitherSideOfIt) {
  const struct {
    double dryBulb, humidity, latitude, longitude;
    const char* zone;
    int interval;
  } cases[] = {
      {18.79, 80, -25.5, -49.2, "1M", 1}, {18.8, 80, -25.5, -49.2, "2M", 1},   {20.89, 80, -30, -51, "2R", 1},
      {20.9, 80, -30, -51, "3A", 1},      {22.89, 50, 0, 0, "3B", 1},          {22.9, 50, 0, 0, "4B", 1},
      {24.99, 70.3, 0, 0, "4B", 1},       {24.99, 70.31, 0, 0, "4A", 1},       {25.0, 68.7, 0, 0, "5B", 2},
      {26.99, 68.71, 0, 0, "5A", 2},      {27.0, 66.8, 0, 0, "6B", 3},         {27.0, 66.81, 0, 0, "6A", 3},
      {21.0, 73.2, 0, 0, "3B", 1},        {21.0, 73.21, 0, 0, "3A", 1},
      // Zone 2's winter: south of 24.2° S and west of 50.3° W.
      {20.0, 80, -24.2, -51, "2M", 1},    {20.0, 80, -24.21, -50.31, "2R", 1}, {20.0, 80, -29, -50.3, "2M", 1},
      // Zone 1's: 27.2° S to 30° S below 17 °C, south of 30° S below 18.5 °C.
      {16.99, 80, -27.2, -50, "1R", 1},   {17.0, 80, -28, -50, "1M", 1},       {18.49, 80, -30.01, -50, "1R", 1},
      {18.5, 80, -31, -50, "1M", 1},      {16.0, 80, -27.19, -50, "1M", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dryBulb << " °C, " << c.humidity << " %, " << c.latitude << ", "
                                    << c.longitude);
    const BioclimaticZone2024 zone = ClassifyBioclimaticZone(Means(c.dryBulb, c.humidity), c.latitude, c.longitude);
    EXPECT_EQ(zone.zone, c.zone);
    EXPECT_EQ(zone.interval15575, c.interval);
  }
  EXPECT_EQ(Nbr15575Interval(24.999), 1);
  EXPECT_EQ(Nbr15575Interval(25.0), 2);
  EXPECT_EQ(Nbr15575Interval(27.0), 3);
}

TEST(BioclimaticZoning, TheCriteriaSayHowFarTheMeansLieFromTheirLimits) {
  const BioclimaticZone2024 zone = ClassifyBioclimaticZone(Means(20.39, 70.96), -23.63, -46.66);
  ASSERT_EQ(zone.zone, "2M");
  ASSERT_EQ(zone.criteria.size(), 4U);  // both limits of zone 2, then latitude and longitude
  EXPECT_NEAR(zone.criteria[0].distance(), 20.39 - 18.8, 1e-12);
  EXPECT_NEAR(zone.criteria[1].distance(), 20.39 - 20.9, 1e-12);
  EXPECT_NEAR(zone.criteria[2].distance(), -23.63 + 24.2, 1e-12);
  // Without a place the winter cannot be told: moderate, and said so.
  const BioclimaticZone2024 unknown = ClassifyBioclimaticZone(Means(20.0, 80), NoPlace, NoPlace);
  EXPECT_EQ(unknown.zone, "2M");
  EXPECT_FALSE(unknown.placeKnown);
  EXPECT_TRUE(ClassifyBioclimaticZone({}, NoPlace, NoPlace).zone.empty());  // a year with no hour
}

// Real years (TMYx, from climate.onebuilding.org): São Paulo's file gives
// 20.3 °C and 73.8 % by its own humidity field; the means from its dry and
// wet bulbs at the station's pressure agree within the tenths.
TEST(BioclimaticZoning, RealYearsGiveTheirFilesMeansAndZones) {
  const struct {
    const char* file;
    double dryBulb, humidity;
    const char* zone;
  } cases[] = {
      {"epw/SAO_PAULO.epw", 20.3, 73.8, "2M"},
      {"epw/MANAUS.epw", 26.6, 81.0, "5A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ClimateYear year = ReadClimateYear(test::DataFile(c.file));
    const AnnualMeans means = AnnualMeansOf(year);
    EXPECT_EQ(means.hours, 8760);
    EXPECT_NEAR(means.dryBulb, c.dryBulb, 0.05);
    EXPECT_NEAR(means.relativeHumidity, c.humidity, 0.5);
    EXPECT_EQ(BioclimaticZoneOf(year).zone, c.zone);
  }
}

}  // namespace
}  // namespace termalis
