#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace termalis::test {

// Path of a file shipped in the project's data folder.
std::string DataFile(std::string_view name);

// A fresh, empty folder for one test, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to a file of that name in the folder and returns its path.
  std::string write(std::string_view name, std::string_view bytes) const;

private:
  std::filesystem::path path_;
};

// Whole contents of a file, byte for byte ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);

}  // namespace termalis::test
