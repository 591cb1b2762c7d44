#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text helpers the dated readers share: an EPW's and a station file's
// header give the same place, and their lines are kept and judged alike.

namespace termalis {

// Characters of a line that a dated reader keeps (and that a fixed-column
// year keeps of its lines when their texts are asked for); a standard EPW
// row has about 450, and the fields used are the first ten.
inline constexpr int KeptLineBytes = 4096;

// The place, from an EPW's LOCATION line or a station file's metadata. Texts
// are UTF-8 (a header that is not UTF-8 is read as Latin-1), without control
// characters, at most 100 bytes each; a number that cannot be read is NaN.
struct EpwLocation {
  static constexpr double NotRead = std::numeric_limits<double>::quiet_NaN();
  std::string city, state, country, source, wmo;
  double latitude = NotRead, longitude = NotRead, timeZone = NotRead, elevationM = NotRead;
  // "Sao.Paulo-Congonhas.AP, SP, BRA": city, state and country, leaving out
  // empty ones and "-".
  std::string placeName() const;
};

// "UTC-3", "UTC+5:30" or "UTC-9:30" for hours from UTC; "UTC?" for a zone
// not read or beyond a day.
std::string UtcOffsetText(double hours);

// "2019, 2020, 2021".
std::string YearListText(const std::vector<int>& years);

// A header field as text to show: blanks and quotes around it removed,
// Latin-1 turned into UTF-8 when the bytes are not UTF-8 already, control
// characters dropped, cut to whole characters within maxBytes.
std::string HeaderText(std::string_view field, std::size_t maxBytes = 100);

// The values a header's number may take, both ends included.
struct HeaderRange {
  double low = 0, high = 0;
};
inline constexpr HeaderRange LatitudeRange{-90.0, 90.0};
inline constexpr HeaderRange LongitudeRange{-180.0, 180.0};
inline constexpr HeaderRange ElevationRangeM{-1000.0, 9999.9};

// A header's number when it was read and lies in the range; NotRead otherwise.
double HeaderNumber(std::optional<double> value, HeaderRange range);

// A blank of a line: a space or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// True when the text is blanks only (or empty).
bool IsBlankText(std::string_view text);

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The text without the UTF-8 byte-order mark it may begin with.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace termalis
