#include "Utf8Output.h"

#include <string_view>

#include "common/Utf8.h"

namespace termalis::cli {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

}  // namespace

void Utf8Output::pass(bool final) {
  std::string out;
  std::size_t i = 0;
  while (i < held_.size()) {
    const int length = Utf8CharacterLength(std::string_view(held_).substr(i));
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
