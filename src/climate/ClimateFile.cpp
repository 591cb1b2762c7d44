/*
 * Reads a file forward through one fixed buffer and hands it out as lines, as raw bytes or as a
 * look at its beginning. fill() is the single place that calls fread: the line readers, readAll
 * and the look-ahead methods get their bytes through it, and it also counts them and feeds the
 * digest. The looks at the first bytes work only until reading begins, so encoding and kind have
 * to be told before that. A failure sticks and empties the buffer, and a reader learns of it from
 * failed().
 */
#include "climate/ClimateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "common/SystemError.h"

namespace termalis {

ClimateFile::ClimateFile() = default;

ClimateFile::ClimateFile(std::FILE* stream) : stream_(stream) {}

ClimateFile::~ClimateFile() { close(); }

namespace {

// A path that cannot be examined has neither type and answers false, which leaves the wording to
// the errno.
bool IsPipeOrSocket(const std::string& path) {
  std::error_code ignored;
  const auto type = std::filesystem::status(path, ignored).type();
  return type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket;
}

}  // namespace

bool ClimateFile::open(const std::string& path) {
  close();
  atEnd_ = failed_ = false;
  errorNumber_ = pendingErrorNumber_ = 0;
  linesRead_ = 0;
  openError_ = 0;
  bytesRead_ = 0;
  digest_.reset();
  // Opened without waiting, and refused by what the descriptor is: a FIFO
  // put under the name after any look at the path would otherwise keep the
  // open waiting for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    openError_ = errno;
    return false;
  }
  struct stat status {};
  int error = 0;
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    error = ENXIO;
  } else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errno;  // reads wait as usual once the file is open
  }
  // Binary mode: the line ends are handled here, byte by byte.
  if (error == 0 && (stream_ = ::fdopen(fd, "rb")) == nullptr) error = errno;
  if (error != 0) {
    ::close(fd);
    // Set after the close, which may change errno itself.
    errno = openError_ = error;
    return false;
  }
  return true;
}

bool ClimateFile::openDescriptor(int fd) {
  close();
  atEnd_ = failed_ = false;
  errorNumber_ = pendingErrorNumber_ = 0;
  linesRead_ = 0;
  openError_ = 0;
  bytesRead_ = 0;
  digest_.reset();
  // The duplicate shares its file offset with fd: what is read ahead into the buffer here is gone
  // for any other reader of fd.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    openError_ = errno;
    return false;
  }
  stream_ = ::fdopen(copy, "rb");
  if (stream_ == nullptr) {
    openError_ = errno;
    ::close(copy);
    errno = openError_;
  }
  return stream_ != nullptr;
}

std::string CannotOpenMessage(const std::string& path, int errorNumber) {
  // Asked before the errno is looked at, because open() refuses a FIFO with ENXIO, whose system
  // text would not say what is wrong with the path.
  if (IsPipeOrSocket(path)) {
    return "Arquivo " + path + "  não pode ser lido: não é um arquivo comum (fila ou soquete)";
  }
  // Nothing of that name: the program's own words.
  if (errorNumber == ENOENT || errorNumber == ENOTDIR || errorNumber == ENAMETOOLONG || errorNumber == 0) {
    return "Arquivo " + path + "  não encontrado";
  }
  return "Arquivo " + path + "  não pode ser lido: " + SystemErrorText(errorNumber);
}

std::string ReadErrorMessage(const std::string& path, const std::string& reason) {
  return "Erro ao ler o arquivo " + path + ": " + reason;
}

std::optional<std::string> UnreadableEncoding(ClimateFile& file) {
  // An empty view (an empty file, or one already being read) passes both tests below and gives no
  // reason.
  const std::string_view start = file.firstBytes();
  const bool byteOrderMark = start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF";
  // Without its mark, UTF-16 text puts a NUL beside every ASCII letter.
  const bool zeroBesideLetters = start.size() >= 4 && (start[0] == '\0') != (start[1] == '\0') &&
                                 (start[2] == '\0') != (start[3] == '\0');
  // "LO" in little-endian UTF-16 is 4C 00 4F 00: each pair has exactly one NUL. A pair with two
  // NULs, or with none as in plain ASCII, does not count.
  if (byteOrderMark || zeroBesideLetters) {
    return "o arquivo está em UTF-16; grave-o como texto em UTF-8 ou Latin-1";
  }
  return std::nullopt;
}

