#include "comfort/ResultsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "common/Utf8.h"
#include "common/FileTargets.h"
#include "common/NumberText.h"
#include "common/SystemError.h"

namespace termalis {
namespace {

constexpr const char* LineEnd = "\r\n";

// The last line of every record.
const std::string RecordEnd = std::string(34, '*') + LineEnd;

// n:w:d of the record; a value that is not finite is never written as a number.
std::string Field(double value, int width, int decimals) {
  if (std::isfinite(value)) return FormatFixed(value, width, decimals);
  std::string text = "---";
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

WriteResult Failure(const std::string& path, int errorNumber) {
  return {WriteStatus::Failed,
          "Não foi possível gravar o arquivo " + path + ": " + SystemErrorText(errorNumber)};
}

}  // namespace

std::string LockWaitMessage(const std::string& path) {
  return "Aguardando o arquivo " + path + ", em uso por outro processo";
}

std::string ResultsFileHeader() {
  return std::string("*** Arquivo Gerado pelo Programa Tevora ***") + LineEnd;
}

std::string ResultsRecordText(const ResultsRecordInputs& inputs) {
  const ComfortEvaluation& e = inputs.evaluation;
  std::string text;
  const auto line = [&text](const std::string& content) {
    text += content;
    text += LineEnd;
  };

  line("");
  line("*** Vestimentas ***");
  if (inputs.clothingTyped) {
    line("Resistência das Roupas = " + Field(e.clothingValue, 5, 3) + " [clo]");
  } else {
    for (std::size_t k = 0; k < ClothingTable.size(); ++k) {
      if (inputs.garments[k]) line(ClothingTable[k].fileLabel);
    }
  }
  line("");
  line("*** Atividade ***");
  if (inputs.activityTyped) {
    line("Metabolismo = " + Field(inputs.values.MetabolicRate, 5, 2) + " [W/m2]");
  } else {
    for (std::size_t k = 0; k < ActivityTable.size(); ++k) {
      if (inputs.activities[k]) {
        line(ActivityTable[k].label);
        break;
      }
    }
  }
  line("");
  line("*** Ambiente ***");
  line("Temp. do Ar       = " + Field(e.ta, 6, 2) + " [°C]");
  line("Temp. Rad. Média  = " + Field(e.tr, 6, 2) + " [°C]");
  line("Velocidade do Ar  = " + Field(inputs.values.AirVelocity, 6, 2) + " [m/s]");
  line("Pressão de vapor  = " + Field(e.pv, 6, 1) + " [Pa]");
  if (e.twb != 0.0) {
    line("Temp. Bulbo Úmido = " + Field(e.twb, 6, 2) + " [°C]");
  } else if (e.rh != 0.0) {
    line("Umidade Relativa  = " + Field(e.rh, 6, 1) + " [%]");
  }
  line("");
  line("*** FANGER ***");
  line("PMV   = " + Field(e.pmv, 4, 1));
  line("PPD   = " + Field(e.ppd, 4, 1));
  line("*** ASHRAE ***");
  line("SET   = " + Field(e.set, 4, 1));
  line("PPD   = " + Field(e.setPpd, 4, 1));
  text += RecordEnd;
  return ToWindows1252(text);
}

namespace {

WriteResult Refusal(const std::string& path, const std::string& reason) {
  return {WriteStatus::Refused, "Não foi possível gravar o arquivo " + path + ": " + reason};
}

std::string HeaderWithoutLineEnd() {
  const std::string header = ResultsFileHeader();
  return header.substr(0, header.size() - 2);
}

// The target of a save, its links followed; a result for a target that is
// refused or cannot be looked at.
std::optional<WriteResult> RefusedTarget(const std::string& path, Target& target) {
  if (!ResolveTarget(path, target)) return Failure(path, errno);
  if (target.kind == TargetKind::Directory) return Failure(path, EISDIR);
  if (target.kind == TargetKind::NotRegular) return Refusal(path, NotRegularReason(target.status.st_mode));
  return std::nullopt;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A character device or the tool's own output: the bytes go as they are, to
// the file the target named when it was looked at, and to nothing put in
// its place since (a FIFO would take them, or keep the save waiting).
WriteResult WriteStream(const std::string& path, const Target& target, const std::string& bytes) {
  const int fd = OpenForWriting(target.path, O_WRONLY);
  if (fd < 0) return Failure(path, errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  if (!SameFile(opened, target.status) && !(S_ISCHR(opened.st_mode) && S_ISCHR(target.status.st_mode))) {
    ::close(fd);
    if (!S_ISREG(opened.st_mode)) return Refusal(path, NotRegularReason(opened.st_mode));
    return Failure(path, EAGAIN);
  }
  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  if (::close(fd) != 0) return Failure(path, errno);
  return {};
}

// How long a save waits quietly for another process's lock before it says so.
constexpr auto QuietLockWait = std::chrono::seconds(1);

// Takes the exclusive lock on the open file, waiting for it as long as
// another process holds it; the notice, if any, once the wait has lasted a
// second. 0, or -1 with errno.
int LockExclusively(int fd, const LockWaitNotice& waiting, bool& told) {
  if (!waiting || told) {
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return locked;
  }
  const auto quietUntil = std::chrono::steady_clock::now() + QuietLockWait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= quietUntil) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  told = true;
  waiting();
  return LockExclusively(fd, waiting, told);
}

// An open file under an exclusive advisory lock (flock), released on close:
// every save of the program takes it before it looks at the file's size.
class LockedFile {
public:
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Opens and locks the file, making sure the name still leads to the file
  // locked: one replaced while this waited is opened again. False with errno
  // (EINVAL when something that is no ordinary file took the name; status()
  // is then its own).
  bool open(const std::string& path, int flags, const LockWaitNotice& waiting = {}) {
    bool told = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fd_ = OpenForWriting(path, flags);
      if (fd_ < 0) return false;
      if (attempt == 0 && ::fstat(fd_, &first_) != 0) first_ = {};
      int locked = LockExclusively(fd_, waiting, told);
      // A file system without locks (an NFS mount without its lock service)
      // is still written to, unlocked: refusing would lose the result.
      if (locked != 0 && errno == ENOLCK) locked = 0;
      struct stat named {};
      if (locked == 0 && ::fstat(fd_, &status_) == 0 && ::stat(path.c_str(), &named) == 0 &&
          SameFile(named, status_)) {
        if (S_ISREG(status_.st_mode)) return true;
        errno = EINVAL;  // a FIFO or device put in its place: never written as a file
        ::close(fd_);
        fd_ = -1;
        return false;
      }
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      // Renamed away or removed meanwhile: the name is looked up again.
      if (locked != 0 && error != EINTR) {
        errno = error;
        return false;
      }
    }
    errno = EAGAIN;
    return false;
  }
  int fd() const { return fd_; }
  // The file as it is under the lock.
  const struct stat& status() const { return status_; }
  // The file the name first led to, as it was before the lock was taken.
  const struct stat& firstSeen() const { return first_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_ = -1;
  struct stat status_ {};
  struct stat first_ {};
};

// Why a locked open failed, for the message.
WriteResult OpenFailure(const std::string& path, const std::string& opened, const LockedFile& file, int error) {
  if (error == EINVAL) return Refusal(path, NotRegularReason(file.status().st_mode));
  // A FIFO without a reader put in place of the file.
  struct stat named {};
  if (error == ENXIO && ::stat(opened.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISCHR(named.st_mode)) {
    return Refusal(path, NotRegularReason(named.st_mode));
  }
  return Failure(path, error);
}

// True when the first bytes of the open file are the results header.
bool BeginsWithHeader(int fd) {
  const std::string header = ResultsFileHeader();
  std::string start(header.size(), '\0');
  std::size_t got = 0;
  while (got < start.size()) {
    const ssize_t n = ::pread(fd, start.data() + got, start.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got == start.size() && start == header;
}

// Appends under the lock: the size seen under it is where a failed write is
// cut back to, and no other save of the program writes meanwhile, so only
// this save's bytes ever go. An empty file gets the header first.
WriteResult AppendLocked(const std::string& path, LockedFile& file, const std::string& recordBytes) {
  const off_t before = file.status().st_size;
  std::string bytes = recordBytes;
  if (before == 0) {
    bytes.insert(0, ResultsFileHeader());
  } else if (!BeginsWithHeader(file.fd())) {
    return Refusal(path, "não é um arquivo de resultados (não começa com \"" + HeaderWithoutLineEnd() +
                             "\"); escolha outro arquivo");
  }
  // One write for the whole record, so that it lands in one piece.
  if (!WriteAll(file.fd(), bytes) || ::fsync(file.fd()) != 0) {
    const int error = errno;
    while (::ftruncate(file.fd(), before) != 0 && errno == EINTR) {
    }
    return Failure(path, error);
  }
  if (!file.close()) return Failure(path, errno);
  return {};
}

// Writes header and record into a temporary beside the target, complete
// before it gets the target's name. Nothing but the contents is checked here.
bool WriteTemporary(TemporaryFile& temporary, const std::string& folder, mode_t mode,
                    const std::string& bytes) {
  return temporary.create(folder, mode) && WriteAll(temporary.fd(), bytes) && ::fsync(temporary.fd()) == 0;
}

// Creates the file whole, with its header and the record, where none exists:
// a file that appeared meanwhile is never replaced but appended to.
WriteResult CreateOrAppend(const std::string& path, const std::string& recordBytes, bool appendIfExists,
                           const LockWaitNotice& waiting) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    Target target;
    if (auto refused = RefusedTarget(path, target)) return *refused;
    if (target.kind == TargetKind::Stream) {
      return WriteStream(path, target, appendIfExists ? recordBytes : ResultsFileHeader() + recordBytes);
    }
    if (target.kind == TargetKind::Missing) {
      const std::string folder = FolderOf(target.path);
      RemoveStaleTemporaries(folder);
      TemporaryFile temporary;
      if (!WriteTemporary(temporary, folder, NewFileMode(), ResultsFileHeader() + recordBytes)) {
        return Failure(path, errno);
      }
      if (temporary.linkAsNew(target.path)) {
        if (!temporary.close()) return Failure(path, errno);
        return {};
      }
      if (errno != EEXIST) return Failure(path, errno);
      // Another save created it first: this record goes after its own.
      continue;
    }
    LockedFile file;
    if (!file.open(target.path, O_RDWR | O_APPEND, waiting)) {
      if (errno == ENOENT) continue;  // removed meanwhile: created again
      return OpenFailure(path, target.path, file, errno);
    }
    return AppendLocked(path, file, recordBytes);
  }
  return Failure(path, EAGAIN);
}

// Whether the new file can take the old one's owner and group.
bool KeepsOwner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Replaces the contents of the open, locked file in place: for a file with
// other hard links or another owner, which a new file would not keep. The
// room is taken first, and a write that fails half way puts the old bytes back.
WriteResult ReplaceInPlace(const std::string& path, LockedFile& file, const std::string& bytes) {
  const int fd = file.fd();
  std::string old(static_cast<std::size_t>(file.status().st_size), '\0');
  for (std::size_t got = 0; got < old.size();) {
    const ssize_t n = ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failure(path, n < 0 ? errno : EIO);
    got += static_cast<std::size_t>(n);
  }
  if (const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size())); error != 0) {
    if (error != EOPNOTSUPP && error != EINVAL) return Failure(path, error);
  }
  std::size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    const std::size_t restore = std::min(written, old.size());
    for (std::size_t put = 0; put < restore;) {
      const ssize_t n = ::pwrite(fd, old.data() + put, restore - put, static_cast<off_t>(put));
      if (n <= 0 && errno != EINTR) break;
      if (n > 0) put += static_cast<std::size_t>(n);
    }
    while (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 && errno == EINTR) {
    }
    return Failure(path, error);
  }
  if (!file.close()) return Failure(path, errno);
  return {};
}

// The records other saves appended to the locked file after the user chose
// to replace it, that is since it was first opened: whole records, from the
// end of the last record the file held then (a write under way at that
// moment, or one taken back since, may have put the size mid-record). A file
// that is no results file has none. False with errno when it cannot be read.
bool RecordsAppendedMeanwhile(const LockedFile& file, std::string& kept) {
  const struct stat& now = file.status();
  const bool sameFile = SameFile(file.firstSeen(), now);
  if (sameFile && now.st_size == file.firstSeen().st_size) return true;
  std::string bytes(static_cast<std::size_t>(now.st_size), '\0');
  for (std::size_t got = 0; got < bytes.size();) {
    const ssize_t n = ::pread(file.fd(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      bytes.resize(got);
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  const std::string header = ResultsFileHeader();
  if (bytes.compare(0, header.size(), header) != 0) return true;
  // A file put under the name meanwhile holds only records made since.
  const std::size_t seen = sameFile ? static_cast<std::size_t>(file.firstSeen().st_size) : header.size();
  std::size_t from = header.size();
  for (std::size_t end = bytes.find(RecordEnd, from); end != std::string::npos; end = bytes.find(RecordEnd, end + 1)) {
    if (end + RecordEnd.size() > seen) break;
    from = end + RecordEnd.size();
  }
  if (from < bytes.size()) kept = bytes.substr(from);
  return true;
}

}  // namespace

WriteResult CreateResultsFile(const std::string& path, const std::string& recordBytes,
                              const LockWaitNotice& waiting) {
  Target target;
  if (auto refused = RefusedTarget(path, target)) return *refused;
  if (target.kind != TargetKind::Regular) return CreateOrAppend(path, recordBytes, false, waiting);

  // The user chose to replace this file. Never one the user may not write,
  // whatever the folder allows.
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
  LockedFile file;
  if (!file.open(target.path, O_RDWR, waiting)) {
    if (errno == ENOENT) return CreateOrAppend(path, recordBytes, true, waiting);
    return OpenFailure(path, target.path, file, errno);
  }
  std::string kept;
  if (!RecordsAppendedMeanwhile(file, kept)) return Failure(path, errno);
  const std::string bytes = ResultsFileHeader() + recordBytes + kept;
  const struct stat& old = file.status();
  const std::string folder = FolderOf(target.path);
  RemoveStaleTemporaries(folder);
  TemporaryFile temporary;
  // The new file is complete before it takes the old one's name; saves
  // waiting on the old file's lock then find the new file under the name.
  if (!WriteTemporary(temporary, folder, old.st_mode & 07777, bytes)) return Failure(path, errno);
  if (old.st_nlink > 1 || !KeepsOwner(temporary.fd(), old)) {
    temporary.close();
    return ReplaceInPlace(path, file, bytes);
  }
  if (!temporary.replace(target.path)) return Failure(path, errno);
  if (!temporary.close()) return Failure(path, errno);
  return {};
}

WriteResult AppendResultsRecord(const std::string& path, const std::string& recordBytes,
                                const LockWaitNotice& waiting) {
  Target target;
  if (auto refused = RefusedTarget(path, target)) return *refused;
  if (target.kind == TargetKind::Missing) return Failure(path, ENOENT);
  if (target.kind == TargetKind::Stream) return WriteStream(path, target, recordBytes);
  LockedFile file;
  if (!file.open(target.path, O_RDWR | O_APPEND, waiting)) return OpenFailure(path, target.path, file, errno);
  return AppendLocked(path, file, recordBytes);
}

WriteResult SaveResultsRecord(const std::string& path, const std::string& recordBytes,
                              const LockWaitNotice& waiting) {
  return CreateOrAppend(path, recordBytes, true, waiting);
}

namespace {

ResultsFileContents NotResults(const std::string& path, const std::string& reason) {
  return {ResultsReadStatus::NotResults, "O arquivo " + path + " não é um arquivo de resultados: " + reason, {}};
}

// The text after "LABEL = " up to the unit (" [clo]"), blanks trimmed; nothing
// when the line is not of that label and unit or the value is not a number
// as the record writes it ("---" for a value that was not finite).
std::optional<std::string> ValueOf(std::string_view line, std::string_view label, std::string_view unit) {
  if (line.size() < label.size() + unit.size() || line.substr(0, label.size()) != label ||
      line.substr(line.size() - unit.size()) != unit) {
    return std::nullopt;
  }
  std::string_view value = line.substr(label.size(), line.size() - label.size() - unit.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (value == "---") return std::string(value);
  if (value.empty() || !ReadDecimalField(value)) return std::nullopt;
  return std::string(value);
}

}  // namespace

ResultsFileContents ReadResultsFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {ResultsReadStatus::CannotOpen, "Não foi possível abrir o arquivo " + path + ": " + SystemErrorText(errno), {}};
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    return {ResultsReadStatus::ReadError, "Não foi possível ler o arquivo " + path + ": " + SystemErrorText(error), {}};
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return NotResults(path, "não é um arquivo comum");
  }
  std::string bytes;
  bool tooLarge = false;
  int readError = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      readError = errno;
      break;
    }
    if (got == 0) break;
    if (static_cast<long long>(bytes.size()) + got > ResultsFileMaxBytes) {
      tooLarge = true;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  if (readError != 0) {
    return {ResultsReadStatus::ReadError, "Não foi possível ler o arquivo " + path + ": " + SystemErrorText(readError), {}};
  }
  if (tooLarge) {
    return {ResultsReadStatus::TooLarge,
            "O arquivo " + path + " é grande demais para um arquivo de resultados (mais de 16 MB)", {}};
  }

  ResultsFileContents contents;
  if (bytes.empty()) return contents;
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\n', start);
    std::string_view line(bytes.data() + start, (end == std::string::npos ? bytes.size() : end) - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (lines.front() != HeaderWithoutLineEnd()) {
    return NotResults(path, "não começa com \"" + HeaderWithoutLineEnd() + "\"");
  }
  if (bytes.back() != '\n') return NotResults(path, "registro incompleto no fim do arquivo");
  // The texts of the record in the file's bytes, and what each gives.
  const std::string endLine(34, '*');
  const auto bytesOf = [](std::string_view utf8) { return ToWindows1252(utf8); };
  std::size_t i = 1;
  const auto lineRefusal = [&](std::size_t at) {
    if (at >= lines.size()) return NotResults(path, "registro incompleto no fim do arquivo");
    return NotResults(path, "linha " + std::to_string(at + 1) + " fora do formato de um registro");
  };
  const auto expect = [&](std::string_view utf8) { return i < lines.size() && lines[i] == bytesOf(utf8); };
  while (i < lines.size()) {
    // The file ends with the last record's CR LF: nothing after it.
    if (i + 1 == lines.size() && lines[i].empty()) break;
    ResultsFileRecord record;
    if (!expect("")) return lineRefusal(i);
    ++i;
    if (!expect("*** Vestimentas ***")) return lineRefusal(i);
    ++i;
    if (i < lines.size()) {
      if (auto clo = ValueOf(lines[i], bytesOf("Resistência das Roupas = "), " [clo]")) {
        record.clothingClo = *clo;
        ++i;
      } else {
        for (const Garment& item : ClothingTable) {
          if (expect(item.fileLabel)) {
            record.garments.emplace_back(item.fileLabel);
            ++i;
          }
        }
      }
    }
    if (!expect("")) return lineRefusal(i);
    ++i;
    if (!expect("*** Atividade ***")) return lineRefusal(i);
    ++i;
    if (i < lines.size()) {
      if (auto rate = ValueOf(lines[i], "Metabolismo = ", " [W/m2]")) {
        record.metabolicRateWm2 = *rate;
        ++i;
      } else {
        for (const Activity& activity : ActivityTable) {
          if (expect(activity.label)) {
            record.activity = activity.label;
            ++i;
            break;
          }
        }
      }
    }
    if (!expect("")) return lineRefusal(i);
    ++i;
    if (!expect("*** Ambiente ***")) return lineRefusal(i);
    ++i;
    struct Field {
      const char* label;
      const char* unit;
      std::string* value;
      bool optional;
    };
    const Field environment[] = {
        {"Temp. do Ar       = ", " [°C]", &record.airTemperatureC, false},
        {"Temp. Rad. Média  = ", " [°C]", &record.radiantTemperatureC, false},
        {"Velocidade do Ar  = ", " [m/s]", &record.airVelocityMs, false},
        {"Pressão de vapor  = ", " [Pa]", &record.vapourPressurePa, false},
    };
    for (const Field& f : environment) {
      const auto value = i < lines.size() ? ValueOf(lines[i], bytesOf(f.label), bytesOf(f.unit)) : std::nullopt;
      if (!value) return lineRefusal(i);
      *f.value = *value;
      ++i;
    }
    if (i < lines.size()) {
      if (auto twb = ValueOf(lines[i], bytesOf("Temp. Bulbo Úmido = "), bytesOf(" [°C]"))) {
        record.wetBulbC = *twb;
        ++i;
      } else if (auto rh = ValueOf(lines[i], "Umidade Relativa  = ", " [%]")) {
        record.relativeHumidityPercent = *rh;
        ++i;
      }
    }
    if (!expect("")) return lineRefusal(i);
    ++i;
    const std::pair<const char*, std::string*> verdicts[] = {
        {"*** FANGER ***", nullptr}, {"PMV   = ", &record.pmv}, {"PPD   = ", &record.ppd},
        {"*** ASHRAE ***", nullptr}, {"SET   = ", &record.set}, {"PPD   = ", &record.setPpd},
    };
    for (const auto& [label, value] : verdicts) {
      if (value == nullptr) {
        if (!expect(label)) return lineRefusal(i);
      } else {
        const auto read = i < lines.size() ? ValueOf(lines[i], label, "") : std::nullopt;
        if (!read) return lineRefusal(i);
        *value = *read;
      }
      ++i;
    }
    if (!expect(endLine)) return lineRefusal(i);
    ++i;
    contents.records.push_back(std::move(record));
  }
  return contents;
}

}  // namespace termalis
