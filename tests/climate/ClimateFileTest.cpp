/*
 * Writes short files of chosen bytes into a temporary folder and reads them back, to pin down
 * where a line ends and what its two temperature fields give. ClimateFile holds the position, the
 * count of lines and the failure state; ReadClimateRecord and SkipClimateLines move that one
 * position forward, so the order of calls in a test decides which line is read. Damaged fields
 * read as 0.0 and are no failure, and neither is reading past the end. A line over the limit or an
 * error from the system does set the failure state, with its reason.
 */
#include "climate/ClimateFile.h"

#include "climate/ClimateRecordSource.h"
#include "common/SystemError.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <string>
#include <vector>

namespace termalis {
namespace {

using test::DataFile;
using test::TempDir;

// EXPECT_DOUBLE_EQ allows a few units in the last place, and the printed digits make such small
// differences visible. A failure is reported at these lines, so callers in a loop name their case
// with SCOPED_TRACE.
void ExpectRecord(const ClimateRecord& r, double dryBulb, double wetBulb) {
  EXPECT_DOUBLE_EQ(r.dryBulb, dryBulb) << std::setprecision(15) << "dry bulb " << r.dryBulb;
  EXPECT_DOUBLE_EQ(r.wetBulb, wetBulb) << std::setprecision(15) << "wet bulb " << r.wetBulb;
}

struct LineCase {
  const char* name;
  // A std::string and not a C string, because one case holds a NUL byte; that case gives its
  // length outright so that the bytes after the NUL are kept.
  std::string bytes;  // one line with its line end
  double dryBulb;
  double wetBulb;
};

// Each case is followed by a plain line, to show that the reader has
// consumed exactly that one line with its line end.
TEST(ReadClimateRecord, ReadsTheFixedFieldsOfOneLine) {
  // One blank and 625 times eight characters: 5001 more bytes on a line whose fields end at the
  // eleventh.
  const std::string garbage = [] {
    std::string s = " ";
    for (int i = 0; i < 625; ++i) s += "garbage-";
    return s;
  }();
  // Five bytes are skipped, then come two fields of three bytes in tenths of a degree: in "
  // 1235187" they are 235 and 187, so 23.5 and 18.7. Bytes are counted, not characters. A
  // byte-order mark uses up three of the skipped five, and the fields of that line become "  1"
  // and "228", which is 0.1 and 22.8.
  const LineCase cases[] = {
      {"fields 235 and 187", "    1235187 01/01 01\r\n", 23.5, 18.7},
      {"a digit then blanks is not a number", "    15  187\r\n", 0.0, 18.7},
      {"blanks then a digit", "    1  5 87\r\n", 0.5, 8.7},
      {"negative value", "    1-12 87\r\n", -1.2, 8.7},
      {"blank fields", "    1      \r\n", 0.0, 0.0},
      {"line of 7 characters", "    124\r\n", 2.4, 0.0},
      {"line of 4 characters", "    \r\n", 0.0, 0.0},
      {"empty line", "\r\n", 0.0, 0.0},
      {"explicit sign; a trailing point is not a number", "    1 +5-3. 01/01 11\r\n", 0.5, 0.0},
      {"exponent; a trailing point is not a number", "    11e2 1. 01/01 12\r\n", 10.0, 0.0},
      {"letter inside a field", "    12x5211\r\n", 0.0, 21.1},
      {"NUL byte inside a field", std::string("    12\0" "5210\r\n", 13), 0.0, 21.0},
      {"a tab is not a blank", "    1221\t11\r\n", 22.1, 0.0},
      {"byte-order mark is three skipped characters", "\xEF\xBB\xBF    1228211\r\n", 0.1, 22.8},
      {"two-byte character counts as two", "   \xC2\xB0" "1222211\r\n", 12.2, 22.1},
      {"bare LF line end", "    1235187\n", 23.5, 18.7},
      {"CR LF right after a short field", "    1 2\r\n", 0.2, 0.0},
      {"lone CR is an ordinary character", "    1 2\r210\r\n", 0.0, 21.0},
      {"lone CR in the skipped characters", "  \r  235187\r\n", 23.5, 18.7},
      {"over-long line", "    1239217" + garbage + "\r\n", 23.9, 21.7},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile file;
    ASSERT_TRUE(file.open(dir.write("case.TRY", c.bytes + "    1100050\r\n")));
    ExpectRecord(ReadClimateRecord(file), c.dryBulb, c.wetBulb);
    // The plain line that follows has the fields 100 and 050. One byte too many or too few taken
    // from the case before would shift them.
    ExpectRecord(ReadClimateRecord(file), 10.0, 5.0);
    // A field that is no number gives 0.0 but does not count as a failed reading.
    EXPECT_FALSE(file.failed());
  }
}

TEST(ReadClimateRecord, EveryLinePastTheEndReadsAsEmpty) {
  const struct {
    const char* name;
    std::string bytes;
    double lastDryBulb;
  } cases[] = {
      {"last line ended", "    1235187\r\n    1100050\r\n", 10.0},
      {"last line without its line end", "    1235187\r\n    1100050", 10.0},
      {"file cut between CR and LF", "    1235187\r\n    1 2\r", 0.2},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile file;
    ASSERT_TRUE(file.open(dir.write("short.TRY", c.bytes)));
    ExpectRecord(ReadClimateRecord(file), 23.5, 18.7);
    // In the file cut after its CR, the CR at the very end closes the line. Taken as a character
    // it would make the field " 2" plus CR, which is no number, and the result would be 0.0
    // instead of 0.2.
    EXPECT_DOUBLE_EQ(ReadClimateRecord(file).dryBulb, c.lastDryBulb);
    // Skipping far beyond the end does no harm: the records after it are empty and the file has
    // not failed.
    SkipClimateLines(file, 1000);
    for (int i = 0; i < 3; ++i) ExpectRecord(ReadClimateRecord(file), 0.0, 0.0);
    EXPECT_FALSE(file.failed());
  }
}

TEST(SkipClimateLines, SkipsWholeLinesAndNothingBelowOne) {
  TempDir dir;
  const std::string path =
      dir.write("skip.TRY", "    1010010\r\n    1020020 long trailer\r\n\r\n    1040040\n");
  ClimateFile file;
  ASSERT_TRUE(file.open(path));
  SkipClimateLines(file, 0);
  SkipClimateLines(file, -5);
  ExpectRecord(ReadClimateRecord(file), 1.0, 1.0);
  SkipClimateLines(file, 2);
  ExpectRecord(ReadClimateRecord(file), 4.0, 4.0);
}

TEST(ReadClimateRecord, DamagedPortoAlegreLinesReadByteByByte) {
  // Values by our number rule: "5." and "1." are not numbers, so lines 11 and
  // 12 give 0.0 for their wet bulb.
  const struct {
    // Used for the trace alone. The file is read straight through, so the table has to list its
    // lines from 1 on without a gap.
    int line;
    double dryBulb;
    double wetBulb;
  } expected[] = {
      {1, 0.1, 22.8},  {2, 0.0, 21.1},  {3, 22.1, 0.0},  {4, 22.3, 21.0}, {5, 0.0, 21.0},
      {6, 12.2, 22.1}, {7, 22.1, 0.0},  {8, 23.9, 21.7}, {9, 2.4, 0.0},   {10, 0.0, 0.0},
      {11, 0.5, 0.0},  {12, 10.0, 0.0}, {13, 26.1, 22.3},
  };
  ClimateFile file;
  ASSERT_TRUE(file.open(DataFile("damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY")));
  for (const auto& e : expected) {
    SCOPED_TRACE("line " + std::to_string(e.line));
    ExpectRecord(ReadClimateRecord(file), e.dryBulb, e.wetBulb);
  }
  EXPECT_FALSE(file.failed());
}

TEST(ClimateFile, AnEndlessLineStopsTheReading) {
  // A device or binary file without line ends must not be scanned forever.
  TempDir dir;
  // The second line is ten characters over the limit and lies between two good ones.
  const std::string bytes = "    1235187\r\n" + std::string(MaxClimateLineBytes + 10, '7') +
                            "\r\n    1100050\r\n";
  ClimateFile file;
  ASSERT_TRUE(file.open(dir.write("endless.TRY", bytes)));
  ExpectRecord(ReadClimateRecord(file), 23.5, 18.7);
  // The values of this record do not matter; the call is there to meet the long line.
  ReadClimateRecord(file);
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.failureReason(), "a linha 2 tem mais de 1048576 caracteres");
  // The third line holds 10.0 and 5.0, but after a failure the reading does not go on to it.
  ExpectRecord(ReadClimateRecord(file), 0.0, 0.0);
}

TEST(ClimateFile, ALineOfExactlyTheLimitIsStillRead) {
  TempDir dir;
  // The fixed part has 11 characters, so the filling brings the line to exactly the limit. The CR
  // LF is not counted.
  const std::string bytes = "    1235187" + std::string(MaxClimateLineBytes - 11, 'x') +
                            "\r\n    1100050\r\n";
  ClimateFile file;
  ASSERT_TRUE(file.open(dir.write("limit.TRY", bytes)));
  ExpectRecord(ReadClimateRecord(file), 23.5, 18.7);
  ExpectRecord(ReadClimateRecord(file), 10.0, 5.0);
  EXPECT_FALSE(file.failed());
}

TEST(ClimateFile, ReadingADirectoryFailsWithTheSystemReason) {
  TempDir dir;
  ClimateFile file;
  // Opening a directory succeeds; the error appears with the first read. A caller therefore has to
  // ask failed() after reading, not just look at the result of open().
  ASSERT_TRUE(file.open(dir.path().string()));
  ExpectRecord(ReadClimateRecord(file), 0.0, 0.0);
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.failureReason(), SystemErrorText(EISDIR));
}

