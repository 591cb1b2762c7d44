#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/Sha256.h"

namespace termalis {

// A line longer than this is taken as a sign that the file is not a climate
// file at all (a device, a binary file): reading stops with a failure instead
// of scanning on without end.
inline constexpr long long MaxClimateLineBytes = 1 << 20;

// A climate file read forward, byte by byte, through a fixed buffer: one byte
// is one character, memory does not grow with the file, and past its end
// every line reads as empty.
class ClimateFile {
public:
  ClimateFile();
  // Takes an open stream and closes it when done (nullptr: nothing open).
  explicit ClimateFile(std::FILE* stream);
  ~ClimateFile();
  ClimateFile(const ClimateFile&) = delete;
  ClimateFile& operator=(const ClimateFile&) = delete;

  // Opens the path for reading; false with errno set when it cannot be opened.
  // A FIFO or a socket is refused (ENXIO) by what the descriptor opened
  // without waiting turns out to be: a blocking open of one waits for a
  // writer that may never come.
  bool open(const std::string& path);
  // Reads a descriptor that is already open (standard input, which may be a
  // pipe) through a duplicate of it, so that closing this file leaves the
  // descriptor open; the same limits hold as for a path. False with errno set
  // when it cannot be duplicated (a closed descriptor).
  bool openDescriptor(int fd);
  void close();
  bool isOpen() const { return stream_ != nullptr; }
  // True once every byte of the file has been read.
  bool atEnd() const { return atEnd_ && position_ >= length_; }

  // Reads one line and its line end, keeping at most `size` of its first
  // characters in `kept`; returns how many it kept. A line ends at LF; a CR
  // just before the LF (or before the end of the file) belongs to the line
  // end, any other CR is an ordinary character. A file whose first bytes (its first
  // 64 KiB) hold a CR and no LF has lone CR line ends (an old Mac's): there a
  // CR ends a line, and so does a CR LF or a LF after them.
  int readLine(char* kept, int size);
  // As readLine, for a line of any length: a long line is no failure, and
  // `length` gets its whole length without its line end, so that a reader
  // with a bound of its own can tell a line it kept whole from one it cut.
  int readUnboundedLine(char* kept, int size, long long& length);

  // Appends every byte left in the file, as it is, to `bytes`, reading at
  // most maxBytes + 1 of them; false when the file holds more than maxBytes
  // (what was read is kept) or a read failed.
  bool readAll(std::string& bytes, long long maxBytes);

  // Lines actually read so far; reads past the end of the file do not count.
  long long linesRead() const { return linesRead_; }

  // True when the file, before anything has been read, begins with these
  // bytes (after a UTF-8 byte-order mark, if there is one), compared without
  // regard to ASCII case. Nothing is consumed.
  bool startsWith(std::string_view prefix);
  // The first bytes of the file (up to 64 KiB), before anything has been
  // read; nothing is consumed. Empty once reading has begun.
  std::string_view firstBytes();
  // Feeds every byte read from the file from now on to a SHA-256; called
  // before anything is read, the digest is that of the bytes read.
  void startDigest();
  // The digest's 64 hexadecimal digits; empty without startDigest. Spends it.
  std::string finishDigest();
  // Bytes read from the file so far (read ahead into the buffer included).
  long long bytesRead() const { return bytesRead_; }
  // True when nothing is left to read: looks ahead for a byte if need be.
  bool reachedEnd();

  // The errno of the last open that failed.
  int openError() const { return openError_; }

  // True once a read has failed; nothing more is read from then on.
  bool failed() const { return failed_; }
  // Portuguese reason of the failure, for the message naming the file.
  std::string failureReason() const;

private:
  static constexpr int EndOfData = -1;
  // readLine's work, failing on a line longer than bound.
  int readLineWithin(char* kept, int size, long long bound, long long& length);
  int nextByte();
  int peekByte();
  bool fill();
  void failWith(int errorNumber);

  std::FILE* stream_ = nullptr;
  std::array<unsigned char, 64 * 1024> buffer_{};
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  int errorNumber_ = 0;          // 0 with failed_: the over-long line
  int pendingErrorNumber_ = 0;   // a read error behind bytes still in the buffer
  long long linesRead_ = 0;      // names the line in the over-long line's reason
  int lineEnd_ = 0;              // '\n', or '\r' for lone CR line ends; 0 until the first line
  int openError_ = 0;
  long long bytesRead_ = 0;
  std::optional<Sha256> digest_;
};

// The message for a climate path that cannot be opened (errorNumber: the
// open's errno): the program's "Arquivo ...  não encontrado" for a file that
// is not there, otherwise "Arquivo ...  não pode ser lido: " and the reason
// (a FIFO or socket, no permission).
std::string CannotOpenMessage(const std::string& path, int errorNumber);
// "Erro ao ler o arquivo ...: " and why reading it failed.
std::string ReadErrorMessage(const std::string& path, const std::string& reason);

// Why the file's bytes cannot be a climate file of either kind, looked at
// before anything is read: a text in UTF-16. Nothing when they may be one.
std::optional<std::string> UnreadableEncoding(ClimateFile& file);

// Reads and discards n whole lines (nothing when n is below 1).
void SkipClimateLines(ClimateFile& file, long long n);

}  // namespace termalis