// The failure, the counters and the digest stay as they were and can still be asked for after
// closing.
void ClimateFile::close() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  position_ = length_ = 0;
}

// The buffer is emptied because nextByte serves what it holds before it asks fill(), and would go
// on past the failure otherwise.
void ClimateFile::failWith(int errorNumber) {
  failed_ = true;
  errorNumber_ = errorNumber;
  position_ = length_ = 0;
}

// Overwrites the buffer, so it is called only once every byte in it has been taken.
bool ClimateFile::fill() {
  if (failed_ || atEnd_ || stream_ == nullptr) return false;
  if (pendingErrorNumber_ != 0) {
    failWith(pendingErrorNumber_);
    return false;
  }
  // Cleared so that an errno left by an earlier call is not reported as the reason; a failure that
  // sets none counts as EIO.
  errno = 0;
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
  const int readErrno = errno;
  if (got < buffer_.size() && std::ferror(stream_)) {
    // The bytes that did arrive are still good; the failure is reported after them.
    const int reason = readErrno != 0 ? readErrno : EIO;
    if (got == 0) {
      failWith(reason);
      return false;
    }
    pendingErrorNumber_ = reason;
  } else if (got == 0) {
    // A short last block is handed out first; the end is noted by the next call, which gets
    // nothing.
    atEnd_ = true;
    return false;
  }
  position_ = 0;
  length_ = got;
  bytesRead_ += static_cast<long long>(got);
  // Bytes are digested as they enter the buffer, so how the lines are cut or kept makes no
  // difference to the digest.
  if (digest_) digest_->update({reinterpret_cast<const char*>(buffer_.data()), got});
  return true;
}

int ClimateFile::nextByte() {
  if (position_ >= length_ && !fill()) return EndOfData;
  // The buffer holds unsigned char, so a byte FF comes out as 255 and is never taken for EndOfData
  // (-1).
  return buffer_[position_++];
}

int ClimateFile::peekByte() {
  if (position_ >= length_ && !fill()) return EndOfData;
  return buffer_[position_];
}

int ClimateFile::readLine(char* kept, int size) {
  long long length = 0;
  return readLineWithin(kept, size, MaxClimateLineBytes, length);
}

int ClimateFile::readUnboundedLine(char* kept, int size, long long& length) {
  return readLineWithin(kept, size, std::numeric_limits<long long>::max(), length);
}

int ClimateFile::readLineWithin(char* kept, int size, long long bound, long long& length) {
  length = 0;
  if (failed_ || (atEnd_ && position_ >= length_)) return 0;
  // Nothing left: no line at all, not an empty one.
  if (peekByte() == EndOfData) return 0;
  // Decided once, at the first line: the peek above has filled the buffer, and the search covers
  // the block from its beginning. "a\rb\r" gives CR, while a single LF anywhere in the block gives
  // LF.
  if (lineEnd_ == 0) {
    const bool lineFeed = std::memchr(buffer_.data(), '\n', length_) != nullptr;
    lineEnd_ = !lineFeed && std::memchr(buffer_.data(), '\r', length_) != nullptr ? '\r' : '\n';
  }
  // A line whose LF is already in the buffer is taken whole: far shorter than
  // the bound, and a CR just before the LF is its line end.
  const unsigned char* start = buffer_.data() + position_;
  if (const void* end = lineEnd_ == '\n' ? std::memchr(start, '\n', length_ - position_) : nullptr) {
    std::size_t whole = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - start);
    position_ += whole + 1;
    // For "ab\r\n" whole is 3 and the position moves by 4; the CR is then dropped, leaving a
    // length of 2.
    if (whole > 0 && start[whole - 1] == '\r') --whole;
    const std::size_t count = size > 0 ? std::min(whole, static_cast<std::size_t>(size)) : 0;
    if (count > 0) std::memcpy(kept, start, count);
    ++linesRead_;
    length = static_cast<long long>(whole);
    return static_cast<int>(count);
  }
  int count = 0;
  bool ended = false;
  // One turn more than the bound, to read the line end: a line of exactly bound characters still
  // ends well, and one more character leaves the loop with ended false.
  for (; length <= bound; ++length) {
    const int c = nextByte();
    if (c == EndOfData || c == '\n') {
      ended = true;
      break;
    }
    if (c == '\r') {
      // The peek may refill the buffer, but c is already taken, so a CR and LF split between two
      // blocks still make one line end.
      const int after = peekByte();
      if (after == '\n' || after == EndOfData || lineEnd_ == '\r') {
        if (after == '\n') nextByte();
        ended = true;
        break;
      }
    }
    // Characters past size are dropped but still counted in length.
    if (count < size) kept[count++] = static_cast<char>(c);
  }
  if (!ended) failWith(0);
  // Counted even when too long, so that failureReason names this very line. A read error in
  // mid-line also comes here: the part read is returned, and failed() alone tells it from a whole
  // line.
  ++linesRead_;
  return count;
}

