#include "analysis/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace termalis {
namespace {

// Descriptors of the folders above the current one kept open; a folder
// further up is opened again through ".." when the walk comes back to it.
constexpr std::size_t MaxHeldFolders = 256;

// Closes a descriptor and keeps the errno of what went before.
void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

void AppendName(std::string& path, std::string_view name) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
}

// The folder's descriptor for reading; long paths are opened through their folders.
int OpenFolderForReading(const std::string& path) {
  if (path.size() < PATH_MAX) return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string name;
  const int folder = OpenContainingFolder(path, name);
  if (folder < 0) return -1;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  CloseKeepingErrno(folder);
  return fd;
}

// One folder of the way down: its descriptor (-1 once let go), its identity
// to know it again through "..", the length of its path, and the folders
// in it still to walk.
struct Level {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  std::size_t pathLength = 0;
  std::vector<std::string> subfolders;
};

Level LevelOf(int fd, std::size_t pathLength) {
  Level level;
  level.fd = fd;
  level.pathLength = pathLength;
  struct stat status {};
  if (::fstat(fd, &status) == 0) {
    level.device = status.st_dev;
    level.inode = status.st_ino;
  }
  return level;
}

// The entry's type without following a link; DT_UNKNOWN when it cannot be told.
unsigned char EntryType(int folder, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type;
  struct stat status {};
  if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISDIR(status.st_mode)) return DT_DIR;
  if (S_ISREG(status.st_mode)) return DT_REG;
  if (S_ISLNK(status.st_mode)) return DT_LNK;
  return DT_UNKNOWN;
}

// Reads the folder once: its wanted files go to the visitor, its folders
// (when recursive) into `subfolders`.
void ReadFolder(int fd, const std::string& path, bool recursive, const FolderWalkVisitor& visitor,
                std::vector<std::string>& subfolders) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* folder = copy < 0 ? nullptr : ::fdopendir(copy);
  if (folder == nullptr) {
    const int error = errno;
    if (copy >= 0) ::close(copy);
    visitor.unreadable(path, error);
    return;
  }
  std::string file;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      if (errno != 0) visitor.unreadable(path, errno);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const unsigned char type = EntryType(fd, *entry);
    if (type == DT_DIR) {
      if (recursive) subfolders.emplace_back(name);
      continue;
    }
    if (!visitor.wanted(name)) continue;
    bool regular = type == DT_REG;
    if (type == DT_LNK) {
      struct stat status {};
      regular = ::fstatat(fd, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    if (!regular) continue;
    file = path;
    AppendName(file, name);
    visitor.file(file);
  }
  ::closedir(folder);
}

}  // namespace

int OpenContainingFolder(const std::string& path, std::string& name) {
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  const std::size_t slash = path.rfind('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) name.push_back('.');
  int fd = ::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || slash == std::string::npos) return fd;
  // The folders in pieces the system takes whole, each opened from the one before.
  std::size_t at = 0;
  while (fd >= 0) {
    while (at < slash && path[at] == '/') ++at;
    if (at >= slash) break;
    // As many whole folders from `at` as stay well under the limit, one at least.
    std::size_t end = path.find('/', at);
    for (;;) {
      const std::size_t next = end >= slash ? std::string::npos : path.find('/', end + 1);
      if (next == std::string::npos || next > slash || next - at >= PATH_MAX / 2) break;
      end = next;
    }
    const std::string piece = path.substr(at, end - at);
    const int inner = ::openat(fd, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    CloseKeepingErrno(fd);
    fd = inner;
    at = end;
  }
  return fd;
}

void WalkFolder(const std::string& top, bool recursive, const FolderWalkVisitor& visitor) {
  const int fd = OpenFolderForReading(top);
  if (fd < 0) {
    visitor.unreadable(top, errno);
    return;
  }
  std::string path = top;
  std::vector<Level> levels;
  levels.push_back(LevelOf(fd, path.size()));
  ReadFolder(fd, path, recursive, visitor, levels.back().subfolders);
  while (!levels.empty()) {
    if (levels.back().subfolders.empty()) {
      const int finished = levels.back().fd;
      levels.pop_back();
      if (!levels.empty() && levels.back().fd < 0) {
        // Back up to a folder let go on the way down: through "..", if it is
        // still the same folder.
        Level& parent = levels.back();
        parent.fd = ::openat(finished, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        struct stat status {};
        if (parent.fd >= 0 && (::fstat(parent.fd, &status) != 0 || status.st_dev != parent.device ||
                               status.st_ino != parent.inode)) {
          ::close(parent.fd);
          parent.fd = -1;
          error = FolderMovedDuringWalk;
        }
        if (parent.fd < 0) {
          path.resize(parent.pathLength);
          visitor.unreadable(path, error);
          ::close(finished);
          for (const Level& level : levels) {
            if (level.fd >= 0) ::close(level.fd);
          }
          return;
        }
      }
      ::close(finished);
      if (!levels.empty()) path.resize(levels.back().pathLength);
      continue;
    }
    const std::string name = std::move(levels.back().subfolders.back());
    levels.back().subfolders.pop_back();
    path.resize(levels.back().pathLength);
    AppendName(path, name);
    const int child = ::openat(levels.back().fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) {
      // Gone, or no longer a folder, since it was listed: nothing to walk.
      if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) visitor.unreadable(path, errno);
      continue;
    }
    levels.push_back(LevelOf(child, path.size()));
    if (levels.size() > MaxHeldFolders) {
      Level& far = levels[levels.size() - 1 - MaxHeldFolders];
      if (far.fd >= 0) ::close(far.fd);
      far.fd = -1;
    }
    ReadFolder(child, path, recursive, visitor, levels.back().subfolders);
  }
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  if (path.size() < PATH_MAX) return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  std::string name;
  const int folder = OpenContainingFolder(path, name);
  if (folder < 0) return false;
  const bool isFolder = ::fstatat(folder, name.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode);
  ::close(folder);
  return isFolder;
}

}  // namespace termalis
