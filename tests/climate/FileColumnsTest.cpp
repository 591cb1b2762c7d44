// What a dated file says of each hour besides the chart's air: its own dew
// point, relative humidity, radiation, wind and the year of its row, each
// NaN where the file marks it missing or has no such column.

#include "climate/ClimateYear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "support/EpwTestYear.h"
#include "support/StationTestYear.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

constexpr double NaN = HourObservations::None;

// The texts of the fields of an EPW row this test varies.
struct RowTexts {
  std::string year = "2015", dryBulb = "26.0", dewPoint = "22.0", relative = "79", pressure = "100398";
  std::string global = "422", direction = "70", speed = "1.50";
};

// A row of 35 fields, the rest as TMYx writes them.
std::string Row(int month, int day, int hour, const RowTexts& t, char separator = ',') {
  const std::string s(1, separator);
  std::string row = t.year + s + std::to_string(month) + s + std::to_string(day) + s + std::to_string(hour) + s + "0" +
                    s + "?9?9" + s + t.dryBulb + s + t.dewPoint + s + t.relative + s + t.pressure + s + "0" + s +
                    "0" + s + "380" + s + t.global;
  for (int field = 15; field <= 20; ++field) row += s + "0";
  row += s + t.direction + s + t.speed;
  for (int field = 23; field <= 35; ++field) row += s + "0";
  return row + "\r\n";
}

ClimateYear ReadOne(const std::string& text) {
  test::TempDir dir;
  return ReadClimateYear(dir.write("one.epw", text));
}

void ExpectSame(double expected, double actual, const char* what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " is " << std::setprecision(15) << actual;
  } else {
    EXPECT_DOUBLE_EQ(expected, actual) << what;
  }
}

