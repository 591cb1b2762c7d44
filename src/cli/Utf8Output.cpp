#include "Utf8Output.h"

#include <string_view>

namespace termalis::cli {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Length of the well-formed character at the start of `s`; 0 when it is
// malformed; -1 when `s` ends inside what may still become one.
int CharacterLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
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
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    const unsigned char c = byte(static_cast<std::size_t>(i));
    if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

void Utf8Output::pass(bool final) {
  std::string out;
  std::size_t i = 0;
  while (i < held_.size()) {
    const int length = CharacterLength(std::string_view(held_).substr(i));
    if (length < 0 && !final) break;
    if (length <= 0) {
      out += Replacement;
      ++i;
      continue;
    }
    out.append(held_, i, static_cast<std::size_t>(length));
    i += static_cast<std::size_t>(length);
  }
  held_.erase(0, i);
  if (!out.empty()) target_->sputn(out.data(), static_cast<std::streamsize>(out.size()));
}

void Utf8Output::finish() {
  pass(true);
  target_->pubsync();
}

Utf8Output::int_type Utf8Output::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  held_ += traits_type::to_char_type(c);
  pass(false);
  return c;
}

std::streamsize Utf8Output::xsputn(const char* s, std::streamsize n) {
  held_.append(s, static_cast<std::size_t>(n));
  pass(false);
  return n;
}

int Utf8Output::sync() {
  pass(false);
  return target_->pubsync();
}

}  // namespace termalis::cli
