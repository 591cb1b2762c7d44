// What a click on the bioclimatic chart reads out of the nearest plotted
// point: which point, when it is, its air and its zone.

#include "bioclimatic/HourReadout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bioclimatic/ZoneRules.h"
#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "common/NumberText.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

void AddPoint(ClimatePoints& points, float t, float w) {
  const auto i = static_cast<std::size_t>(points.pointCount++);
  points.dryBulb[i] = t;
  points.humidityRatio[i] = w;
}

TEST(NearestPlottedPoint, FindsThePointWhoseSquareIsNearestWithinReach) {
  ClimatePoints points;
  // Squares from (280, 220) and (290, 220), centres (281, 221) and (291, 221);
  // the third point hides the first.
  AddPoint(points, 25, 0.010f);
  AddPoint(points, 26, 0.010f);
  AddPoint(points, 25, 0.010f);
  struct Case {
    const char* name;
    int x, y;
    std::optional<int> nearest;
  };
  const Case cases[] = {
      {"on a centre: the later of two at one place", 281, 221, 2},
      {"nearer the second square", 287, 221, 1},
      {"half way: the later", 286, 221, 2},
      {"at the reach", 281, 221 + HourReadoutReach, 2},
      {"past the reach", 281, 222 + HourReadoutReach, std::nullopt},
      {"far away", 40, 320, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestPlottedPoint(points, c.x, c.y), c.nearest);
  }
  EXPECT_EQ(NearestPlottedPoint(ClimatePoints{}, 281, 221), std::nullopt);
  // Points past the count are not plotted.
  points.pointCount = 1;
  EXPECT_EQ(NearestPlottedPoint(points, 287, 221), 0);
}

// Every plot mode's points: an hour shows its date and hour, a monthly mean
// its month; the air and the zone are those of the stored point.
TEST(HourReadout, ReadsTheStoredPointOfEveryMode) {
  struct Case {
    const char* name;
    PlotMode mode;
    int index;
    const char* when;
  };
  const Case cases[] = {
      {"all hours: 15 January, hour 14", PlotMode::AllHours, 14 * 24 + 13, "Hora mais próxima: 15/1, hora 14"},
      {"all hours: the year's last", PlotMode::AllHours, 8759, "Hora mais próxima: 31/12, hora 24"},
      {"monthly means: March", PlotMode::MonthlyMeans, 2, "Ponto mais próximo: média mensal de Mar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto climate = std::make_unique<ClimateData>();
    test::FixedPlotParameters source;
    ASSERT_EQ(LoadClimate(test::DataFile("SAO_PAULO.TRY"), c.mode, source, *climate).status, LoadStatus::Ok);
    const ClimatePoints& p = climate->points;
    const auto k = static_cast<std::size_t>(c.index);
    const HourReadout r = ReadOutPlottedPoint(p, c.index);
    EXPECT_EQ(HourReadoutTextsOf(r).when, c.when);
    EXPECT_EQ(r.square, (Rect{ChartXOf(p.dryBulb[k]), ChartY(p.humidityRatio[k]), ChartXOf(p.dryBulb[k]) + 2,
                              ChartY(p.humidityRatio[k]) + 2}));
    std::vector<ClassifierTest> tests;
    EXPECT_EQ(r.zone, ClassifyPoint(p.dryBulb[k], p.humidityRatio[k], tests));
    ASSERT_EQ(r.tests.size(), tests.size());
    const auto properties = AirPropertiesOf(p.dryBulb[k], p.humidityRatio[k]);
    ASSERT_EQ(r.properties.size(), properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i) EXPECT_EQ(r.properties[i].value, properties[i].value);
  }
}

TEST(HourReadout, TextsNameTheAirTheZoneAndTheTestsInTheToolsWords) {
  ClimatePoints points;
  AppendClimatePoint(points, 20.0, 15.0, 1, 14, 15);
  AppendClimatePoint(points, 25.0, 20.0, 2, 0, 0);
  const HourReadout r = ReadOutPlottedPoint(points, 0);
  const HourReadoutTexts texts = HourReadoutTextsOf(r);
  EXPECT_EQ(texts.when, "Hora mais próxima: 15/1, hora 14");
  EXPECT_EQ(texts.zone, "zona: " + std::string(ZoneInfoOf(r.zone).reportLabel));
  // The six the read-out names, with the decimals explain prints.
  ASSERT_EQ(texts.properties.size(), 6u);
  const char* starts[] = {"bulbo seco 20.00 °C", "bulbo úmido 15.00 °C", "umidade relativa ",
                          "ponto de orvalho ",   "razão de umidade 0.",  "entalpia "};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(texts.properties[i].rfind(starts[i], 0), 0u) << texts.properties[i];
  EXPECT_EQ(texts.properties[2].substr(texts.properties[2].size() - 2), " %");

  std::string expected = "Hora mais próxima: 15/1, hora 14\nZona: " + std::string(ZoneInfoOf(r.zone).reportLabel) +
                         "\n\nTestes do classificador, na ordem:";
  for (std::size_t i = 0; i < r.tests.size(); ++i) {
    expected += '\n' + std::to_string(i + 1) + ". " + ClassifierTestText(r.tests[i]);
  }
  EXPECT_EQ(ZoneExplanationText(r), expected);
  EXPECT_GE(r.tests.size(), 2u);
  // A point of no day (a mean) is told by its month.
  EXPECT_EQ(HourReadoutTextsOf(ReadOutPlottedPoint(points, 1)).when, "Ponto mais próximo: média mensal de Fev");
}

std::string Trimmed(const std::string& text) { return text.substr(text.find_first_not_of(' ')); }

// At a site whose file gives its station pressure, the read-out gives the
// same air's humidity ratio there beside the chart's; a fixed-column year
// gives no pressure and nothing is said of the site.
TEST(HourReadout, GivesTheSitesHumidityRatioWhereTheFileGivesAPressure) {
  for (const char* file : {"epw/SAO_PAULO.epw", "SAO_PAULO.TRY"}) {
    SCOPED_TRACE(file);
    auto climate = std::make_unique<ClimateData>();
    test::FixedPlotParameters none;
    ASSERT_EQ(LoadClimate(test::DataFile(file), PlotMode::AllHours, none, *climate).status, LoadStatus::Ok);
    const HourReadout readout = ReadOutPlottedPoint(climate->points, 4000);
    const HourReadoutTexts texts = HourReadoutTextsOf(readout, climate->stationPressurePa);
    if (std::string(file).find(".epw") == std::string::npos) {
      EXPECT_EQ(climate->stationPressurePa, 0);
      EXPECT_EQ(texts.site, "");
      continue;
    }
    EXPECT_NEAR(climate->stationPressurePa, 92367, 1);
    const double twb = WetBulbFromHumidityRatio(readout.dryBulb, readout.humidityRatio, ClimatePressure);
    const double site = HumidityRatioFromWetBulb(readout.dryBulb, twb, climate->stationPressurePa);
    EXPECT_GT(site, readout.humidityRatio);
    EXPECT_EQ(texts.site, "no local (923.7 hPa): razão de umidade " + Trimmed(FormatFixed(site, 0, 6)) + " kg/kg");
  }
}

}  // namespace
}  // namespace termalis
