// The months of a climate file from its own columns, against what the
// files themselves say, read here in the plainest way.

#include "climate/MonthlyClimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

#include "climate/Calendar.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// An EPW's months as its columns give them, every row of the real files
// being whole: field 7 the dry bulb, 8 the dew point, 9 the relative
// humidity, 14 the global horizontal radiation, 21 and 22 the wind.
struct EpwMonths {
  std::array<double, 12> meanT{}, maxT{}, minT{}, meanRange{}, meanRh{}, meanDew{}, dailyGhi{}, meanSpeed{};
  std::array<std::array<int, 8>, 12> sectors{};
};

EpwMonths ReadEpwColumns(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  for (int i = 0; i < 8; ++i) std::getline(in, line);
  std::array<int, 12> hours{};
  std::array<double, 12> sumT{}, sumRh{}, sumDew{}, sumGhi{}, sumSpeed{}, sumRange{};
  std::array<std::array<double, 32>, 12> dayMax{}, dayMin{};
  EpwMonths e;
  e.maxT.fill(-1e9);
  e.minT.fill(1e9);
  for (auto& month : dayMax) month.fill(-1e9);
  for (auto& month : dayMin) month.fill(1e9);
  while (std::getline(in, line)) {
    std::vector<double> f;
    for (std::size_t start = 0; start <= line.size();) {
      std::size_t end = line.find(',', start);
      if (end == std::string::npos) end = line.size();
      double x = 0;
      std::from_chars(line.data() + start, line.data() + end, x);
      f.push_back(x);
      start = end + 1;
    }
    const int m = static_cast<int>(f[1]) - 1, d = static_cast<int>(f[2]);
    const auto mm = static_cast<std::size_t>(m);
    ++hours[mm];
    sumT[mm] += f[6];
    e.maxT[mm] = std::max(e.maxT[mm], f[6]);
    e.minT[mm] = std::min(e.minT[mm], f[6]);
    dayMax[mm][static_cast<std::size_t>(d)] = std::max(dayMax[mm][static_cast<std::size_t>(d)], f[6]);
    dayMin[mm][static_cast<std::size_t>(d)] = std::min(dayMin[mm][static_cast<std::size_t>(d)], f[6]);
    sumDew[mm] += f[7];
    sumRh[mm] += f[8];
    sumGhi[mm] += f[13];
    sumSpeed[mm] += f[21];
    if (f[21] >= 0.5) ++e.sectors[mm][static_cast<std::size_t>(std::fmod(f[20] + 22.5, 360.0) / 45.0)];
  }
  for (std::size_t m = 0; m < 12; ++m) {
    const int days = DaysInMonth[m + 1];
    for (int d = 1; d <= days; ++d) sumRange[m] += dayMax[m][static_cast<std::size_t>(d)] - dayMin[m][static_cast<std::size_t>(d)];
    e.meanT[m] = sumT[m] / hours[m];
    e.meanRange[m] = sumRange[m] / days;
    e.meanRh[m] = sumRh[m] / hours[m];
    e.meanDew[m] = sumDew[m] / hours[m];
    e.dailyGhi[m] = sumGhi[m] / days;
    e.meanSpeed[m] = sumSpeed[m] / hours[m];
  }
  return e;
}

void Near(double expected, double actual, double tolerance, const char* what, int month) {
  EXPECT_NEAR(expected, actual, tolerance) << what << " of month " << month << ": " << std::setprecision(15)
                                           << expected << " and " << actual;
}

