#include "climate/ClimateYear.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/EpwTestYear.h"
#include "common/Sha256.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

// Each sample EPW gives, hour by hour, the dry and wet bulbs of its
// fixed-column conversion in data/ (data/README.md).
TEST(ClimateYear, AnEpwGivesTheHoursOfItsFixedColumnYear) {
  for (const char* place : {"SAO_PAULO", "MANAUS", "TUCSON"}) {
    SCOPED_TRACE(place);
    const ClimateYear fixed = ReadClimateYear(test::DataFile(std::string(place) + ".TRY"));
    const ClimateYear epw = ReadClimateYear(test::DataFile(std::string("epw/") + place + ".epw"));
    ASSERT_EQ(fixed.status, LoadStatus::Ok) << fixed.message;
    ASSERT_EQ(epw.status, LoadStatus::Ok) << epw.message;
    EXPECT_EQ(epw.kind, ClimateFileKind::Epw);
    EXPECT_EQ(fixed.hoursWithValue(), 8760);
    EXPECT_EQ(epw.hoursWithValue(), 8760);
    for (int h = 0; h < HoursPerClimateYear; ++h) {
      ASSERT_EQ(fixed.hour(h).dryBulb, epw.hour(h).dryBulb) << "hour " << h;
      ASSERT_EQ(fixed.hour(h).wetBulb, epw.hour(h).wetBulb) << "hour " << h;
      ASSERT_EQ(fixed.hour(h).line, h + 1);
      ASSERT_EQ(epw.hour(h).line, h + 1 + EpwHeaderLines);
    }
  }
}

// The hours a file does not give have no value: never 0 °C.
TEST(ClimateYear, HoursTheFileLacksHaveNoValue) {
  test::TempDir dir;
  std::string lines;
  for (int h = 0; h < 100; ++h) lines += "00000250200\n";  // 25.0 °C dry bulb
  const ClimateYear shortYear = ReadClimateYear(dir.write("CURTO.TRY", lines));
  ASSERT_EQ(shortYear.status, LoadStatus::Ok);
  EXPECT_EQ(shortYear.hoursWithValue(), 100);
  EXPECT_TRUE(shortYear.hour(99).inFile());
  EXPECT_DOUBLE_EQ(shortYear.hour(99).dryBulb, 25.0);
  EXPECT_FALSE(shortYear.hour(100).inFile());
  EXPECT_EQ(shortYear.hour(100).line, 0);

  // An EPW with the rows of 1 January 1:00 and 3:00 only.
  const std::string epw = test::EpwHeader() + test::EpwRow(1, 1, 1, "21.5") + test::EpwRow(1, 1, 3, "21.5");
  const ClimateYear sparse = ReadClimateYear(dir.write("poucas.epw", epw));
  ASSERT_EQ(sparse.status, LoadStatus::Ok);
  EXPECT_EQ(sparse.hoursWithValue(), 2);
  EXPECT_TRUE(sparse.hour(0).present);
  EXPECT_FALSE(sparse.hour(1).present);
  EXPECT_EQ(sparse.hour(1).line, 0);
  EXPECT_EQ(sparse.hour(2).line, 10);
  EXPECT_DOUBLE_EQ(sparse.hour(2).dryBulb, 21.5);
}

TEST(ClimateYear, AFileThatCannotBeOpenedOrReadSaysSo) {
  const ClimateYear missing = ReadClimateYear("/nonexistent/CLIMA.TRY");
  EXPECT_EQ(missing.status, LoadStatus::CannotOpen);
  EXPECT_NE(missing.message.find("/nonexistent/CLIMA.TRY"), std::string::npos);
  EXPECT_EQ(missing.hoursWithValue(), 0);

  // UTF-16 is refused before anything is read: no hour, no invented value.
  test::TempDir dir;
  std::string utf16 = "\xFF\xFE";
  for (const char c : test::EpwHeader() + test::EpwRow(1, 1, 1, "21.5")) utf16 += std::string{c, '\0'};
  const ClimateYear wide = ReadClimateYear(dir.write("largo.epw", utf16));
  EXPECT_EQ(wide.status, LoadStatus::ReadError);
  EXPECT_TRUE(wide.refused);
  EXPECT_NE(wide.message.find("largo.epw"), std::string::npos);
  EXPECT_EQ(wide.hoursWithValue(), 0);
}

// The digest is that of the bytes read: the whole file, or as much as the
// reader took before its line limit, and it says which.
TEST(ClimateYear, TheDigestIsOfTheBytesRead) {
  test::TempDir dir;
  std::string year;
  for (int h = 0; h < 8760; ++h) year += "00000250200 resto da linha\r\n";
  const std::string whole = dir.write("ANO.TRY", year);
  const ClimateYear read = ReadClimateYear(whole, {.digest = true});
  EXPECT_TRUE(read.wholeFileRead);
  EXPECT_EQ(read.bytesRead, static_cast<long long>(year.size()));
  EXPECT_EQ(read.sha256, Sha256Hex(year));
  EXPECT_EQ(ReadClimateYear(whole).sha256, "") << "no digest unless asked for";

  std::string endless;
  for (long long line = 0; line < MaxClimateFileLines + 5000; ++line) endless += "00000250200\n";
  const ClimateYear longFile = ReadClimateYear(dir.write("LONGO.TRY", endless), {.digest = true});
  EXPECT_FALSE(longFile.wholeFileRead);
  EXPECT_TRUE(longFile.health.stoppedEarly);
  EXPECT_LT(longFile.bytesRead, static_cast<long long>(endless.size()));
  EXPECT_EQ(longFile.sha256, Sha256Hex(std::string_view(endless).substr(0, static_cast<std::size_t>(longFile.bytesRead))));
}

// The lines each hour came from, kept for an explanation that quotes them.
TEST(ClimateYear, KeepsTheLineOfEachHourWhenAsked) {
  test::TempDir dir;
  const std::string epw = test::EpwHeader() + test::EpwRow(1, 1, 2, "21.5") + "\r\n" + test::EpwRow(1, 1, 3, "22.0");
  const ClimateYear year = ReadClimateYear(dir.write("linhas.epw", epw), {.keepLineTexts = true});
  ASSERT_EQ(year.lineTexts.size(), 8760u);
  EXPECT_EQ(year.lineTexts[0], "");
  EXPECT_EQ(year.lineTexts[1] + "\r\n", test::EpwRow(1, 1, 2, "21.5"));
  EXPECT_EQ(year.hour(2).line, 11) << "the blank line counts";
  EXPECT_EQ(year.lineTexts[2] + "\r\n", test::EpwRow(1, 1, 3, "22.0"));
}

}  // namespace
}  // namespace termalis
