/*
 * Loads climate years from the sample files and from small files written by the tests, and checks
 * which hours come back with a dry bulb. A load returns its status, a message, the kind of file
 * and the hours, so the tests check the status before they look at the hours. The hours are
 * indexed from 0, and hasValue tells a measured dry bulb from an hour without data.
 */
#include "adaptive/ClimateYear.h"

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace termalis {
namespace {

// Each sample EPW gives, hour by hour, the dry bulbs of its fixed-column
// conversion in data/ (data/README.md).
TEST(ClimateYear, AnEpwGivesTheHoursOfItsFixedColumnYear) {
  for (const char* place : {"SAO_PAULO", "MANAUS", "TUCSON"}) {
    SCOPED_TRACE(place);
    const ClimateYearLoad fixed = LoadClimateYear(test::DataFile(std::string(place) + ".TRY"));
    const ClimateYearLoad epw = LoadClimateYear(test::DataFile(std::string("epw/") + place + ".epw"));
    ASSERT_EQ(fixed.status, LoadStatus::Ok) << fixed.message;
    ASSERT_EQ(epw.status, LoadStatus::Ok) << epw.message;
    EXPECT_EQ(epw.kind, ClimateFileKind::Epw);
    EXPECT_EQ(fixed.hours.hoursWithValue(), 8760);
    EXPECT_EQ(epw.hours.hoursWithValue(), 8760);
    // The dry bulbs are compared for equality, without a tolerance, so both readers must arrive at
    // the same number for the same hour.
    EXPECT_EQ(fixed.hours.dryBulb, epw.hours.dryBulb);
  }
}

// The hours a file does not give have no value: never 0 °C.
TEST(ClimateYear, HoursTheFileLacksHaveNoValue) {
  test::TempDir dir;
  std::string lines;
  for (int h = 0; h < 100; ++h) lines += "00000250200\n";  // 25.0 °C dry bulb
  // A hundred rows fill indexes 0 to 99, so 99 is the last hour with a value and 100 the first
  // without one.
  const ClimateYearLoad shortYear = LoadClimateYear(dir.write("CURTO.TRY", lines));
  ASSERT_EQ(shortYear.status, LoadStatus::Ok);
  EXPECT_EQ(shortYear.hours.hoursWithValue(), 100);
  EXPECT_TRUE(shortYear.hours.hasValue[99]);
  EXPECT_DOUBLE_EQ(shortYear.hours.dryBulb[99], 25.0);
  EXPECT_FALSE(shortYear.hours.hasValue[100]);

  // An EPW with the rows of 1 January 1:00 and 3:00 only.
  std::string epw =
      "LOCATION,Cidade Teste,SP,BRA,TESTE,123456,-23.50,-46.60,-3.0,800.0\r\n"
      "DESIGN CONDITIONS,0\r\nTYPICAL/EXTREME PERIODS,0\r\nGROUND TEMPERATURES,0\r\n"
      "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\r\nCOMMENTS 1,\r\nCOMMENTS 2,\r\n"
      "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\r\n";
  for (const int hour : {1, 3}) {
    // These are the first ten fields of a row, with the dry bulb 21.5 as the seventh; the loop
    // below adds fields 11 to 35.
    std::string row = "2005,1,1," + std::to_string(hour) + ",60,A7A7,21.5,15.0,50,101325";
    for (int field = 11; field <= 35; ++field) row += ",0";
    epw += row + "\r\n";
  }
  const ClimateYearLoad sparse = LoadClimateYear(dir.write("poucas.epw", epw));
  ASSERT_EQ(sparse.status, LoadStatus::Ok);
  EXPECT_EQ(sparse.hours.hoursWithValue(), 2);
  // Hour 1 of 1 January lands at index 0 and hour 3 at index 2, which leaves index 1 as the gap.
  EXPECT_TRUE(sparse.hours.hasValue[0]);
  EXPECT_FALSE(sparse.hours.hasValue[1]);
  EXPECT_TRUE(sparse.hours.hasValue[2]);
  EXPECT_DOUBLE_EQ(sparse.hours.dryBulb[2], 21.5);
}

TEST(ClimateYear, AFileThatCannotBeOpenedSaysSo) {
  const ClimateYearLoad load = LoadClimateYear("/nonexistent/CLIMA.TRY");
  EXPECT_EQ(load.status, LoadStatus::CannotOpen);
  EXPECT_NE(load.message.find("/nonexistent/CLIMA.TRY"), std::string::npos);
  EXPECT_EQ(load.hours.hoursWithValue(), 0);
}

}  // namespace
}  // namespace termalis
