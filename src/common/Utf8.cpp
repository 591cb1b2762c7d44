/*
 * Checks, decodes and converts UTF-8 text, keeping no state between calls. Utf8CharacterLength
 * alone decides what is well formed: IsUtf8 and NextCodePoint rest on it, and CharacterCount and
 * ToWindows1252 step through a text with NextCodePoint, so a malformed byte counts as one
 * character in both. FirstCharacters and EscapeControls scan the bytes themselves and validate
 * nothing.
 */
#include "common/Utf8.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace termalis {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code points of the bytes 0x80..0x9F of Windows-1252 (0 where the byte is undefined).
constexpr std::array<char32_t, 32> HighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

// `i` must be below s.size(), as the lead byte is read whatever the length says. A character cut
// off by the end (-1) is treated like a malformed one; moving at least one byte each time is what
// ends the callers' loops.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const int length = Utf8CharacterLength(s.substr(i));
  const auto lead = static_cast<unsigned char>(s[i]);
  if (length <= 0) {
    ++i;
    return 0xFFFD;
  }
  // Indexed by length, it strips the length bits of the lead. For C3 A7: 0xC3 & 0x1F is 3, then (3
  // << 6) | 0x27 is 0xE7.
  static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = lead & LeadMask[length];
  for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += static_cast<std::size_t>(length);
  return cp;
}

int SingleByteOf(char32_t cp) {
  // Comes before the table, so U+0083 gives 0x83 by itself, while U+0192, at index 3, gives 0x83
  // through the table.
  if (cp <= 0xFF) return static_cast<int>(cp);
  for (std::size_t k = 0; k < HighControlBlock.size(); ++k) {
    if (HighControlBlock[k] != 0 && HighControlBlock[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

int Utf8CharacterLength(std::string_view s) {
  if (s.empty()) return -1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only start overlong forms, so they fall through to 0 with the stray
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    // Tested byte by byte, so a bad byte found before the end wins: E2 82 gives -1, but E2 41
    // gives 0.
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    const unsigned char c = byte(static_cast<std::size_t>(i));
    if (i == 1 ? (c < low || c > high) : !IsContinuation(c)) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view s) {
  while (!s.empty()) {
    const int length = Utf8CharacterLength(s);
    if (length <= 0) return false;
    s.remove_prefix(static_cast<std::size_t>(length));
  }
  return true;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) NextCodePoint(utf8, i);
  return count;
}

// The result views the caller's bytes and lives no longer than they do. Stray continuation bytes
// stay with the character before them.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < utf8.size(); ++n) {
    ++i;
    while (i < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
  }
  return utf8.substr(0, i);
}

std::string ToWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // U+0080 to U+009F are left to the table, which holds none of them, and so become "?", as does
    // the U+FFFD of a malformed byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      bytes.push_back(static_cast<char>(cp));
      continue;
    }
    char byte = '?';
    for (std::size_t k = 0; k < HighControlBlock.size(); ++k) {
      if (HighControlBlock[k] != 0 && HighControlBlock[k] == cp) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    bytes.push_back(byte);
  }
  return bytes;
}

std::string EscapeControls(std::string_view text, bool keepLineBreaks) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const bool c0 = lead < 0x20 || lead == 0x7F;
    // C1 controls, U+0080 to U+009F, are the two bytes C2 80 to C2 9F.
    const bool c1 = lead == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) < 0xA0;
    // A kept line break falls through to the plain copy below.
    if (c0 && !(keepLineBreaks && lead == '\n')) {
      escaped += "\\x";
      escaped += Hex[lead >> 4];
      escaped += Hex[lead & 0xF];
      ++i;
    } else if (c1) {
      const auto code = static_cast<unsigned char>(text[i + 1]);
      escaped += "\\u00";
      escaped += Hex[code >> 4];
      escaped += Hex[code & 0xF];
      i += 2;
    } else {
      escaped += text[i];
      ++i;
    }
  }
  return escaped;
}

std::string Utf8OrLatin1(std::string_view s) {
  // One malformed byte anywhere makes the whole text Latin-1, its valid sequences included.
  if (IsUtf8(s)) return std::string(s);
  std::string utf8;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      // 0xE7 becomes C3 A7: 0xC0 | 3, then 0x80 | 0x27.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

}  // namespace termalis
