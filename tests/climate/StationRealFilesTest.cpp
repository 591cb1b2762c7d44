// INMET station files as the portal ships them (excerpts of real years, in
// data/station), each hour checked against its source row with a wet bulb
// computed here, at the row's station pressure.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "climate/Calendar.h"
#include "climate/ClimateYear.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// Saturation pressure over water [Pa], Hyland and Wexler (ASHRAE Handbook -
// Fundamentals 2017, ch. 1, eq. 6); the excerpts never freeze.
double SaturationPa(double tC) {
  const double t = tC + 273.15;
  return std::exp(-5.8002206e3 / t + 1.3914993 - 4.8640239e-2 * t + 4.1764768e-5 * t * t -
                  1.4452093e-8 * t * t * t + 6.5459673 * std::log(t));
}

double HumidityRatio(double pw, double p) { return 0.621945 * pw / (p - pw); }

// The thermodynamic wet bulb [°C] of air at t with the dew point's vapour
// pressure, at p: the psychrometric equation (eq. 33) halved to 1e-9 K.
double WetBulb(double t, double dewPoint, double p) {
  const double w = HumidityRatio(SaturationPa(std::min(dewPoint, t)), p);
  double low = std::min(dewPoint, t) - 1.0, high = t;
  for (int i = 0; i < 200 && high - low > 1e-9; ++i) {
    const double twb = 0.5 * (low + high);
    const double ws = HumidityRatio(SaturationPa(twb), p);
    const double wOf = ((2501.0 - 2.326 * twb) * ws - 1.006 * (t - twb)) / (2501.0 + 1.86 * t - 4.186 * twb);
    (wOf > w ? high : low) = twb;
  }
  return 0.5 * (low + high);
}

double Comma(const std::string& field) {
  std::string text = field;
  for (char& c : text) c = c == ',' ? '.' : c;
  return std::stod(text.front() == '.' ? "0" + text : text);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
  return fields;
}

// The hour of the year (0 to 8759) that a row of UTC `date` and `hourUtc`
// ends in local time `offset` hours from UTC, whatever the year: the file's
// first rows are the evening of 31 December.
int HourOfRow(int year, int month, int day, int hourUtc, int offset) {
  using namespace std::chrono;
  const sys_time<hours> end = sys_days(year_month_day{std::chrono::year(year), std::chrono::month(month),
                                                      std::chrono::day(day)}) +
                              hours(hourUtc + offset);
  const sys_time<hours> start = end - hours(1);
  const year_month_day local(floor<days>(start));
  const int dayOfYear = DaysBeforeMonth[static_cast<unsigned>(local.month())] + static_cast<int>(static_cast<unsigned>(local.day()));
  return (dayOfYear - 1) * 24 + static_cast<int>((start - floor<days>(start)).count());
}

struct RealStation {
  const char* file;
  int year, offset;
  const char* city;
};

// Recife, PE (2020, UTC-3; a station east of 35° W but west of the islands'
// zone); São Paulo - Mirante, SP (2023, UTC-3, 785 m).
const RealStation Stations[] = {
    {"station/RECIFE_A301_2020_EXCERPT.CSV", 2020, -3, "RECIFE"},
    {"station/SAO_PAULO_A701_2023_EXCERPT.CSV", 2023, -3, "SAO PAULO - MIRANTE"},
};

TEST(StationRealFiles, EveryHourIsItsSourceRowAtTheStationsPressure) {
  for (const RealStation& station : Stations) {
    SCOPED_TRACE(station.file);
    const std::string path = test::DataFile(station.file);
    const ClimateYear year = ReadClimateYear(path);
    ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
    ASSERT_EQ(year.kind, ClimateFileKind::Station);
    EXPECT_EQ(year.location.city, station.city);
    EXPECT_EQ(year.location.timeZone, station.offset);
    EXPECT_EQ(year.stationYear, station.year);

    std::istringstream lines(test::ReadFileBytes(path));
    int compared = 0;
    std::vector<bool> given(HoursPerClimateYear, false);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto f = Split(line);
      if (f.size() < 9 || f[0].size() != 10 || f[0][4] != '/') continue;
      SCOPED_TRACE(line);
      const int h = HourOfRow(std::stoi(f[0].substr(0, 4)), std::stoi(f[0].substr(5, 2)), std::stoi(f[0].substr(8, 2)),
                              std::stoi(f[1].substr(0, 2)), station.offset);
      const ClimateHour& hour = year.hour(h);
      ASSERT_TRUE(hour.present);
      given[static_cast<std::size_t>(h)] = true;
      const double dry = Comma(f[7]), dew = Comma(f[8]), pressurePa = Comma(f[3]) * 100.0;
      EXPECT_NEAR(hour.dryBulb, dry, 1e-9);
      EXPECT_NEAR(hour.stationPressurePa, pressurePa, 1e-6);
      // The tenth nearest the wet bulb.
      const double wet = WetBulb(dry, dew, pressurePa);
      EXPECT_LE(std::fabs(hour.wetBulb - wet), 0.05 + 1e-6)
          << std::setprecision(15) << "read " << hour.wetBulb << ", computed " << wet;
      ++compared;
    }
    // Three days of January and two of December, every row an hour.
    EXPECT_EQ(compared, 120);
    EXPECT_EQ(year.hoursWithValue(), compared);
    for (int h = 0; h < HoursPerClimateYear; ++h) EXPECT_EQ(year.hour(h).hasValue(), given[static_cast<std::size_t>(h)]);

    // The same bytes with the accents lost as the portal's later exports lose them.
    std::string lost = test::ReadFileBytes(path);
    for (char& c : lost) c = static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
    test::TempDir dir;
    const ClimateYear same = ReadClimateYear(dir.write("perdido.csv", lost));
    ASSERT_EQ(same.kind, ClimateFileKind::Station);
    for (int h = 0; h < HoursPerClimateYear; ++h) {
      ASSERT_EQ(same.hour(h).present, year.hour(h).present);
      ASSERT_EQ(same.hour(h).wetBulb, year.hour(h).wetBulb);
    }
  }
}

}  // namespace
}  // namespace termalis