TEST(ClimateFile, OpeningAMissingFileFails) {
  TempDir dir;
  ClimateFile file;
  EXPECT_FALSE(file.open((dir.path() / "none.TRY").string()));
  EXPECT_FALSE(file.isOpen());
}


TEST(ClimateFile, CountsOnlyTheLinesThatAreThere) {
  const struct {
    const char* name;
    std::string bytes;
    long long lines;
  } cases[] = {
      {"empty file", "", 0},
      {"one line ended", "    1235187\r\n", 1},
      {"one line without its end", "    1235187", 1},
      {"an empty line", "\r\n", 1},
      {"two empty lines", "\n\n", 2},
      {"two lines, the last unended", "a\r\nb", 2},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile file;
    ASSERT_TRUE(file.open(dir.write("count.TRY", c.bytes)));
    // Five calls are more than any case has lines, so the calls past the end must leave the count
    // alone. With no buffer and a size of 0 the lines are passed over without being kept.
    for (int i = 0; i < 5; ++i) file.readLine(nullptr, 0);
    EXPECT_EQ(file.linesRead(), c.lines);
    EXPECT_FALSE(file.failed());
  }
}

// Lone CR line ends, as an old Mac writes them, end lines where the file's
// first bytes hold no LF; elsewhere a CR is a character of its line.
TEST(ClimateFile, LoneCarriageReturnsEndLinesOnlyInAFileWithoutLineFeeds) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"lone CRs", "a\rb\r\rc", {"a", "b", "", "c"}},
      // Past the first 64 KiB: a CR LF, a LF (the long line is kept to 64 bytes).
      {"lone CRs, a CR LF and a LF later", "a\r" + std::string(70000, 'x') + "\r\nc\nd\r",
       {"a", std::string(64, 'x'), "c", "d"}},
      {"a CR inside a line of LF ends", "a\rb\nc\r\n", {"a\rb", "c"}},
      {"CR CR LF", "a\r\r\nb\r\r\n", {"a\r", "b\r"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile file;
    ASSERT_TRUE(file.open(dir.write("cr.TRY", c.bytes)));
    std::vector<std::string> lines;
    char kept[64];
    // The line count is noted before each read, and the loop ends when a read does not raise it.
    // The returned length cannot show the end, since an empty line gives 0 as well.
    for (long long before = 0; before = file.linesRead(), true;) {
      const int n = file.readLine(kept, sizeof kept);
      if (file.linesRead() == before) break;
      // Built from the returned length, which does not depend on a NUL after the kept characters
      // and keeps one inside them.
      lines.emplace_back(kept, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_FALSE(file.failed());
  }
}

TEST(ClimateFile, LooksAtItsFirstBytesWithoutReadingThem) {
  const struct {
    const char* name;
    std::string bytes;
    bool epw;
  } cases[] = {
      {"EPW header", "LOCATION,Manaus,AM\r\n", true},
      {"any case", "Location,Manaus\r\n", true},
      {"after a byte-order mark", "\xEF\xBB\xBFLOCATION,Manaus\r\n", true},
      {"fixed-column line", "    1235187\r\n", false},
      {"without the comma", "LOCATION Manaus\r\n", false},
      {"shorter than the prefix", "LOC", false},
      {"empty", "", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClimateFile file;
    ASSERT_TRUE(file.open(dir.write("first.txt", c.bytes)));
    // The comparison ignores case and passes over a byte-order mark.
    EXPECT_EQ(file.startsWith("LOCATION,"), c.epw);
    char kept[64];
    const int count = file.readLine(kept, 64);
    // For a text without a line end find_first_of gives npos, and substr then takes the whole of
    // it.
    const std::string firstLine = c.bytes.substr(0, c.bytes.find_first_of("\r\n"));
    // The whole first line is still there, byte-order mark included, so the look at the first
    // bytes has not moved the reading position.
    EXPECT_EQ(std::string(kept, static_cast<std::size_t>(count)), firstLine);
    // Once reading has begun the question is not asked of the file any more.
    EXPECT_FALSE(file.startsWith(""));
  }
}

}  // namespace
}  // namespace termalis
