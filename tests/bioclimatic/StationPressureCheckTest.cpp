// The chart at sea-level pressure against a station's own: when the report
// and check warn, and the what-if shares at the station's pressure.

#include "bioclimatic/StationPressureCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// Mean station pressures of the data folder's EPW files (check prints
// them) and of Brasília's (its README); a site differs beyond 3 %.
TEST(StationPressureCheck, WarnsOnlyBeyondThreePercentAndSaysHowMuchDrierTheChartIs) {
  const struct {
    const char* name;
    double pressurePa;
    bool differs;
    const char* warning;
  } cases[] = {
      {"São Paulo, 802 m", 92370, true,
       "estação a 923.7 hPa, 8.8 % abaixo da carta: nela o ar parece cerca de 10 % mais seco"},
      {"Brasília, 1161 m", 88600, true,
       "estação a 886.0 hPa, 12.6 % abaixo da carta: nela o ar parece cerca de 15 % mais seco"},
      {"Manaus, 80 m", 100430, false, ""},
      {"just within 3 %", 98290, false, ""},
      {"just beyond 3 %", 98280, true,
       "estação a 982.8 hPa, 3.0 % abaixo da carta: nela o ar parece cerca de 4 % mais seco"},
      {"above the chart", 105000, true,
       "estação a 1050.0 hPa, 3.6 % acima da carta: nela o ar parece cerca de 4 % mais úmido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto check = CheckStationPressure(c.pressurePa);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->differs, c.differs);
    EXPECT_EQ(StationPressureWarning(*check), c.warning);
  }
  EXPECT_FALSE(CheckStationPressure(0).has_value());
}

// At the chart's own pressure the what-if is the method itself, hour for
// hour; at São Paulo's the same air holds more water and fewer hours are
// comfortable.
TEST(StationPressureCheck, TheWhatIfIsTheMethodAtTheChartsPressureAndMoreHumidAtTheStations) {
  auto climate = std::make_unique<ClimateData>();
  test::FixedPlotParameters parameters;
  const LoadResult load =
      LoadClimate(test::DataFile("epw/SAO_PAULO.epw"), PlotMode::AllHours, parameters, *climate);
  ASSERT_EQ(load.status, LoadStatus::Ok);
  const ZoneAnalysis method = AnalyseZones(climate->points);
  const ZonesAtStation same = ZonesAtStationPressure(climate->points, ClimatePressure);
  for (int z = 0; z < ZoneCount; ++z) {
    const auto zone = static_cast<BioclimaticZone>(z);
    EXPECT_EQ(same.year.zones[zone], method.year.zones[zone]) << ZoneInfoOf(zone).reportLabel;
  }
  EXPECT_NEAR(same.stationHumidityRatio, same.chartHumidityRatio, 1e-6);
  const ZonesAtStation site = ZonesAtStationPressure(climate->points, load.year->meanStationPressurePa());
  EXPECT_GT(site.stationHumidityRatio, site.chartHumidityRatio * 1.08);
  EXPECT_LT(site.year.zones[BioclimaticZone::Comfort], method.year.zones[BioclimaticZone::Comfort]);
  EXPECT_EQ(site.year.points, method.year.points);
}

}  // namespace
}  // namespace termalis
