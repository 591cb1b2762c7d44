#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace termalis {

// Climate files give temperatures in tenths of a degree, so values that
// depend only on a temperature are kept by the tenth, from -70 °C to 70 °C.
// A table holds the value for exactly the double a tenth reads as (k / 10.0),
// so that taking it changes nothing by a bit.
inline constexpr int LowestKeptTenth = -700;
inline constexpr int HighestKeptTenth = 700;
inline constexpr int KeptTenths = HighestKeptTenth - LowestKeptTenth + 1;

// k / 10.0 for each kept tenth, worked out by the compiler with the same
// rounding as at run time: comparing with it costs a load, not a division.
inline constexpr std::array<double, KeptTenths> KeptTenthValues = [] {
  std::array<double, KeptTenths> values{};
  for (int k = LowestKeptTenth; k <= HighestKeptTenth; ++k) {
    values[static_cast<std::size_t>(k - LowestKeptTenth)] = k / 10.0;
  }
  return values;
}();

// k when t is exactly the double k / 10.0, LowestKeptTenth <= k <= HighestKeptTenth.
inline std::optional<int> KeptTenthOf(double t) {
  if (!(t >= LowestKeptTenth / 10.0 && t <= HighestKeptTenth / 10.0)) return std::nullopt;
  // Rounded by hand (std::lround is a library call); whatever the rounding,
  // the comparison admits only the exact tenth.
  const double scaled = t * 10.0;
  const int k = static_cast<int>(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
  if (KeptTenthValues[static_cast<std::size_t>(k - LowestKeptTenth)] != t) return std::nullopt;
  return k;
}

}  // namespace termalis
