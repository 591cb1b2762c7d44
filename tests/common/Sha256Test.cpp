// SHA-256 against the examples of FIPS 180-4 (NIST's "SHA256.pdf" and
// "SHA2_Additional.pdf" example values), fed whole and in uneven pieces so
// that the padding at block edges (55, 56 and 64 bytes) is crossed.

#include "common/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace termalis {
namespace {

struct Vector {
  const char* name;
  std::string message;
  const char* digest;
};

TEST(Sha256, GivesTheStandardsDigestsWholeAndInPieces) {
  const Vector vectors[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks (448 bits)", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"55 bytes", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {"56 bytes", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {"64 bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {"a million a", std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(Sha256Hex(v.message), v.digest);
    Sha256 pieces;
    for (std::size_t at = 0, step = 1; at < v.message.size(); at += step, step = step * 2 + 1) {
      pieces.update(std::string_view(v.message).substr(at, step));
    }
    EXPECT_EQ(HexOf(pieces.finish()), v.digest);
  }
}

}  // namespace
}  // namespace termalis
