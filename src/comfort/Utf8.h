#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace termalis {

// The first `count` characters of a UTF-8 text (a character is never cut in two).
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

// The UTF-8 text in Windows-1252 bytes; a character the code page lacks becomes "?".
std::string ToWindows1252(std::string_view utf8);

}  // namespace termalis
