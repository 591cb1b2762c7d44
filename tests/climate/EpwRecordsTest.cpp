/*
 * Checks the turning of EPW text into hourly climate records, and the psychrometric functions
 * under it. Most reader tests build a year as a header and one row per hour, damage or rewrite
 * part of it, and pass the text to ReadEpw, which writes a temporary file and reads it back
 * through EpwRecords. What comes back is the place, one record per hour and the health of the
 * file, and the tests compare all three with the rows they wrote. Hours count from 1, so hour n is
 * records[n - 1], and in an undamaged year its row is line n + 8, after the eight header lines.
 */
#include "climate/EpwRecords.h"
#include "common/NumberText.h"

#include "support/EpwTestYear.h"
#include "climate/EpwPsychrometrics.h"
#include "HealthRanges.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <locale>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace termalis {
namespace {

using test::EpwDryBulb;
using test::EpwHeader;
using test::EpwLineOfHour;
using test::EpwRow;
using test::EpwYearRow;
using test::EpwYearText;
using test::TempDir;
using P = ClimateProblem;

TEST(EpwPsychrometrics, SaturationPressureMatchesTheHandbookTable) {
  // ASHRAE Handbook - Fundamentals 2017, chapter 1, table 3 (IAPWS values);
  // the Hyland-Wexler equations agree with it to 0.03 %.
  const struct {
    double t;
    double pressurePa;
  } cases[] = {{20.0, 2339.3}, {0.01, 611.65}, {30.0, 4247.0}, {40.0, 7385.1}, {-10.0, 259.90}, {-20.0, 103.26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // The tolerance is relative, because the pressures span a factor of about 70: it allows 0.70
    // Pa at 20 °C but only 0.031 Pa at -20 °C.
    EXPECT_NEAR(EpwSaturationPressure(c.t), c.pressurePa, 3e-4 * c.pressurePa) << std::setprecision(15);
  }
  // Below freezing the dew point of a station is over water, above the ice value.
  EXPECT_GT(EpwWaterSaturationPressure(-10.0), EpwSaturationPressure(-10.0));
  EXPECT_NEAR(StandardPressureAtElevation(0.0), 101325.0, 1e-9);
  // 800 m is also the elevation in the test header, so this is the pressure expected later for a
  // row whose own pressure is marked missing.
  EXPECT_NEAR(StandardPressureAtElevation(800.0), 92076.3472274079, 1e-6);
}

TEST(EpwPsychrometrics, WetBulbAsTheTeamConverterComputesIt) {
  // Values of wet_bulb() in shared/tools/epw2try.py for the same inputs; the
  // second and third are the first rows of the Sao Paulo and Tucson EPWs.
  const struct {
    // Equal dry bulb and dew point, as in the 30.0 row, is saturated air, whose wet bulb is the
    // dry bulb itself. The rows at -12.2 and 0.0 °C end below freezing and so exercise the form
    // over ice.
    double t, dewPoint, pressurePa, wetBulb;
  } cases[] = {
      {25.0, 15.0, 101325.0, 18.50346453138627}, {24.0, 21.9, 92473.0, 22.462110524065793},
      {5.6, -2.9, 92100.0, 2.011452822387218},   {-12.2, -16.1, 99500.0, -12.711684756632893},
      {35.0, 5.0, 90000.0, 16.876625943696126},  {30.0, 30.0, 101325.0, 30.0},
      {0.0, -10.0, 101325.0, -3.1696022022515535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " / " + std::to_string(c.dewPoint));
    const auto wetBulb = EpwWetBulb(c.t, EpwWaterSaturationPressure(c.dewPoint), c.pressurePa);
    // The result is optional, and reading an empty one is undefined; ASSERT leaves the test before
    // the dereference below, where EXPECT would go on to it.
    ASSERT_TRUE(wetBulb);
    EXPECT_NEAR(*wetBulb, c.wetBulb, 1e-6) << std::setprecision(15) << *wetBulb;
  }
}

TEST(EpwPsychrometrics, WetBulbConvergesAndRoundTripsOverTheRangeOfClimates) {
  // Steps of 2.5 and 5.0 are exact in binary, so the sums gather no error and both end values are
  // reached: 33 dry bulbs, 9 depressions and 3 pressures make 891 cases.
  for (double t = -30.0; t <= 50.0; t += 2.5) {
    for (double depression = 0.0; depression <= 40.0; depression += 5.0) {
      for (const double p : {60000.0, 88000.0, 101325.0}) {
        SCOPED_TRACE(std::to_string(t) + " " + std::to_string(depression) + " " + std::to_string(p));
        // The dew point is taken over water even below freezing. With t at -10 °C and no
        // depression, this pressure is therefore higher than saturation over ice at t.
        const double pw = EpwWaterSaturationPressure(t - depression);
        const auto wetBulb = EpwWetBulb(t, pw, p);
        ASSERT_TRUE(wetBulb);
        EXPECT_LE(*wetBulb, t);
        // Saturated air at or above freezing must give back the dry bulb, so the round trip is
        // skipped. Below freezing a depression of zero goes on to it, since there the vapour
        // pressure has to be capped first.
        if (depression == 0.0 && t >= 0.0) {
          EXPECT_NEAR(*wetBulb, t, 1e-6);
          continue;
        }
        // Back to the humidity ratio of the vapour, unless the vapour was
        // above saturation over ice and taken as saturated.
        const double usedPw = std::fmin(pw, EpwSaturationPressure(t));
        // For a dew point of 20 °C at 101325 Pa, usedPw is about 2339 Pa and w about 0.0147, so
        // the 1e-8 allowed below is less than one part in a million. The highest usedPw, at 50 °C,
        // stays far below the lowest p of 60000 Pa, which keeps the divisor positive.
        const double w = 0.621945 * usedPw / (p - usedPw);
        // The forward equation is evaluated at the wet bulb found, so the solution is judged by
        // whether it satisfies the equation, not by a stored value.
        EXPECT_NEAR(EpwHumidityRatioFromWetBulb(t, *wetBulb, p), w, 1e-8);
      }
    }
  }
  // Input without a solution gives an empty optional, not a NaN or a made-up number. In the second
  // case the vapour's 1000 Pa is below saturation at 25 °C, so no cap lowers it, and it exceeds
  // the total pressure of 500 Pa.
  EXPECT_FALSE(EpwWetBulb(std::nan(""), 1000.0, 101325.0));
  EXPECT_FALSE(EpwWetBulb(25.0, 1000.0, 500.0));
}

// The result is a whole number of tenths, so 99.9 is 999. The negative halves settle the rule:
// -1.25 is -12.5 tenths and must become -13, where rounding halves upwards would give -12.
TEST(EpwPsychrometrics, TenthsRoundHalfAwayFromZero) {
  const struct {
    double x;
    long long tenths;
  } cases[] = {{26.05, 261}, {26.04, 260}, {-1.25, -13}, {-1.24, -12}, {0.04, 0}, {-0.05, -1}, {99.9, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TenthsHalfAwayFromZero(c.x), c.tenths);
  }
}

// Every hour of an EPW as the plot modes would get it, with its health.
struct EpwRead {
  // Holds 8760 entries whatever the file contains; an hour without a usable row is an entry whose
  // present is false, so positions never shift.
  std::vector<ClimateRecord> records;
  // Filled through a pointer while the records are read, and complete only once readRest has run.
  ClimateHealth health;
  EpwLocation location;
  bool failed = false;
};

// The order of declaration matters: locals are destroyed in reverse, so the file goes before the
// directory that holds it, and the reader before the health it points to.
EpwRead ReadEpw(const std::string& text) {
  TempDir dir;
  ClimateFile file;
  // EXPECT is used because ASSERT expands to a bare return, which does not compile in a function
  // that returns a value.
  EXPECT_TRUE(file.open(dir.write("year.epw", text)));
  EpwRead read;
  EpwRecords hours(file, &read.health);
  read.location = hours.location();
  // One call per hour of the year, not per row: missing rows still use up a call, and the calls go
  // on after a failure.
  for (int n = 1; n <= 8760; ++n) read.records.push_back(hours.readRecord());
  // Accounts for what follows the last hour. Without it, rows after the year would be neither
  // counted in lines nor reported as BeyondYear.
  hours.readRest();
  read.failed = hours.failed();
  return read;
}

// The test year with some hours' rows replaced: by other text, by nothing
// (the row is gone) or by several rows.
std::string YearWith(const std::map<int, std::string>& replaced, int hours = 8760) {
  std::string text = EpwHeader();
  for (int n = 1; n <= hours; ++n) {
    const auto it = replaced.find(n);
    // A replacement must bring its own line ends, since nothing is added here. An empty text
    // removes the line, so {5, ""} leaves 8767 lines and moves each later row up by one.
    text += it == replaced.end() ? EpwYearRow(n) : it->second;
  }
  return text;
}

// The values are texts so that a test can write marks such as "99.9" or letters such as "2x.0".
// The defaults are plain values, which leaves the field a test changes as the only unusual one.
std::string RowOfHour(int n, const std::string& dryBulb, const std::string& dewPoint = "5.0",
                      const std::string& relative = "70", const std::string& pressure = "101325") {
  const auto time = test::TimeOfHour(n);
  return EpwRow(time.month, time.day, time.hour, dryBulb, dewPoint, relative, pressure);
}

using test::ExpectRanges;

TEST(EpwRecords, ACleanYearGivesEveryHourInTenths) {
  const EpwRead read = ReadEpw(EpwYearText());
  EXPECT_FALSE(read.failed);
  EXPECT_TRUE(read.health.clean());
  // Eight header lines and 8760 rows.
  EXPECT_EQ(read.health.lines, 8768);
  EXPECT_EQ(read.health.hoursWithoutPoint, 0);
  for (int n = 1; n <= 8760; ++n) {
    const ClimateRecord& r = read.records[static_cast<std::size_t>(n - 1)];
    ASSERT_TRUE(r.present) << "hour " << n;
    // ASSERT ends the test at the first wrong hour; a shifted year would otherwise print thousands
    // of failures.
    ASSERT_DOUBLE_EQ(r.dryBulb, EpwDryBulb(n)) << "hour " << n;
    ASSERT_LE(r.wetBulb, r.dryBulb) << "hour " << n;
    // Held in tenths, as a fixed-column line.
    ASSERT_DOUBLE_EQ(r.wetBulb * 10.0, std::round(r.wetBulb * 10.0)) << "hour " << n;
  }
  // Hour 150 is 25.0 °C with a 5.0 °C dew point at 101325 Pa: 13.962 °C by
  // the team's converter, 14.0 in tenths.
  EXPECT_DOUBLE_EQ(read.records[149].wetBulb, 14.0);
}

TEST(EpwRecords, ReadsThePlaceFromTheLocationLine) {
  const EpwRead read = ReadEpw(EpwYearText(0));
  EXPECT_EQ(read.location.city, "Cidade Teste");
  EXPECT_EQ(read.location.state, "SP");
  EXPECT_EQ(read.location.country, "BRA");
  EXPECT_EQ(read.location.source, "TESTE");
  EXPECT_EQ(read.location.wmo, "123456");
  // Exact equality is right even for -46.6, which has no exact binary form: the text must be read
  // to the nearest double, as the compiler reads the literal.
  EXPECT_EQ(read.location.latitude, -23.5);
  EXPECT_EQ(read.location.longitude, -46.6);
  EXPECT_EQ(read.location.timeZone, -3.0);
  EXPECT_EQ(read.location.elevationM, 800.0);
  EXPECT_EQ(read.location.placeName(), "Cidade Teste, SP, BRA");
}

TEST(EpwRecords, HeaderTextsAreCleanUtf8AndBadHeadersAreReported) {
  const struct {
    const char* name;
    std::string header;
    // The cut UTF-8 case shows that the choice of encoding is made for the whole field: one broken
    // sequence at its end turns the valid C3 A3 before it into two Latin-1 characters, and the
    // stray 82, a control character there, is dropped. A state of "-" is left out of the name.
    std::string placeName;
    // A bad header costs no hours: the year below it is still expected complete.
    std::vector<ClimateProblemRange> ranges;
  } cases[] = {
      {"Latin-1 city becomes UTF-8", EpwHeader("LOCATION,S\xE3o Paulo,SP,BRA,X,1,-23.6,-46.7,-3,800"),
       "S\xC3\xA3o Paulo, SP, BRA", {}},
      {"UTF-8 cut at the field's end is read as Latin-1",
       EpwHeader("LOCATION,S\xC3\xA3o Paulo \xE2\x82,SP,BRA,X,1,-23.6,-46.7,-3,800"),
       "S\xC3\x83\xC2\xA3o Paulo \xC3\xA2, SP, BRA", {}},
      {"UTF-8 kept, quotes and control characters dropped",
       EpwHeader("LOCATION,\"Bras\xC3\xADlia\x07\",-,BRA,X,1,-15.8,-47.9,-3,1161"), "Bras\xC3\xADlia, BRA", {}},
      {"byte-order mark before LOCATION", "\xEF\xBB\xBF" + EpwHeader(), "Cidade Teste, SP, BRA", {}},
      {"latitude that is not a number", EpwHeader("LOCATION,A,B,C,X,1,norte,-46.6,-3,800"), "A, B, C",
       {{P::BadHeader, 1, 1}}},
      {"longitude out of range", EpwHeader("LOCATION,A,B,C,X,1,-23,-200,-3,800"), "A, B, C",
       {{P::BadHeader, 1, 1}}},
      {"LOCATION line cut short", EpwHeader("LOCATION,A,B,C"), "A, B, C", {{P::BadHeader, 1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.header;
    for (int n = 1; n <= 8760; ++n) text += EpwYearRow(n);
    const EpwRead read = ReadEpw(text);
    EXPECT_EQ(read.location.placeName(), c.placeName);
    ExpectRanges(read.health, c.ranges);
    EXPECT_EQ(read.health.hoursWithoutPoint, 0);
  }

  // A keyword line missing: the DATA PERIODS line is taken for a row, and
  // the first row's hour is then read as header.
  std::string header = EpwHeader();
  // The line end is erased along with the keyword; otherwise an empty line would stay in its place
  // and the header would still have eight lines.
  header.erase(header.find("COMMENTS 2"), std::string("COMMENTS 2,\r\n").size());
  // The year's text starts with the standard header, so cutting off that many bytes leaves just
  // the rows.
  const EpwRead shifted = ReadEpw(header + EpwYearText().substr(EpwHeader().size()));
  ExpectRanges(shifted.health, {{P::BadHeader, 7, 8}, {P::MissingHour, 1, 1}});
  // Seven header lines and 8760 rows; the row taken for header is still counted as a line.
  EXPECT_EQ(shifted.health.lines, 8767);
}

TEST(EpwRecords, DamagedRowsAreLeftOutAndReportedWithTheirLines) {
  const struct {
    const char* name;
    std::string text;
    // Hours expected without a point. This can be empty although a problem is reported, as when
    // the humidity or the pressure is replaced by another source.
    std::vector<int> absentHours;
    // MissingHour ranges count hours, the others count file lines. A row cut after its hour is
    // only a ShortLine, because the hour is known to have had a row; one cut before its hour, or
    // with month 13, cannot be assigned, so its hour is reported missing as well.
    std::vector<ClimateProblemRange> ranges;
    // Counts lines of every kind. The blank line case has two extra after hour 100 and one at the
    // end, 8768 + 3 = 8771.
    long long lines;
  } cases[] = {
      {"a missing hour", YearWith({{5, ""}}), {5}, {{P::MissingHour, 5, 5}}, 8767},
      {"the last three hours missing", YearWith({}, 8757), {8758, 8759, 8760},
       {{P::MissingHour, 8758, 8760}}, 8765},
      {"dry bulb marked 99.9", YearWith({{10, RowOfHour(10, "99.9")}}), {10},
       {{P::MissingValue, EpwLineOfHour(10), EpwLineOfHour(10)}}, 8768},
      {"dew point 99.9: the relative humidity is used", YearWith({{11, RowOfHour(11, "11.1", "99.9")}}), {},
       {{P::HumidityFromRelative, EpwLineOfHour(11), EpwLineOfHour(11)}}, 8768},
      {"dew point 99.9 and humidity 999", YearWith({{12, RowOfHour(12, "11.2", "99.9", "999")}}), {12},
       {{P::MissingValue, EpwLineOfHour(12), EpwLineOfHour(12)}}, 8768},
      {"pressure 999999", YearWith({{13, RowOfHour(13, "11.3", "5.0", "70", "999999")}}), {},
       {{P::PressureReplaced, EpwLineOfHour(13), EpwLineOfHour(13)}}, 8768},
      {"a row cut short", YearWith({{9, "2005,1,1,9,60,A7A7A7A7*0,25.\r\n"}}), {9},
       {{P::ShortLine, EpwLineOfHour(9), EpwLineOfHour(9)}}, 8768},
      {"a row cut before its hour", YearWith({{9, "2005,1\r\n"}}), {9},
       {{P::ShortLine, EpwLineOfHour(9), EpwLineOfHour(9)}, {P::MissingHour, 9, 9}}, 8768},
      {"letters in the dry bulb", YearWith({{14, RowOfHour(14, "2x.0")}}), {14},
       {{P::NotANumber, EpwLineOfHour(14), EpwLineOfHour(14)}}, 8768},
      {"a row given twice", YearWith({{20, EpwYearRow(20) + EpwYearRow(20)}}), {},
       {{P::OutOfOrder, EpwLineOfHour(20) + 1, EpwLineOfHour(20) + 1}}, 8769},
      {"an earlier hour after a later one", YearWith({{31, EpwYearRow(31) + EpwYearRow(2)}}), {},
       {{P::OutOfOrder, EpwLineOfHour(31) + 1, EpwLineOfHour(31) + 1}}, 8769},
      {"month 13", YearWith({{30, EpwRow(13, 1, 6, "20.0")}}), {30},
       {{P::BadTimestamp, EpwLineOfHour(30), EpwLineOfHour(30)}, {P::MissingHour, 30, 30}}, 8768},
      {"dew point above the dry bulb", YearWith({{40, RowOfHour(40, "14.0", "15.0")}}), {},
       {{P::WetAboveDry, EpwLineOfHour(40), EpwLineOfHour(40)}}, 8768},
      {"rows after the year", EpwYearText() + EpwYearRow(1) + EpwYearRow(2), {},
       {{P::BeyondYear, 8769, 8770}}, 8770},
      {"blank lines are no rows", YearWith({{100, EpwYearRow(100) + "\r\n  \r\n"}}) + "\r\n", {}, {}, 8771},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EpwRead read = ReadEpw(c.text);
    // Damaged rows are matters of health; failed is kept for a reading that had to stop.
    EXPECT_FALSE(read.failed);
    ExpectRanges(read.health, c.ranges);
    EXPECT_EQ(read.health.lines, c.lines);
    EXPECT_EQ(read.health.hoursWithoutPoint, static_cast<long long>(c.absentHours.size()));
    for (int n = 1; n <= 8760; ++n) {
      const ClimateRecord& r = read.records[static_cast<std::size_t>(n - 1)];
      const bool absent = std::find(c.absentHours.begin(), c.absentHours.end(), n) != c.absentHours.end();
      ASSERT_EQ(r.present, !absent) << "hour " << n;
      // An absent hour is never a point at 0 °C, and every other hour is its own row.
      if (!absent) {
        // Replaced rows are compared too, so their dry bulb must be the test year's own for that
        // hour, such as 11.1 for hour 11 or 14.0 for hour 40.
        ASSERT_DOUBLE_EQ(r.dryBulb, EpwDryBulb(n)) << "hour " << n;
      }
    }
  }
}

// The year's rows with their first 22 fields (the wind's the last) rewritten by `rewrite`.
std::string WithRowFields(const std::string& text, const std::function<std::string(int, const std::string&)>& rewrite) {
  // Lines are split at the line feed alone, so a carriage return stays in the unchanged tail of
  // the row and is written back with it.
  std::istringstream lines(text);
  std::string out, line;
  for (int n = 1; std::getline(lines, line); ++n) {
    // The eight header lines pass through unchanged.
    if (n > 8) {
      std::string row;
      std::size_t start = 0;
      for (int field = 0; field < 22; ++field) {
        // Needs a comma after each of the first 22 fields, since the next field starts right
        // behind the one found.
        const std::size_t comma = line.find(',', start);
        row += rewrite(field, line.substr(start, comma - start)) + ",";
        start = comma + 1;
      }
      line = row + line.substr(start);
    }
    out += line + "\n";
  }
  return out;
}

TEST(EpwRecords, FieldsWrittenOtherwiseReadAsThePlainOnes) {
  // Rows are read in one pass when written as nearly every EPW is; a field
  // with blanks, a sign or an exponent goes to the general readers. Both
  // must give the same hours and the same health, to the bit.
  // Tucson's winter brings dew points below zero.
  std::ifstream file(test::DataFile("epw/TUCSON.epw"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string plain((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const EpwRead expected = ReadEpw(plain);
  // Guards the comparison below: a file that could not be opened would give two equally empty
  // years, and every later check would pass without testing anything.
  ASSERT_GT(expected.health.usableHours, 8000);
  ASSERT_EQ(expected.records[0].windSpeedMS, 6.2);  // the first row's, every column given
  ASSERT_EQ(expected.records[0].year, 2003);
  // Fields count from 0. The first four are the year, month, day and hour; 4 and 5 are left as
  // written, the latter being the text of source flags.
  const auto numeric = [](int field) { return field <= 3 || field >= 6; };
  const struct {
    const char* name;
    std::function<std::string(int, const std::string&)> rewrite;
  } forms[] = {
      {"blanks around", [&](int field, const std::string& text) { return numeric(field) ? " " + text + "\t" : text; }},
      {"decimals with an exponent and a sign",
       [&](int field, const std::string& text) {
         // The date and time stay as whole numbers; only the measured values take the exponent
         // form.
         if (field < 6) return text;
         std::ostringstream written;
         // Fixes the decimal point as a dot and turns off digit grouping, whatever the global
         // locale is.
         written.imbue(std::locale::classic());
         double value = 0;
         std::from_chars(text.data(), text.data() + text.size(), value);
         // In scientific form this precision writes 18 significant digits, and 17 are enough to
         // recover the same double, so the exact comparisons below are fair. A value of 2.5
         // becomes "+2.50000000000000000e+00".
         written << (value >= 0 ? "+" : "") << std::setprecision(17) << std::scientific << value;
         return written.str();
       }},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const EpwRead read = ReadEpw(WithRowFields(plain, form.rewrite));
    ASSERT_EQ(read.records.size(), expected.records.size());
    for (std::size_t h = 0; h < read.records.size(); ++h) {
      const ClimateRecord& a = read.records[h];
      const ClimateRecord& b = expected.records[h];
      ASSERT_EQ(a.present, b.present) << "hour " << h + 1;
      // Equality is exact, with no tolerance, because both ways of reading must round alike. NaN
      // equals nothing, so the values compared must also be numbers in both readings.
      ASSERT_EQ(a.dryBulb, b.dryBulb) << "hour " << h + 1;
      ASSERT_EQ(a.wetBulb, b.wetBulb) << "hour " << h + 1;
      ASSERT_EQ(a.stationPressurePa, b.stationPressurePa) << "hour " << h + 1;
      ASSERT_EQ(a.year, b.year) << "hour " << h + 1;
      ASSERT_EQ(a.dewPoint, b.dewPoint) << "hour " << h + 1;
      ASSERT_EQ(a.relativeHumidity, b.relativeHumidity) << "hour " << h + 1;
      ASSERT_EQ(a.globalHorizontalWhM2, b.globalHorizontalWhM2) << "hour " << h + 1;
      ASSERT_EQ(a.windDirectionDegrees, b.windDirectionDegrees) << "hour " << h + 1;
      ASSERT_EQ(a.windSpeedMS, b.windSpeedMS) << "hour " << h + 1;
    }
    EXPECT_EQ(read.health.usableHours, expected.health.usableHours);
    EXPECT_EQ(read.health.ranges.size(), expected.health.ranges.size());
  }
}

TEST(EpwRecords, ReplacedValuesGiveTheWetBulbTheConverterWouldGive) {
  const EpwRead read = ReadEpw(YearWith({{11, RowOfHour(11, "11.1", "99.9")},
                                         {13, RowOfHour(13, "11.3", "5.0", "70", "999999")},
                                         {40, RowOfHour(40, "12.0", "13.0")}}));
  // epw2try.py: 11.1 °C at 70 % and 101325 Pa gives 8.395 °C; 11.3 °C with a
  // 5.0 °C dew point at the standard pressure of 800 m (92076 Pa) gives
  // 7.967 °C, against 8.112 °C at 101325 Pa; dew point above the dry bulb is
  // saturated air.
  EXPECT_DOUBLE_EQ(read.records[10].wetBulb, 8.4);
  // The tenths tell the two pressures apart: 7.967 rounds to 8.0, while sea level pressure would
  // give 8.112 and so 8.1.
  EXPECT_DOUBLE_EQ(read.records[12].wetBulb, 8.0);
  EXPECT_DOUBLE_EQ(read.records[39].wetBulb, 12.0);
}

TEST(EpwRecords, ALeapYearDropsTwentyNinthFebruary) {
  std::string text = EpwHeader();
  for (int n = 1; n <= 8760; ++n) {
    text += EpwYearRow(n);
    // After 28 February hour 24, a whole day that is not in the climate year.
    if (n == 59 * 24) {
      // The leap day has its own dry bulb, so a row of it that slipped into 1 March would show in
      // the comparison by hour.
      for (int h = 1; h <= 24; ++h) text += EpwRow(2, 29, h, "33.3");
    }
  }
  const EpwRead read = ReadEpw(text);
  EXPECT_TRUE(read.health.clean());
  // Dropped rows are counted apart from the problems, which is why the health is still clean, but
  // they do count as lines.
  EXPECT_EQ(read.health.leapDayRowsDropped, 24);
  EXPECT_EQ(read.health.lines, 8768 + 24);
  for (int n = 1; n <= 8760; ++n) {
    ASSERT_TRUE(read.records[static_cast<std::size_t>(n - 1)].present) << "hour " << n;
    ASSERT_DOUBLE_EQ(read.records[static_cast<std::size_t>(n - 1)].dryBulb, EpwDryBulb(n)) << "hour " << n;
  }
}

TEST(EpwRecords, AFileOfOnlyAHeaderHasEveryHourMissing) {
  const EpwRead read = ReadEpw(EpwHeader());
  ExpectRanges(read.health, {{P::MissingHour, 1, 8760}});
  // Adjoining missing hours join into one range, while this count still gives each hour.
  EXPECT_EQ(read.health.hoursWithoutPoint, 8760);
  for (const ClimateRecord& r : read.records) ASSERT_FALSE(r.present);

  const EpwRead cut = ReadEpw("LOCATION,A,B,C,X,1,0,0,0,0\r\nDESIGN CONDITIONS,0\r\n");
  ExpectRanges(cut.health, {{P::BadHeader, 3, 3}, {P::MissingHour, 1, 8760}});
}

TEST(EpwRecords, AnyBytesAfterTheHeaderAreReadWithoutFault) {
  // Random rows of digits, commas, signs, points, blanks and stray bytes: the
  // reader must stay within its bounds and account for every line.
  std::mt19937 random(20240611);
  // Six of the 27 characters are commas, so that many rows break into enough fields to get past
  // the check for short lines.
  std::string alphabet = "0123456789,,,,,,.-+ eE\t\r\xFFx";
  // Added by itself because a string built from a literal ends at the first zero byte.
  alphabet += '\0';
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string text = EpwHeader();
    for (int line = 0; line < 2000; ++line) {
      // The generator's raw output is used with a remainder, not a library distribution, whose
      // results may differ between implementations; a failing round can thus be repeated anywhere.
      const int length = static_cast<int>(random() % 120);
      for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      // The alphabet has no line feed, so each round has exactly 2000 rows.
      text += '\n';
    }
    const EpwRead read = ReadEpw(text);
    EXPECT_FALSE(read.failed);
    // Thousands of damaged rows must not let the list of ranges grow without limit.
    EXPECT_LE(read.health.ranges.size(), static_cast<std::size_t>(MaxProblemRanges));
    for (const ClimateRecord& r : read.records) {
      // A random row may happen to form a valid hour; it is then held to the same rules as a real
      // one.
      if (!r.present) continue;
      EXPECT_TRUE(std::isfinite(r.dryBulb) && std::isfinite(r.wetBulb));
      EXPECT_LE(r.wetBulb, r.dryBulb);
    }
  }
}

TEST(EpwRecords, AnOverLongRowStopsTheReadingWithItsLine) {
  const std::string text = EpwYearText(10) + std::string(MaxClimateLineBytes + 5, '7') + "\r\n";
  const EpwRead read = ReadEpw(text);
  EXPECT_TRUE(read.failed);
  EXPECT_TRUE(read.health.stoppedEarly);
  EXPECT_EQ(read.health.stopReason, "a linha 19 tem mais de 1048576 caracteres");
  // Hours read before the stop keep their points.
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(read.records[static_cast<std::size_t>(n - 1)].present);
}

}  // namespace
}  // namespace termalis