TEST(MonthlyClimate, TheRealEpwsMonthsAreThoseOfTheirOwnColumns) {
  for (const char* file : {"epw/MANAUS.epw", "epw/SAO_PAULO.epw", "epw/TUCSON.epw"}) {
    SCOPED_TRACE(file);
    const EpwMonths e = ReadEpwColumns(test::DataFile(file));
    const MonthlyClimate c = SummariseMonths(ReadClimateYear(test::DataFile(file)));
    EXPECT_TRUE(c.relativeHumidity && c.dewPoint && c.radiation && c.wind && !c.humidityFromWetBulb);
    for (int m = 0; m < 12; ++m) {
      const MonthClimate& month = c.months[static_cast<std::size_t>(m)];
      const auto i = static_cast<std::size_t>(m);
      EXPECT_EQ(month.hours, DaysInMonth[i + 1] * 24);
      EXPECT_EQ(month.days, DaysInMonth[i + 1]);
      Near(e.meanT[i], month.meanDryBulb, 1e-9, "mean dry bulb", m + 1);
      Near(e.maxT[i], month.maxDryBulb, 1e-12, "highest dry bulb", m + 1);
      Near(e.minT[i], month.minDryBulb, 1e-12, "lowest dry bulb", m + 1);
      Near(e.meanRange[i], month.meanDailyRange, 1e-9, "daily range", m + 1);
      Near(e.meanRh[i], month.meanRelativeHumidity, 1e-9, "relative humidity", m + 1);
      Near(e.meanDew[i], month.meanDewPoint, 1e-9, "dew point", m + 1);
      Near(e.dailyGhi[i], month.dailyGlobalHorizontalWhM2, 1e-6, "daily radiation", m + 1);
      Near(e.meanSpeed[i], month.meanWindSpeedMS, 1e-9, "wind speed", m + 1);
      const auto& sectors = e.sectors[i];
      const int most = *std::max_element(sectors.begin(), sectors.end());
      ASSERT_GE(month.prevailingSector, 0);
      EXPECT_EQ(sectors[static_cast<std::size_t>(month.prevailingSector)], most) << "month " << m + 1;
    }
  }
}

