#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace termalis {

// What a path to be written names, once its links are followed.
enum class TargetKind {
  Missing,     // nothing yet: a new file is created there
  Regular,     // an ordinary file
  Directory,   // never written
  Stream,      // a character device (/dev/null, a terminal) or this process's own
               // standard output or error: written as a stream, as it is
  NotRegular,  // a FIFO, a socket or a block device: refused before opening, as
               // opening or writing one may wait for ever or spoil a disk
};

struct Target {
  std::string path;  // the file the links lead to (the path itself when it is no link)
  TargetKind kind = TargetKind::Missing;
  struct stat status {};  // of an existing target
};

// Follows the symbolic links of the path's last component, a dangling one
// included, to the file they name. False with errno set (ELOOP for a loop).
bool ResolveTarget(const std::string& path, Target& target);

// Why a NotRegular target is refused, in Portuguese ("é uma fila (FIFO)").
std::string NotRegularReason(mode_t mode);

// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

// The mode a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode();

// Writes all of `bytes`, going on after partial writes; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// Opens a target for writing without waiting on a FIFO that has no reader
// (ENXIO then) and without following a link the resolution did not expect.
// -1 with errno set on failure.
int OpenForWriting(const std::string& path, int flags);

// A temporary file beside a target, for contents that must appear whole or
// not at all. Where the file system allows it the file has no name until it
// is complete (O_TMPFILE), so that a save killed half way leaves nothing
// behind; elsewhere it is a hidden ".termalis-XXXXXX", held under an
// advisory lock while it lives so that RemoveStaleTemporaries knows it from
// one a killed save left.
class TemporaryFile {
public:
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False with errno set.
  bool create(const std::string& folder, mode_t mode);
  int fd() const { return fd_; }
  // Gives the complete file the name `target`, which must not exist yet:
  // false with EEXIST when one appeared meanwhile, and nothing is replaced.
  bool linkAsNew(const std::string& target);
  // Gives the complete file the name `target`, replacing the file of that
  // name in one step.
  bool replace(const std::string& target);
  // Closes and forgets the file; false with errno when closing failed.
  bool close();

private:
  // A hidden name in the folder for the file; false with errno.
  bool nameInFolder(std::string& name);

  int fd_ = -1;
  std::string folder_;
  std::string name_;  // empty while the file has no name
};

// Removes the hidden temporaries that saves killed before they ended left in
// the folder: the caller's own, held by no live save, older than a few seconds.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace termalis
