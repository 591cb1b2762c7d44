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

// Lets a write beyond the process's file-size limit (ulimit -f) fail with
// EFBIG, as on a full disk, where SIGXFSZ would end the process before a
// save could take its part of a record back. A handler someone installed
// stays; the writers here call it before they open anything.
void IgnoreFileSizeSignal();

// The calls through which a save reaches what a file system may not offer:
// a file with no name, a mode, a second name. The program uses the system's;
// tests put in the failures of such a file system (FAT through FUSE answers
// ENOSYS to fchmod and to link).
struct FileSystemCalls {
  int (*openUnnamed)(const char* folder, mode_t mode);  // an O_TMPFILE in the folder
  int (*fchmod)(int fd, mode_t mode);
  int (*link)(const char* from, const char* to);
};

// The calls in use, and those of the system.
FileSystemCalls& CurrentFileSystemCalls();
FileSystemCalls SystemFileSystemCalls();

// A temporary file beside a target, for contents that must appear whole or
// not at all. Where the file system allows it the file has no name until it
// is complete (O_TMPFILE), so that a save killed half way leaves nothing
// behind; elsewhere it is a hidden ".termalis-<inode>-XXXXXX.tmp" that names
// its own inode number, so that RemoveStaleTemporaries can tell it from a
// user's file, held under an advisory lock while it lives so that it is told
// from one a killed save left. A mode the file system cannot keep (FAT) is no
// failure.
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
  // On a file system without hard links the name is first claimed by an
  // empty file, locked, that the complete one then replaces; one that a save
  // wrote into meanwhile is kept (EEXIST).
  bool linkAsNew(const std::string& target);
  // Gives the complete file the name `target`, replacing the file of that
  // name in one step.
  bool replace(const std::string& target);
  // Closes and forgets the file; false with errno when closing failed.
  bool close();

private:
  // Gives the file a hidden name in the folder that states its inode; false with errno.
  bool nameInFolder(std::string& name);
  // linkAsNew where the file system has no hard links.
  bool claimAndReplace(const std::string& target);

  int fd_ = -1;
  std::string folder_;
  std::string name_;  // empty while the file has no name
};

// Removes the hidden temporaries that saves killed before they ended left in
// the folder: only files whose name states their own inode, as this program
// names its temporaries and no one else's file does, the caller's own, held
// by no live save, older than a few seconds. A file named otherwise, however
// like ours (".termalis-backup"), is never touched.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace termalis
