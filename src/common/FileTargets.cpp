#include "common/FileTargets.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace termalis {
namespace {

// The kernel's own limit on links followed in one path.
constexpr int MaxLinksFollowed = 40;

constexpr std::string_view TemporaryPrefix = ".termalis-";
constexpr std::size_t TemporaryNameLength = TemporaryPrefix.size() + 6;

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

bool IsTemporaryName(std::string_view name) {
  return name.size() == TemporaryNameLength && name.substr(0, TemporaryPrefix.size()) == TemporaryPrefix;
}

std::string RandomSuffix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += letters[pick(generator)];
  return suffix;
}

}  // namespace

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
  folder_ = folder;
#ifdef O_TMPFILE
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd_ >= 0) {
    // Locked before it ever has a name, for RemoveStaleTemporaries.
    ::flock(fd_, LOCK_EX);
    if (::fchmod(fd_, mode) == 0) return true;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    errno = error;
    return false;
  }
  // Only a file system without unnamed files goes on to a named one.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
#endif
  std::string name = folder + "/" + std::string(TemporaryPrefix) + "XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  name_ = name;
  ::flock(fd_, LOCK_EX);
  if (::fchmod(fd_, mode) == 0) return true;
  const int error = errno;
  ::unlink(name_.c_str());
  ::close(fd_);
  fd_ = -1;
  name_.clear();
  errno = error;
  return false;
}

bool TemporaryFile::nameInFolder(std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder_ + "/" + std::string(TemporaryPrefix) + RandomSuffix();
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
  if (::link(name_.c_str(), target.c_str()) != 0) return false;
  ::unlink(name_.c_str());
  name_.clear();
  return true;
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
    if (!IsTemporaryName(entry->d_name)) continue;
    const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    struct stat named {};
    // Held by a live save, or just made and not locked yet: left alone.
    const bool stale = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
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
