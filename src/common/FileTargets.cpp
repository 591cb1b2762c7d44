#include "common/FileTargets.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <signal.h>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>

namespace termalis {
namespace {

// The kernel's own limit on links followed in one path.
constexpr int MaxLinksFollowed = 40;

constexpr std::string_view TemporaryPrefix = ".termalis-";
constexpr std::string_view TemporarySuffix = ".tmp";

// A temporary untouched for this long and locked by no one is a killed save's.
constexpr std::time_t StaleAfterSeconds = 5;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when the file is this process's standard output or error.
bool IsOwnStandardStream(const struct stat& status) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && SameFile(stream, status)) return true;
  }
  return false;
}

// The inode number a temporary's name states (".termalis-<inode>-XXXXXX.tmp"),
// or nothing for a name of any other form.
std::optional<ino_t> StatedInode(std::string_view name) {
  if (name.size() < TemporaryPrefix.size() + 2 + 6 + TemporarySuffix.size() ||
      name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix ||
      name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix) {
    return std::nullopt;
  }
  const std::string_view rest = name.substr(TemporaryPrefix.size());
  const std::size_t dash = rest.size() - TemporarySuffix.size() - 7;
  if (rest[dash] != '-') return std::nullopt;
  ino_t inode = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, inode);
  if (error != std::errc{} || end != rest.data() + dash) return std::nullopt;
  return inode;
}

std::string RandomSuffix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += letters[pick(generator)];
  return suffix;
}

// The hidden name in the folder of a temporary whose inode is `inode`.
std::string TemporaryName(const std::string& folder, ino_t inode) {
  return folder + "/" + std::string(TemporaryPrefix) + std::to_string(inode) + "-" + RandomSuffix() +
         std::string(TemporarySuffix);
}

