#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace termalis {

// SHA-256 (FIPS 180-4), fed in pieces: the report names the climate file it
// was made from by its digest.
class Sha256 {
public:
  Sha256();
  void update(std::string_view bytes);
  // The digest of everything fed; the object is spent afterwards.
  std::array<std::uint8_t, 32> finish();

private:
  void block(const std::uint8_t* p);
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes fed
};

// The digest in 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
std::string HexOf(const std::array<std::uint8_t, 32>& digest);

}  // namespace termalis
