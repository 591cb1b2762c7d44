// termalis-cli table over folders as users and file systems make them:
// subfolders that cannot be read, trees deeper than the system's path limit,
// a walk under a memory limit.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

using cli::Cli;
using cli::CliRun;
namespace fs = std::filesystem;

const std::string SaoPaulo = DataFile("SAO_PAULO.TRY");

// The CSV's rows as file -> error ("" for a row that was analysed).
std::map<std::string, std::string> ErrorsByFile(const std::string& csv) {
  std::map<std::string, std::string> rows;
  std::size_t at = csv.find('\n') + 1;
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    const std::string line = csv.substr(at, end - at);
    // The error is the seventh field from the end, before the site's four and the zone's two.
    std::size_t cut = line.size();
    for (int k = 0; k < 7 && cut != std::string::npos && cut > 0; ++k) cut = line.rfind(',', cut - 1);
    const std::size_t next = line.find(',', cut + 1);
    rows[line.substr(0, line.find(','))] = line.substr(cut + 1, next - cut - 1);
    at = end + 1;
  }
  return rows;
}

// The name of every folder of a deep chain.
constexpr const char* Link = "dir";

// A chain of `depth` folders "dir" under `top`, with the climate in the one
// at `fileAt` (as x.TRY), made through descriptors: its path is longer than
// the system opens whole. Returns the file's path.
std::string MakeDeepFolders(const std::string& top, int depth, int fileAt) {
  const std::string climate = ReadFileBytes(SaoPaulo);
  std::string path = top, file;
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 1; level <= depth && fd >= 0; ++level) {
    ::mkdirat(fd, Link, 0755);
    const int inner = ::openat(fd, Link, O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = inner;
    path += std::string("/") + Link;
    if (level == fileAt) {
      const int out = ::openat(fd, "x.TRY", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      EXPECT_EQ(::write(out, climate.data(), climate.size()), static_cast<ssize_t>(climate.size()));
      ::close(out);
      file = path + "/x.TRY";
    }
  }
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  return file;
}

// The folder `depth` levels down the chain, opened through the ones above.
int OpenDeepFolder(const std::string& top, int depth) {
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 0; level < depth && fd >= 0; ++level) {
    const int next = ::openat(fd, Link, O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = next;
  }
  return fd;
}

// Empties a folder of any depth without long paths: every folder in it is
// moved up to be its child, then removed once emptied.
void RemoveDeepFolders(const std::string& top) {
  const int root = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(root, 0);
  std::vector<std::string> pending = {Link};
  int moved = 0;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    const int fd = ::openat(root, name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) continue;
    std::vector<std::string> names;
    if (DIR* folder = ::fdopendir(::dup(fd))) {
      while (const dirent* entry = ::readdir(folder)) {
        const std::string inner = entry->d_name;
        if (inner != "." && inner != "..") names.push_back(inner);
      }
      ::closedir(folder);
    }
    for (const std::string& inner : names) {
      if (::unlinkat(fd, inner.c_str(), 0) == 0) continue;
      const std::string flat = "moved" + std::to_string(++moved);
      if (::renameat(fd, inner.c_str(), root, flat.c_str()) == 0) pending.push_back(flat);
    }
    ::close(fd);
    ::unlinkat(root, name.c_str(), AT_REMOVEDIR);
  }
  ::close(root);
}

// Removes the chain under `top` when the test ends, whichever way it ends.
struct DeepFoldersRemoved {
  std::string top;
  ~DeepFoldersRemoved() { RemoveDeepFolders(top); }
};