// Errors of a file system that has no such thing (FAT: no modes, no hard links).
bool NotOffered(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// Gives a mode to a file just made; a file system that keeps no modes is no failure.
bool SetMode(int fd, mode_t mode) {
  if (CurrentFileSystemCalls().fchmod(fd, mode) == 0) return true;
  return NotOffered(errno);
}

// Renames `from` to `to` where nothing has that name; false with EEXIST otherwise.
bool RenameToFreeName(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // No exclusive rename here (FAT through FUSE): the random part of the
  // name keeps the gap between the look and the rename harmless.
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int OpenUnnamed(const char* folder, mode_t mode) {
#ifdef O_TMPFILE
  return ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

void LockWaiting(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace

FileSystemCalls SystemFileSystemCalls() { return {&OpenUnnamed, &::fchmod, &::link}; }

FileSystemCalls& CurrentFileSystemCalls() {
  static FileSystemCalls calls = SystemFileSystemCalls();
  return calls;
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool ResolveTarget(const std::string& path, Target& target) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    target.path = path;
    target.status = status;
    if (S_ISREG(status.st_mode)) {
      target.kind = TargetKind::Regular;
      // Through links, the file itself: its folder holds the temporaries.
      if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target.path = resolved;
        std::free(resolved);
      }
    } else if (S_ISDIR(status.st_mode)) {
      target.kind = TargetKind::Directory;
    } else if (S_ISCHR(status.st_mode) || IsOwnStandardStream(status)) {
      target.kind = TargetKind::Stream;
    } else {
      target.kind = TargetKind::NotRegular;
    }
    return true;
  }
  if (errno != ENOENT) return false;
  // Nothing there, or a dangling link: the file is created where the links
  // point, and the links stay. A missing folder on the way is the caller's
  // ENOENT when it creates the file.
  std::string current = path;
  for (int links = 0; links <= MaxLinksFollowed; ++links) {
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      target = {current, TargetKind::Missing, {}};
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length <= 0) return false;
    link.resize(static_cast<std::size_t>(length));
    current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

std::string NotRegularReason(mode_t mode) {
  if (S_ISFIFO(mode)) return "não é um arquivo comum, é uma fila (FIFO)";
  if (S_ISSOCK(mode)) return "não é um arquivo comum, é um soquete";
  if (S_ISBLK(mode)) return "não é um arquivo comum, é um dispositivo de blocos";
  if (S_ISCHR(mode)) return "não é um arquivo comum, é um dispositivo de caracteres";
  return "não é um arquivo comum";
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int OpenForWriting(const std::string& path, int flags) {
  IgnoreFileSizeSignal();
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  // Writes wait as usual once the file is open.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ < 0) return;
  if (!name_.empty()) ::unlink(name_.c_str());
  ::close(fd_);
}

bool TemporaryFile::create(const std::string& folder, mode_t mode) {
  IgnoreFileSizeSignal();
  folder_ = folder;
  fd_ = CurrentFileSystemCalls().openUnnamed(folder.c_str(), mode);
  if (fd_ >= 0) {
    // Locked before it ever has a name, for RemoveStaleTemporaries.
    ::flock(fd_, LOCK_EX);
    if (SetMode(fd_, mode)) return true;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    errno = error;
    return false;
  }
  // Only a file system without unnamed files goes on to a named one.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  // Made under a passing name, then named after its inode once that is known.
  std::string passing = folder + "/" + std::string(TemporaryPrefix) + "new-XXXXXX";
  fd_ = ::mkostemp(passing.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  const auto abandon = [this](const std::string& made) {
    const int error = errno;
    ::unlink(made.c_str());
    ::close(fd_);
    fd_ = -1;
    name_.clear();
    errno = error;
    return false;
  };
  ::flock(fd_, LOCK_EX);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return abandon(passing);
  for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
    const std::string name = TemporaryName(folder, status.st_ino);
    if (RenameToFreeName(passing, name)) {
      name_ = name;
    } else if (errno != EEXIST) {
      return abandon(passing);
    }
  }
  if (name_.empty()) return abandon(passing);
  if (!SetMode(fd_, mode)) return abandon(name_);
  return true;
}

bool TemporaryFile::nameInFolder(std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(folder_, status.st_ino);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::linkAsNew(const std::string& target) {
  if (name_.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  // link(2) never replaces an existing name.
  if (CurrentFileSystemCalls().link(name_.c_str(), target.c_str()) != 0) {
    if (!NotOffered(errno)) return false;
    return claimAndReplace(target);
  }
  ::unlink(name_.c_str());
  name_.clear();
  return true;
}

bool TemporaryFile::claimAndReplace(const std::string& target) {
  // The empty file claims the name, as link would: a save that finds it
  // waits for its lock, then looks up the name again.
  const int claim = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (claim < 0) return false;
  LockWaiting(claim);
  struct stat claimed {};
  struct stat named {};
  bool replaced = false;
  if (::fstat(claim, &claimed) == 0 && claimed.st_size == 0 && ::stat(target.c_str(), &named) == 0 &&
      SameFile(claimed, named)) {
    replaced = ::rename(name_.c_str(), target.c_str()) == 0;
    if (!replaced) {
      const int error = errno;
      ::unlink(target.c_str());
      ::close(claim);
      errno = error;
      return false;
    }
    name_.clear();
  }
  ::close(claim);
  // Another save wrote into the claimed file first: it is kept, and this
  // save goes after it.
  if (!replaced) errno = EEXIST;
  return replaced;
}

bool TemporaryFile::replace(const std::string& target) {
  if (name_.empty() && !nameInFolder(name_)) {
    const int error = errno;
    name_.clear();
    errno = error;
    return false;
  }
  if (::rename(name_.c_str(), target.c_str()) != 0) return false;
  name_.clear();
  return true;
}

bool TemporaryFile::close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  if (!name_.empty()) {
    ::unlink(name_.c_str());
    name_.clear();
  }
  return ::close(fd) == 0;
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderFd = ::dirfd(listing);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<ino_t> inode = StatedInode(entry->d_name);
    if (!inode) continue;
    const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    struct stat named {};
    // Named otherwise than this program names its temporaries, held by a
    // live save, or just made and not locked yet: left alone.
    const bool stale = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_ino == *inode &&
                       status.st_uid == ::geteuid() && now - status.st_mtime >= StaleAfterSeconds &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                       SameFile(status, named);
    if (stale) ::unlinkat(folderFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(listing);
}

}  // namespace termalis
