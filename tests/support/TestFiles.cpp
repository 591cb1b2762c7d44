/*
 * Gives tests their files: paths into the data folder, a temporary folder that lives as long as
 * its object, and whole-file reads.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace termalis::test {

std::string DataFile(std::string_view name) {
  return (std::filesystem::path(TERMALIS_DATA_DIR) / std::string(name)).string();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "termalis-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be a writable string; the folder's real
  // name is read from it afterwards.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken away the folder's write permission, which would block deleting its
  // entries. Errors go to `ignored` so that the destructor does not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / std::string(name);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An empty file also gives "", so callers cannot tell it from an unreadable one.
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace termalis::test