// Unreadable subfolders, among readable ones: each has a row of its own
// naming it and why, and every readable file still has its row.
TEST(HostileFolders, AnUnreadableSubfolderHasItsRowAndTheWalkGoesOn) {
  TempDir dir;
  OpenToOthers(dir.path().string());
  const std::string top = (dir.path() / "climas").string();
  std::vector<std::string> readable;
  for (const char* folder : {"a", "b", "c", "d", "e"}) {
    fs::create_directories(fs::path(top) / folder / "mais");
    for (const char* name : {"1.TRY", "2.TRY", "mais/3.TRY", "mais/4.TRY"}) {
      const std::string path = (fs::path(top) / folder / name).string();
      fs::copy_file(SaoPaulo, path);
      if (folder[0] == 'a' || folder[0] == 'c' || folder[0] == 'e') readable.push_back(path);
    }
  }
  const std::string closedB = top + "/b", closedD = top + "/d/mais";
  ::chmod(closedB.c_str(), 0);
  ::chmod(closedD.c_str(), 0);
  readable.push_back(top + "/d/1.TRY");
  readable.push_back(top + "/d/2.TRY");
  CliRun run;
  {
    const ActAsNobody nobody;
    if (IsRoot() && !nobody.active()) GTEST_SKIP() << "cannot act as nobody here";
    run = Cli({"table", top, "--recursive", "--format", "csv", "--jobs", "2"});
  }
  ::chmod(closedB.c_str(), 0755);
  ::chmod(closedD.c_str(), 0755);
  EXPECT_EQ(run.code, cli::ExitFailed);
  const auto rows = ErrorsByFile(run.out);
  EXPECT_EQ(rows.size(), readable.size() + 2) << run.out;
  for (const std::string& path : readable) {
    ASSERT_TRUE(rows.count(path)) << path << "\n" << run.out;
    EXPECT_EQ(rows.at(path), "") << path;
  }
  for (const std::string& folder : {closedB, closedD}) {
    ASSERT_TRUE(rows.count(folder)) << folder << "\n" << run.out;
    EXPECT_EQ(rows.at(folder), "Pasta " + folder + ": sem permissão de leitura");
    EXPECT_NE(run.err.find("termalis-cli table: Pasta " + folder + ": sem permissão de leitura\n"), std::string::npos)
        << run.err;
  }
}

// A climate 1500 folders down, its path longer than the system opens whole: found by the walk and read, by table and by analyse; what is not
// there is named by its real cause, and a FIFO there is refused, not waited on.
TEST(HostileFolders, AFileDeeperThanThePathLimitIsRead) {
  TempDir dir;
  const std::string top = dir.path().string();
  const DeepFoldersRemoved removed{top};
  const std::string file = MakeDeepFolders(top, 1500, 1500);
  ASSERT_GT(file.size(), std::size_t{PATH_MAX});
  const std::string folder = file.substr(0, file.rfind('/'));

  const CliRun table = Cli({"table", top, "--recursive", "--format", "csv"});
  EXPECT_EQ(table.code, cli::ExitOk) << table.err.substr(0, 300);
  const auto rows = ErrorsByFile(table.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.begin()->first, file);
  EXPECT_NE(table.out.find(file + ",fixed,,,8760,"), std::string::npos);

  const CliRun analyse = Cli({"analyse", file});
  ASSERT_EQ(analyse.code, cli::ExitOk) << analyse.err.substr(0, 300);
  const std::string shallow = Cli({"analyse", SaoPaulo}).out;
  EXPECT_EQ(analyse.out.substr(analyse.out.find('\n')), shallow.substr(shallow.find('\n')));

  const int inner = OpenDeepFolder(top, 1500);
  ASSERT_GE(inner, 0);
  ASSERT_EQ(::mkfifoat(inner, "fila.TRY", 0644), 0);
  ::close(inner);
  const struct {
    std::string path;
    std::string message;
  } refused[] = {
      {folder + "/falta.TRY", "Arquivo " + folder + "/falta.TRY  não encontrado"},
      {folder + "/fila.TRY", "Arquivo " + folder + "/fila.TRY  não pode ser lido: não é um arquivo comum"},
  };
  for (const auto& c : refused) {
    const CliRun run = Cli({"check", c.path});
    EXPECT_EQ(run.code, cli::ExitFailed);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(run.err.size() > 120 ? run.err.size() - 120 : 0);
  }
}

// 6000 folders deep, under a memory limit a few hundred times smaller than
// what a walk that copies the path at every level needs there: the walk
// ends, the file at the bottom has its row.
TEST(HostileFolders, ADeepWalkStaysWithinAModestMemoryLimit) {
  TempDir dir;
  const std::string top = dir.path().string();
  const DeepFoldersRemoved removed{top};
  const std::string file = MakeDeepFolders(top, 6000, 6000);
  const ChildOutcome outcome = RunInChild(
      [&] {
        // What the test process holds already, and 128 MiB more.
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
          if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
          std::fclose(statm);
        }
        const rlim_t bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (128 << 20);
        const rlimit limit{bytes, bytes};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return 20;
        const CliRun run = Cli({"table", top, "--recursive", "--format", "csv", "--jobs", "1"});
        if (run.code != cli::ExitOk) return 21;
        return run.out.find(file + ",fixed,,,8760,") != std::string::npos ? 0 : 22;
      },
      120);
  EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.code, 0);
}

}  // namespace
}  // namespace termalis::test