// Each field as an EPW writes it, and its missing marks (EnergyPlus's
// auxiliary programs: 99.9, 999, 9999); written otherwise than plainly, the
// same values.
TEST(FileColumns, AnEpwRowGivesItsOwnColumnsOrNaNWhereTheyAreMarkedMissing) {
  struct Case {
    const char* name;
    RowTexts row;
    double dewPoint, relative, global, direction, speed;
    int year;
    bool present;
  };
  const auto with = [](auto change) {
    RowTexts t;
    change(t);
    return t;
  };
  const Case cases[] = {
      {"plain", {}, 22.0, 79, 422, 70, 1.5, 2015, true},
      {"radiation missing", with([](RowTexts& t) { t.global = "9999"; }), 22.0, 79, NaN, 70, 1.5, 2015, true},
      {"wind missing", with([](RowTexts& t) { t.direction = "999"; t.speed = "999."; }), 22.0, 79, 422, NaN, NaN,
       2015, true},
      {"dew point missing", with([](RowTexts& t) { t.dewPoint = "99.9"; }), NaN, 79, 422, 70, 1.5, 2015, true},
      {"humidity missing", with([](RowTexts& t) { t.relative = "999"; }), 22.0, NaN, 422, 70, 1.5, 2015, true},
      // The air unusable, the hour off the chart: its other columns stay.
      {"dry bulb missing", with([](RowTexts& t) { t.dryBulb = "99.9"; }), 22.0, 79, 422, 70, 1.5, 2015, false},
      {"blanks and signs", with([](RowTexts& t) { t.global = " +422 "; t.speed = "1.5e0"; t.year = " 2015"; }),
       22.0, 79, 422, 70, 1.5, 2015, true},
      {"north as 360", with([](RowTexts& t) { t.direction = "360"; }), 22.0, 79, 422, 360, 1.5, 2015, true},
      {"no year", with([](RowTexts& t) { t.year = "x"; }), 22.0, 79, 422, 70, 1.5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClimateYear year = ReadOne(test::EpwHeader() + Row(1, 1, 1, c.row));
    ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
    const ClimateHour& hour = year.hour(0);
    EXPECT_EQ(hour.hasValue(), c.present);
    ExpectSame(c.dewPoint, hour.observed.dewPoint, "dew point");
    ExpectSame(c.relative, hour.observed.relativeHumidity, "relative humidity");
    ExpectSame(c.global, hour.observed.globalHorizontalWhM2, "global horizontal");
    ExpectSame(c.direction, hour.observed.windDirectionDegrees, "wind direction");
    ExpectSame(c.speed, hour.observed.windSpeedMS, "wind speed");
    EXPECT_EQ(hour.observed.year, c.year);
    // An hour without a row says nothing.
    EXPECT_TRUE(std::isnan(year.hour(1).observed.windSpeedMS));
    EXPECT_EQ(year.hour(1).observed.year, 0);
  }
}

// A row whose fields cannot be trusted gives none of them: too short, or
// shifted by a decimal comma.
TEST(FileColumns, ARowThatCannotBeTrustedGivesNoneOfItsColumns) {
  RowTexts shifted;
  shifted.dryBulb = "26,5";
  std::string shortRow = Row(1, 1, 1, {});
  shortRow.resize(shortRow.find(",0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
  for (const std::string& row : {shortRow + "\r\n", Row(1, 1, 1, shifted)}) {
    const ClimateYear year = ReadOne(test::EpwHeader() + row);
    const HourObservations& o = year.hour(0).observed;
    EXPECT_FALSE(year.hour(0).hasValue());
    EXPECT_TRUE(std::isnan(o.globalHorizontalWhM2) && std::isnan(o.windSpeedMS) && std::isnan(o.dewPoint)) << row;
    EXPECT_EQ(o.year, 2015);
  }
}

// Saved by a Portuguese spreadsheet: ";" and decimal commas, the same values.
TEST(FileColumns, AnEpwSavedByASpreadsheetGivesTheSameColumns) {
  RowTexts commas;
  commas.speed = "2,5";
  commas.dryBulb = "26,0";
  const ClimateYear year = ReadOne(test::SpreadsheetSaved(test::EpwHeader()) + Row(1, 1, 1, commas, ';'));
  ASSERT_TRUE(year.hour(0).hasValue());
  EXPECT_DOUBLE_EQ(year.hour(0).observed.windSpeedMS, 2.5);
  EXPECT_DOUBLE_EQ(year.hour(0).observed.globalHorizontalWhM2, 422);
}

// The header's lines 6 to 8 kept as texts, quotes dropped.
TEST(FileColumns, AnEpwKeepsItsCommentsAndDataPeriods) {
  std::string header = test::EpwHeader();
  header.replace(header.find("COMMENTS 1,escrito pelo teste"), 29,
                 "COMMENTS 1,\"NCEI ISD/ERA5 - #years=[7] Period of Record=2016-2022; Jan=2016\"");
  const ClimateYear year = ReadOne(header + Row(1, 1, 1, {}));
  EXPECT_EQ(year.comments.comments1, "NCEI ISD/ERA5 - #years=[7] Period of Record=2016-2022; Jan=2016");
  EXPECT_EQ(year.comments.comments2, "");
  EXPECT_EQ(year.comments.dataPeriods, "1,1,Data,Sunday, 1/ 1,12/31");
}

// An INMET station's radiation in kJ/m² in the hour, as Wh/m²; its wind;
// its empty night radiation and -9999 missing; the year of the local time.
TEST(FileColumns, AStationFileGivesItsRadiationInWattHoursAndItsWind) {
  const std::string header =
      "REGIAO:;NE\r\nUF:;PE\r\nESTACAO:;RECIFE\r\nCODIGO (WMO):;A301\r\nLATITUDE:;-8,05928\r\n"
      "LONGITUDE:;-34,959239\r\nALTITUDE:;11,3\r\n"
      "Data;Hora UTC;PRECIPITA\xC7\xC3O TOTAL, HOR\xC1RIO (mm);"
      "PRESSAO ATMOSFERICA AO NIVEL DA ESTACAO, HORARIA (mB);RADIACAO GLOBAL (Kj/m\xB2);"
      "TEMPERATURA DO AR - BULBO SECO, HORARIA (\xB0" "C);TEMPERATURA DO PONTO DE ORVALHO (\xB0" "C);"
      "UMIDADE RELATIVA DO AR, HORARIA (%);VENTO, DIRE\xC7\xC3O HORARIA (gr) (\xB0 (gr));"
      "VENTO, RAJADA MAXIMA (m/s);VENTO, VELOCIDADE HORARIA (m/s);\r\n";
  // 15 UTC is 12:00 local time (UTC-3): the hour that ends at noon, hour 12
  // of 10 January; 03 UTC of 1 January is its first.
  const std::string rows = "2020/01/10;1500 UTC;0;1011,8;2246,3;30,5;21,6;71;124;6,1;,8;\r\n"
                           "2020/01/10;1600 UTC;0;1011,8;-3,5;30,1;21,6;71;;;-9999;\r\n"
                           "2020/01/10;1700 UTC;0;1011,8;;29,9;-9999;;360;;2;\r\n";
  test::TempDir dir;
  const ClimateYear year = ReadClimateYear(dir.write("INMET_NE_PE_A301_RECIFE_2020.CSV", header + rows));
  ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
  const int noon = (9 * 24) + 11;
  const HourObservations& a = year.hour(noon).observed;
  EXPECT_DOUBLE_EQ(a.globalHorizontalWhM2, 2246.3 / 3.6);
  EXPECT_DOUBLE_EQ(a.windDirectionDegrees, 124);
  EXPECT_DOUBLE_EQ(a.windSpeedMS, 0.8);  // ",8", as the portal writes it; not the gust's 6.1
  EXPECT_DOUBLE_EQ(a.dewPoint, 21.6);
  EXPECT_DOUBLE_EQ(a.relativeHumidity, 71);
  EXPECT_EQ(a.year, 2020);
  const HourObservations& b = year.hour(noon + 1).observed;
  EXPECT_DOUBLE_EQ(b.globalHorizontalWhM2, 0.0);  // the sensor's offset below zero
  EXPECT_TRUE(std::isnan(b.windDirectionDegrees) && std::isnan(b.windSpeedMS));
  const HourObservations& c = year.hour(noon + 2).observed;
  EXPECT_TRUE(std::isnan(c.globalHorizontalWhM2) && std::isnan(c.dewPoint) && std::isnan(c.relativeHumidity));
  EXPECT_DOUBLE_EQ(c.windDirectionDegrees, 360);
  EXPECT_DOUBLE_EQ(c.windSpeedMS, 2);
  EXPECT_TRUE(std::isnan(year.hour(0).observed.globalHorizontalWhM2));
}

// A fixed-column line has none of these columns.
TEST(FileColumns, AFixedColumnYearHasNoneOfThem) {
  const ClimateYear year = ReadClimateYear(test::DataFile("SAO_PAULO.TRY"));
  for (const ClimateHour& hour : year.hours) {
    const HourObservations& o = hour.observed;
    ASSERT_TRUE(std::isnan(o.dewPoint) && std::isnan(o.relativeHumidity) && std::isnan(o.globalHorizontalWhM2) &&
                std::isnan(o.windDirectionDegrees) && std::isnan(o.windSpeedMS) && o.year == 0);
  }
}

}  // namespace
}  // namespace termalis
