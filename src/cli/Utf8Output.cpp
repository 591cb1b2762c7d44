#include "Utf8Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "common/Utf8.h"

namespace termalis::cli {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";
// What DescriptorOutput holds before it writes.
constexpr std::size_t HeldBytes = 16384;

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

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
  struct stat status {};
  regular_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const int flags = ::fcntl(fd, F_GETFL);
  append_ = flags >= 0 && (flags & O_APPEND) != 0;
  held_.reserve(HeldBytes);
}

void DescriptorOutput::write(std::string_view bytes) {
  // Where the bytes go: the file's end for ">>", where another writer may have
  // added since; -1 where the output cannot be cut back.
  const off_t start = regular_ ? ::lseek(fd_, 0, append_ ? SEEK_END : SEEK_CUR) : -1;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error_ = n == 0 || errno == 0 ? EIO : errno;
      break;
    }
  }
  if (error_ == 0 || start < 0) return;
  // Each write starts at a line's start: what went in of it is cut back to its last whole line.
  const std::size_t lineEnd = bytes.substr(0, written).rfind('\n');
  const off_t whole = start + static_cast<off_t>(lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
  // A cut that fails too leaves the error already kept to be reported.
  [[maybe_unused]] const int cut = whole < start + static_cast<off_t>(written) ? ::ftruncate(fd_, whole) : 0;
}

void DescriptorOutput::drain(bool all) {
  const std::size_t end = all ? held_.size() : held_.rfind('\n') + 1;  // 0 when no line has ended
  if (end == 0) return;
  if (error_ == 0) write(std::string_view(held_).substr(0, end));
  held_.erase(0, end);
}

bool DescriptorOutput::flushAll() {
  drain(true);
  errno = error_;
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char one = traits_type::to_char_type(c);
  return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorOutput::xsputn(const char* s, std::streamsize n) {
  given_ = given_ || n > 0;
  if (error_ != 0) {
    errno = error_;
    return 0;
  }
  held_.append(s, static_cast<std::size_t>(n));
  // A line longer than the buffer is held whole until it ends.
  if (held_.size() >= HeldBytes) drain(false);
  if (error_ == 0) return n;
  errno = error_;
  return 0;
}

int DescriptorOutput::sync() { return flushAll() ? 0 : -1; }

}  // namespace termalis::cli
