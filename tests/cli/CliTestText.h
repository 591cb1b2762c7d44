#pragma once

// What the tool's tests share: the sample climates and small readings of
// what the tool printed.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/EpwTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {

inline const std::string SaoPaulo = test::DataFile("SAO_PAULO.TRY");
inline const std::string SaoPauloEpw = test::DataFile("epw/SAO_PAULO.epw");
inline const std::string Tucson = test::DataFile("epw/TUCSON.epw");

inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small EPW: the header and rows of 1 January hours 1 to `hours`, with
// row texts replaced by hour; the rest of the year is missing.
inline std::string EpwText(int hours, const std::map<int, std::string>& replaced = {}) {
  std::string text = test::EpwHeader();
  for (int h = 1; h <= hours; ++h) {
    const auto it = replaced.find(h);
    text += it != replaced.end() ? it->second : test::EpwRow(1, 1, h, "25.0", "15.0", "50");
  }
  return text;
}

// The words of a line, and the line's words but the last n joined as its label.
inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline std::string LabelOf(const std::vector<std::string>& words, std::size_t n) {
  std::string label;
  for (std::size_t i = 0; i + n < words.size(); ++i) label += (i ? " " : "") + words[i];
  return label;
}

// True when the text is well-formed UTF-8 throughout.
inline bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                               : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace termalis::cli
