#include "comfort/ResultsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <string_view>

#include "common/Utf8.h"
#include "common/FileTargets.h"
#include "common/NumberText.h"
#include "common/SystemError.h"

namespace termalis {
namespace {

constexpr const char* LineEnd = "\r\n";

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
  line(std::string(34, '*'));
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

// A character device or the tool's own output: the bytes go as they are.
WriteResult WriteStream(const std::string& path, const Target& target, const std::string& bytes) {
  const int fd = OpenForWriting(target.path, O_WRONLY);
  if (fd < 0) return Failure(path, errno);
  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    return Failure(path, error);
  }
  if (::close(fd) != 0) return Failure(path, errno);
  return {};
}

// An open file under an exclusive advisory lock (flock), released on close:
// every save of the program takes it before it looks at the file's size.
class LockedFile {
public:
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Opens and locks the file, making sure the name still leads to the file
  // locked: one replaced while this waited is opened again. False with errno.
  bool open(const std::string& path, int flags) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      fd_ = OpenForWriting(path, flags);
      if (fd_ < 0) return false;
      int locked;
      while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
      }
      // A file system without locks (an NFS mount without its lock service)
      // is still written to, unlocked: refusing would lose the result.
      if (locked != 0 && errno == ENOLCK) locked = 0;
      struct stat named {};
      if (locked == 0 && ::fstat(fd_, &status_) == 0 && ::stat(path.c_str(), &named) == 0 &&
          named.st_dev == status_.st_dev && named.st_ino == status_.st_ino) {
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
  const struct stat& status() const { return status_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_ = -1;
  struct stat status_ {};
};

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
WriteResult CreateOrAppend(const std::string& path, const std::string& recordBytes, bool appendIfExists) {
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
    if (!file.open(target.path, O_RDWR | O_APPEND)) {
      if (errno == ENOENT) continue;  // removed meanwhile: created again
      return Failure(path, errno == EINVAL ? EISDIR : errno);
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

}  // namespace

WriteResult CreateResultsFile(const std::string& path, const std::string& recordBytes) {
  Target target;
  if (auto refused = RefusedTarget(path, target)) return *refused;
  if (target.kind != TargetKind::Regular) return CreateOrAppend(path, recordBytes, false);

  // The user chose to replace this file. Never one the user may not write,
  // whatever the folder allows.
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
  LockedFile file;
  if (!file.open(target.path, O_RDWR)) {
    if (errno == ENOENT) return CreateOrAppend(path, recordBytes, true);
    return Failure(path, errno == EINVAL ? EISDIR : errno);
  }
  const std::string bytes = ResultsFileHeader() + recordBytes;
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

WriteResult AppendResultsRecord(const std::string& path, const std::string& recordBytes) {
  Target target;
  if (auto refused = RefusedTarget(path, target)) return *refused;
  if (target.kind == TargetKind::Missing) return Failure(path, ENOENT);
  if (target.kind == TargetKind::Stream) return WriteStream(path, target, recordBytes);
  LockedFile file;
  if (!file.open(target.path, O_RDWR | O_APPEND)) return Failure(path, errno == EINVAL ? EISDIR : errno);
  return AppendLocked(path, file, recordBytes);
}

WriteResult SaveResultsRecord(const std::string& path, const std::string& recordBytes) {
  return CreateOrAppend(path, recordBytes, true);
}

}  // namespace termalis
