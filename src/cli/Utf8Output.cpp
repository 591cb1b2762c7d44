/*
 * Writes gather in held_, and pass() sends its decodable front on to the target, leaving a cut
 * character behind until finish() flushes it. xsputn() and overflow() report success even after a
 * failed write, so a caller learns of the loss from sync(), finish() or failed().
 */
#include "Utf8Output.h"

#include <cerrno>
#include <string_view>

#include "common/Utf8.h"

namespace termalis::cli {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

}  // namespace

void Utf8Output::fail() {
  if (failed_) return;
  failed_ = true;
  error_ = errno != 0 ? errno : EIO;
}

void Utf8Output::pass(bool final) {
  std::string out;
  std::size_t i = 0;
  while (i < held_.size()) {
    const int length = Utf8CharacterLength(std::string_view(held_).substr(i));
    // A negative length stops the loop and keeps the bytes from i on for the next write; on the
    // final pass they are replaced one byte at a time.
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
  if (out.empty() || failed_) return;
  if (escapeControls_) out = EscapeControls(out, true);
  // Cleared so that fail() cannot take an errno left by an earlier call for the cause of this one.
  errno = 0;
  const auto size = static_cast<std::streamsize>(out.size());
  if (target_->sputn(out.data(), size) != size) fail();
}

bool Utf8Output::finish() {
  pass(true);
  if (!failed_) {
    errno = 0;
    if (target_->pubsync() != 0) fail();
  }
  return !failed_;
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
  if (failed_) return -1;
  errno = 0;
  if (target_->pubsync() != 0) {
    fail();
    return -1;
  }
  return 0;
}

}  // namespace termalis::cli
