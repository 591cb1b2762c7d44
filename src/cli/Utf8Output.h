#pragma once

#include <streambuf>
#include <string>

namespace termalis::cli {

// Passes text on to another stream buffer as valid UTF-8: a byte that does
// not belong to a well-formed character (a path in Latin-1, say) becomes
// U+FFFD, so that what the tool prints is always UTF-8 and its JSON parses.
// A character split between two writes is held until it is complete.
class Utf8Output : public std::streambuf {
public:
  explicit Utf8Output(std::streambuf* target) : target_(target) {}
  ~Utf8Output() override { finish(); }
  Utf8Output(const Utf8Output&) = delete;
  Utf8Output& operator=(const Utf8Output&) = delete;
  // Passes on what is held, a cut character as U+FFFD, and flushes.
  void finish();

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

private:
  void pass(bool final);

  std::streambuf* target_;
  std::string held_;
};

}  // namespace termalis::cli