// The seasons by the months, named by the hemisphere; every hour of a
// whole EPW has a speed, so each season counts its days' hours.
TEST(MonthlyClimate, TheWindRosesAreTheSeasonsOfTheSitesHemisphere) {
  const struct {
    const char* file;
    bool southern;
    const char* first;
  } cases[] = {{"epw/MANAUS.epw", true, "Verão"}, {"epw/TUCSON.epw", false, "Inverno"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const MonthlyClimate months = SummariseMonths(ReadClimateYear(test::DataFile(c.file)));
    EXPECT_EQ(months.southern, c.southern);
    EXPECT_STREQ(SeasonName(0, months.southern), c.first);
    const std::array<int, SeasonCount> hours = {90 * 24, 92 * 24, 92 * 24, 91 * 24};
    for (int s = 0; s < SeasonCount; ++s) EXPECT_EQ(months.seasons[static_cast<std::size_t>(s)].hours(), hours[static_cast<std::size_t>(s)]);
  }
  EXPECT_EQ(SeasonOfMonth(12), 0);
  EXPECT_EQ(SeasonOfMonth(2), 0);
  EXPECT_EQ(SeasonOfMonth(3), 1);
  EXPECT_EQ(SeasonOfMonth(11), 3);
}

// The means of the data folder's README, computed from the TRY files over
// all 8760 hours; such a year has no wind nor radiation, and its humidity
// is that of its wet bulb at 101325 Pa.
TEST(MonthlyClimate, AFixedColumnYearGivesThePublishedMeansAndNoWindOrRadiation) {
  const struct {
    const char* file;
    double mean, lowest, highest;
  } cases[] = {{"SAO_PAULO.TRY", 20.32, 7.4, 34.0}, {"MANAUS.TRY", 26.59, 21.0, 36.0}, {"TUCSON.TRY", 21.71, -1.1, 42.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const MonthlyClimate months = SummariseMonths(ReadClimateYear(test::DataFile(c.file)));
    EXPECT_NEAR(months.year.meanDryBulb, c.mean, 0.005);
    EXPECT_DOUBLE_EQ(months.year.minDryBulb, c.lowest);
    EXPECT_DOUBLE_EQ(months.year.maxDryBulb, c.highest);
    EXPECT_TRUE(months.humidityFromWetBulb && months.relativeHumidity && months.dewPoint);
    EXPECT_FALSE(months.radiation || months.wind);
    for (const MonthClimate& m : months.months) {
      EXPECT_TRUE(std::isnan(m.dailyGlobalHorizontalWhM2) && std::isnan(m.meanWindSpeedMS));
      EXPECT_EQ(m.prevailingSector, -1);
    }
    for (const WindRose& rose : months.seasons) EXPECT_EQ(rose.hours(), 0);
  }
  // Manaus lies near sea level: its wet bulbs, made at the station's
  // pressure, give back the EPW's own humidity within their tenths.
  const MonthlyClimate fixed = SummariseMonths(ReadClimateYear(test::DataFile("MANAUS.TRY")));
  const MonthlyClimate epw = SummariseMonths(ReadClimateYear(test::DataFile("epw/MANAUS.epw")));
  EXPECT_NEAR(fixed.year.meanRelativeHumidity, epw.year.meanRelativeHumidity, 0.3);
  EXPECT_NEAR(fixed.year.meanDewPoint, epw.year.meanDewPoint, 0.1);
}

// A year built here: a day counts in the range only with 20 hours; calm
// hours have no direction; a month without hours gives nothing.
TEST(MonthlyClimate, TheDailyRangeTakesWholeDaysAndCalmsHaveNoDirection) {
  ClimateYear year;
  year.kind = ClimateFileKind::Epw;
  year.location.latitude = -23.5;
  const auto set = [&](int day, int hour, double t, double speed, double direction) {
    ClimateHour& h = year.hours[static_cast<std::size_t>((day - 1) * 24 + hour)];
    h.dryBulb = h.wetBulb = t;
    h.present = true;
    h.line = 1;
    h.observed.windSpeedMS = speed;
    h.observed.windDirectionDegrees = direction;
  };
  // 2 January: 20 hours, from 10 to 29 °C; 3 January: 19 hours of 0 to 18 °C.
  for (int h = 0; h < 20; ++h) set(2, h, 10.0 + h, 0.4, 90);
  for (int h = 0; h < 19; ++h) set(3, h, 1.0 * h, 0.5, 350);
  const MonthlyClimate months = SummariseMonths(year);
  const MonthClimate& january = months.months[0];
  EXPECT_EQ(january.hours, 39);
  EXPECT_EQ(january.days, 1);
  EXPECT_DOUBLE_EQ(january.meanDailyRange, 19.0);
  EXPECT_DOUBLE_EQ(january.meanDailyMax, 29.0);
  EXPECT_DOUBLE_EQ(january.minDryBulb, 0.0);
  EXPECT_EQ(january.prevailingSector, 0);  // 350° is north; the 0.4 m/s hours are calm
  EXPECT_EQ(months.seasons[0].calm, 20);
  EXPECT_EQ(months.seasons[0].sectors[0], 19);
  EXPECT_EQ(months.months[1].hours, 0);
  EXPECT_TRUE(std::isnan(months.months[1].meanDryBulb) && std::isnan(months.months[1].meanDailyRange));
  EXPECT_FALSE(months.radiation);
  EXPECT_TRUE(months.wind && months.southern);
}

// A station writes no radiation at night and may lose a daytime hour: the
// mean day is the sum of each hour's mean over the days that give it.
TEST(MonthlyClimate, ADaytimeGapIsNotADarkHour) {
  ClimateYear year;
  year.kind = ClimateFileKind::Station;
  for (int day = 1; day <= 2; ++day) {
    for (int h = 0; h < 24; ++h) {
      ClimateHour& hour = year.hours[static_cast<std::size_t>((day - 1) * 24 + h)];
      hour.present = true;
      hour.line = 1;
      hour.dryBulb = hour.wetBulb = 20;
      // 100 Wh/m² from 9:00 to 15:00, but at 12:00 of the second day.
      if (h >= 9 && h < 15 && !(day == 2 && h == 12)) hour.observed.globalHorizontalWhM2 = 100;
    }
  }
  const MonthlyClimate months = SummariseMonths(year);
  EXPECT_DOUBLE_EQ(months.months[0].dailyGlobalHorizontalWhM2, 600.0);
  EXPECT_DOUBLE_EQ(months.year.dailyGlobalHorizontalWhM2, 600.0);
  EXPECT_TRUE(std::isnan(months.months[1].dailyGlobalHorizontalWhM2));
}

TEST(MonthlyClimate, WindDirectionsFallInEightSectorsCentredOnNorth) {
  const struct {
    double degrees;
    int sector;
    const char* name;
  } cases[] = {{0, 0, "N"},    {22.4, 0, "N"},    {22.5, 1, "NE"}, {90, 2, "L"},   {180, 4, "S"},
               {247.4, 5, "SO"}, {270, 6, "O"}, {315, 7, "NO"}, {337.5, 0, "N"}, {360, 0, "N"}};
  for (const auto& c : cases) {
    EXPECT_EQ(WindSectorOf(c.degrees), c.sector) << c.degrees;
    EXPECT_STREQ(WindSectorName(WindSectorOf(c.degrees)), c.name) << c.degrees;
  }
}

}  // namespace
}  // namespace termalis
