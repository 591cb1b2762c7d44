#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace termalis {

// Opens the folder that holds the path's last component and sets `name` to
// that component, however long the path: a path longer than the system takes
// whole is opened folder by folder. The descriptor (O_PATH) is the caller's
// to close; -1 with errno set when a folder on the way cannot be opened.
int OpenContainingFolder(const std::string& path, std::string& name);

// True when the path, of any length, names a folder (links followed).
bool IsFolder(const std::string& path);

// The error a walk gives for a folder it left and, coming back, found
// elsewhere: the rest of that walk is given up.
inline constexpr int FolderMovedDuringWalk = -1;

// What a walk through a folder reports.
struct FolderWalkVisitor {
  // Which file names are wanted (only regular files, or links to them, are offered).
  std::function<bool(std::string_view name)> wanted;
  // A wanted file, named by the top path and the folders under it.
  std::function<void(const std::string& path)> file;
  // A folder that could not be read, with the errno (or FolderMovedDuringWalk).
  std::function<void(const std::string& folder, int errorNumber)> unreadable;
};

// Walks the folder `top` (and, when `recursive`, every folder under it, but
// not folders reached through links): each wanted file goes to the visitor,
// and so does each folder that cannot be read, after which the walk goes on.
// Folders are opened through the one above them, so depth has no limit, and
// what the walk holds grows only with the depth and the folders' names, not
// with the length of the paths; at most a few hundred folders are held open.
void WalkFolder(const std::string& top, bool recursive, const FolderWalkVisitor& visitor);

}  // namespace termalis
