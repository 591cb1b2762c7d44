/*
 * Walks UTF-8 text one character at a time, either to cut it or to re-encode it in single bytes.
 * ToWindows1252 gets each code point from NextCodePoint, which always moves its index, so the loop
 * ends on malformed input too.
 */
#include "comfort/Utf8.h"

#include <array>
#include <cstdint>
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

// Decodes one character at `i`, moving `i` past it; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts at it: C3 41 gives U+FFFD, then
    // "A".
    if (i >= s.size() || !IsContinuation(static_cast<unsigned char>(s[i]))) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < utf8.size(); ++n) {
    // The first byte counts whatever it is, so a stray continuation byte still advances.
    ++i;
    while (i < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
  }
  return utf8.substr(0, i);
}

std::string ToWindows1252(std::string_view utf8) {
  std::string bytes;
  // Each character takes at least one byte and yields exactly one, so this is enough.
  bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // These code points equal their byte: C3 A7 decodes to 0xE7 and is stored as E7.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      bytes.push_back(static_cast<char>(cp));
      continue;
    }
    char byte = '?';
    for (std::size_t k = 0; k < HighControlBlock.size(); ++k) {
      // The index gives the byte: U+2122 stands at 25, so it becomes 0x99.
      if (HighControlBlock[k] != 0 && HighControlBlock[k] == cp) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    bytes.push_back(byte);
  }
  return bytes;
}

}  // namespace termalis
