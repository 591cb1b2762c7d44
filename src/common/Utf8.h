#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace termalis {

// The length in bytes of the well-formed UTF-8 character at the start of
// `s` (no overlong forms, surrogates or code points beyond U+10FFFF); 0 when
// it is malformed; -1 when `s` ends inside what may still become one.
int Utf8CharacterLength(std::string_view s);

// Decodes one character at `i`, moving `i` past it; a malformed byte gives
// U+FFFD and moves past that byte alone.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

// The byte that a reader of Windows-1252 or Latin-1 turned into this code
// point (U+0192 from 0x83, U+0083 from 0x83, U+00E7 from 0xE7); -1 for a
// code point neither gives.
int SingleByteOf(char32_t cp);

// True when the whole text is well-formed UTF-8: a text that ends inside a
// character is not.
bool IsUtf8(std::string_view s);
// The text as UTF-8: as it is when it is UTF-8 already, else read as Latin-1
// (each byte its own character), as the climate files' headers come in both.
std::string Utf8OrLatin1(std::string_view s);

// The number of characters of a UTF-8 text (what a fixed-width column counts).
std::size_t CharacterCount(std::string_view utf8);

// The first `count` characters of a UTF-8 text (a character is never cut in two).
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

// The text with each control character (C0, DEL, C1; the line break too
// unless `keepLineBreaks`) written as a visible escape, "\x1B" or "\u009B",
// so that a terminal shows a name holding an ESC or a BEL instead of obeying
// it. Malformed bytes are left as they are.
std::string EscapeControls(std::string_view text, bool keepLineBreaks = false);

// The UTF-8 text in Windows-1252 bytes; a character the code page lacks, or
// a malformed byte, becomes "?".
std::string ToWindows1252(std::string_view utf8);

}  // namespace termalis
