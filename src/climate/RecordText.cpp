/*
 * Turns the raw bytes of header fields into bounded UTF-8 text and range-checked numbers, and
 * formats places, UTC offsets and year lists for display. No function keeps state, so they can be
 * called in any order. A number that was not read travels as NaN, which fails the range
 * comparisons here.
 */
#include "climate/RecordText.h"

#include "common/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace termalis {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string EpwLocation::placeName() const {
  std::string name;
  for (const std::string* part : {&city, &state, &country}) {
    if (part->empty() || *part == "-") continue;
    if (!name.empty()) name += ", ";
    name += *part;
  }
  return name;
}

std::string HeaderText(std::string_view field, std::size_t maxBytes) {
  field = Trim(field);
  while (!field.empty() && field.front() == '"') field.remove_prefix(1);
  while (!field.empty() && field.back() == '"') field.remove_suffix(1);
  // Trimmed again because blanks may also lie inside the quotes.
  field = Trim(field);
  std::string utf8 = Utf8OrLatin1(field);
  std::string text;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    const int length = Utf8CharacterLength(rest);
    const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    const auto lead = static_cast<unsigned char>(rest.front());
    const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
    // C1 controls, U+0080 to U+009F, are the two bytes C2 80 to C2 9F.
    const bool c1 = n == 2 && lead == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0;
    if (!control && !c1) {
      // With 99 bytes kept of 100, a two-byte letter ends the text at 99 rather than being split.
      if (text.size() + n > maxBytes) break;
      text.append(rest.substr(0, n));
    }
    // Drops at least one byte, or the loop would never end on a length of zero.
    rest.remove_prefix(n == 0 ? 1 : n);
  }
  return text;
}

double HeaderNumber(std::optional<double> value, HeaderRange range) {
  return value && *value >= range.low && *value <= range.high ? *value : EpwLocation::NotRead;
}

bool IsBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  return text;
}

std::string UtcOffsetText(double hours) {
  // Negated so that NaN, which fails every comparison, also gives "UTC?".
  if (!(std::fabs(hours) <= 24.0)) return "UTC?";
  // Minutes come from the magnitude, the sign being printed apart: -9.5 gives 570, so 9 and 30.
  const long minutes = std::lround(std::fabs(hours) * 60.0);
  char text[48];
  if (minutes % 60 == 0) {
    // An offset that rounds to zero minutes, such as -0.001, prints "UTC+0".
    std::snprintf(text, sizeof text, "UTC%c%ld", hours < 0 && minutes > 0 ? '-' : '+', minutes / 60);
  } else {
    std::snprintf(text, sizeof text, "UTC%c%ld:%02ld", hours < 0 ? '-' : '+', minutes / 60, minutes % 60);
  }
  return text;
}

std::string YearListText(const std::vector<int>& years) {
  std::string list;
  for (std::size_t i = 0; i < years.size(); ++i) list += (i == 0 ? "" : ", ") + std::to_string(years[i]);
  return list;
}

}  // namespace termalis
