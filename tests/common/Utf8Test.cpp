#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace termalis {
namespace {

// Byte sequences from the UTF-8 definition's well-formed table (RFC 3629):
// what a reader of the tool's output or of a results field meets.
TEST(Utf8, TellsWellFormedMalformedAndUnfinishedCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    int length;
  };
  const Case cases[] = {
      {"ASCII", "a", 1},
      {"two bytes, ã", "\xC3\xA3", 2},
      {"three bytes, €", "\xE2\x82\xAC", 3},
      {"four bytes, U+1F600", "\xF0\x9F\x98\x80", 4},
      {"lone continuation byte", "\x80", 0},
      {"overlong slash", "\xC0\xAF", 0},
      {"overlong three-byte form", "\xE0\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"Latin-1 byte of a path", "\xE9t\xE9", 0},
      {"cut after its lead", "\xE2\x82", -1},
      {"nothing", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8CharacterLength(c.bytes), c.length);
  }
}

// A header field is taken as UTF-8 only when all of it is; any other text
// is read as Latin-1, so a character cut at the end must count as malformed.
TEST(Utf8, TellsWhetherAWholeTextIsUtf8) {
  const struct {
    const char* name;
    std::string text;
    bool utf8;
  } cases[] = {
      {"nothing", "", true},
      {"accented name", "S\xC3\xA3o Paulo \xF0\x9F\x98\x80", true},
      {"Latin-1 name", "S\xE3o Paulo", false},
      {"two-byte character cut at the end", "Bras\xC3", false},
      {"four-byte character cut at the end", "ok\xF0\x9F\x98", false},
      {"surrogate inside", "a\xED\xA0\x80z", false},
      {"lone continuation after a character", "\xC3\xA3\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8(c.text), c.utf8);
  }
}

TEST(Utf8, CountsAndCutsByCharacters) {
  EXPECT_EQ(CharacterCount("Ventilação/Massa"), 16u);
  EXPECT_EQ(CharacterCount("\xE9t\xE9"), 3u);  // each bad byte counts as one character
  EXPECT_EQ(FirstCharacters("Umi. Relativa", 4), "Umi.");
  EXPECT_EQ(FirstCharacters("ããã", 2), "ãã");
  EXPECT_EQ(ToWindows1252("Meia Calça €"),
            "Meia Cal\xE7"
            "a \x80");
  EXPECT_EQ(ToWindows1252("\xC0\xAF"), "??");
}

}  // namespace
}  // namespace termalis
