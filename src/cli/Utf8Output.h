#pragma once

#include <streambuf>
#include <string>
#include <string_view>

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

// A file descriptor as a stream buffer that checks every write and hands the
// system whole lines: what it holds goes out up to its last line end once
// the buffer is full, and all of it on a flush. The first failure is kept
// with its errno and what follows is dropped. When a write to a regular file
// fails part way (a full disk, a quota, a file-size limit), the file is cut
// back to the end of the last whole line written, so that a reader finds
// whole rows only; a pipe or a terminal cannot be taken back.
class DescriptorOutput : public std::streambuf {
public:
  explicit DescriptorOutput(int fd);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Writes what is held; false when this or an earlier write failed.
  bool flushAll();
  int error() const { return error_; }
  // True once anything was given to it, written or not.
  bool given() const { return given_; }

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

private:
  // Writes the held bytes, all of them or those up to the last line end.
  void drain(bool all);
  void write(std::string_view bytes);

  int fd_;
  bool regular_ = false, append_ = false;
  std::string held_;
  bool given_ = false;
  int error_ = 0;
};

}  // namespace termalis::cli