bool ClimateFile::readAll(std::string& bytes, long long maxBytes) {
  long long taken = 0;
  while (!failed_ && (position_ < length_ || fill())) {
    const auto count = static_cast<long long>(length_ - position_);
    // The one byte extra tells a file that is too long from one that just fits. With maxBytes 10,
    // a file of 12 bytes gives 11 and false; one of 10 gives 10 and true.
    const long long room = maxBytes + 1 - taken;
    const auto take = static_cast<std::size_t>(std::min(count, room));
    bytes.append(reinterpret_cast<const char*>(buffer_.data() + position_), take);
    position_ += take;
    taken += static_cast<long long>(take);
    if (taken > maxBytes) return false;
  }
  return !failed_;
}

bool ClimateFile::startsWith(std::string_view prefix) {
  // Both are tested because position_ is 0 again after a refill in the middle of the file.
  if (linesRead_ != 0 || position_ != 0) return false;
  if (length_ == 0 && !fill()) return false;
  // The whole prefix must sit in the first buffer, which holds 64 KiB.
  std::string_view start(reinterpret_cast<const char*>(buffer_.data()), length_);
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  if (start.size() < prefix.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(start[i]) != lower(prefix[i])) return false;
  }
  return true;
}

std::string_view ClimateFile::firstBytes() {
  if (linesRead_ != 0 || position_ != 0) return {};
  if (length_ == 0 && !fill()) return {};
  return {reinterpret_cast<const char*>(buffer_.data()), length_};
}

void ClimateFile::startDigest() {
  digest_.emplace();
  // Bytes already looked at (the kind is told from the first ones) count too.
  if (length_ > 0 && bytesRead_ == static_cast<long long>(length_)) {
    // The two counts agree only while the first block is the one block fetched, so the digest
    // starts at the file's first byte. Later than that, it starts with the next block.
    digest_->update({reinterpret_cast<const char*>(buffer_.data()), length_});
  }
}

// Covers the bytes fetched so far; for the digest of a whole file, read to its end first.
std::string ClimateFile::finishDigest() {
  if (!digest_) return "";
  std::string hex = HexOf(digest_->finish());
  digest_.reset();
  return hex;
}

// failed_ is tested again because the peek itself may fail, and it returns EndOfData then too.
bool ClimateFile::reachedEnd() { return !failed_ && peekByte() == EndOfData && !failed_; }

std::string ClimateFile::failureReason() const {
  if (!failed_) return "";
  if (errorNumber_ == 0) {
    return "a linha " + std::to_string(linesRead_) + " tem mais de " +
           std::to_string(MaxClimateLineBytes) + " caracteres";
  }
  return SystemErrorText(errorNumber_);
}

void SkipClimateLines(ClimateFile& file, long long n) {
  // The end of the file does not stop the loop: the remaining calls return at once and count no
  // line.
  for (long long i = 0; i < n && !file.failed(); ++i) file.readLine(nullptr, 0);
}

}  // namespace termalis
