#pragma once

#include <streambuf>
#include <string>

namespace termalis::cli {

// Passes text on to another stream buffer as valid UTF-8: a byte that does
// not belong to a well-formed character (a path in Latin-1, say) becomes
// U+FFFD, so that what the tool prints is always UTF-8 and its JSON parses.
// A character split between two writes is held until it is complete. With
// `escapeControls`, every control character but the line break is written
// as a visible escape (EscapeControls), for text bound for a terminal.
//
// A write the target does not take whole is remembered, with its errno:
// what follows is dropped, and failed() says that the output is incomplete.
class Utf8Output : public std::streambuf {
public:
  explicit Utf8Output(std::streambuf* target, bool escapeControls = false)
      : target_(target), escapeControls_(escapeControls) {}
  ~Utf8Output() override { finish(); }
  Utf8Output(const Utf8Output&) = delete;
  Utf8Output& operator=(const Utf8Output&) = delete;
  // Passes on what is held, a cut character as U+FFFD, and flushes; false
  // when any write or the flush failed.
  bool finish();
  bool failed() const { return failed_; }
  // The errno of the first failed write (EIO when the target gave none).
  int error() const { return error_; }

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

private:
  void pass(bool final);
  void fail();

  std::streambuf* target_;
  bool escapeControls_;
  std::string held_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace termalis::cli
