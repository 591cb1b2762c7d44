// The results file on file systems that refuse it: full, read-only, a file
// that may not grow, a device that is always full. Each save fails with a
// message naming the file and the reason, and the file keeps what it held.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "comfort/ResultsFile.h"
#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

// The exit code of a child that found no way to mount a file system here.
constexpr int NoMount = 77;

std::string SampleRecord() {
  ResultsRecordInputs record;
  record.clothingTyped = true;
  record.evaluation.clothingValue = 1.2;
  record.evaluation.ta = 25;
  record.evaluation.tr = 25;
  record.evaluation.rh = 50;
  record.evaluation.pv = 1584.5;
  record.values.MetabolicRate = 70;
  record.values.AirVelocity = 0.1;
  return ResultsRecordText(record);
}

// What a results file held before the failing save: its header and records,
// padded to a whole number of pages, so that one more byte needs a new page.
std::string EarlierContents() {
  std::string bytes = ResultsFileHeader();
  while (bytes.size() + SampleRecord().size() <= 8192) bytes += SampleRecord();
  bytes.append(8192 - bytes.size(), ' ');
  return bytes;
}

// No temporary file of an abandoned save is left beside the results file.
bool OnlyFilesNamed(const std::filesystem::path& folder, std::initializer_list<std::string> names) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    bool known = false;
    for (const std::string& name : names) known = known || entry.path().filename() == name;
    if (!known) return false;
  }
  return true;
}

// Checks made in a child process: the first that fails is printed and its
// number becomes the exit code.
class ChildChecks {
public:
  bool operator()(bool passed, const char* what) {
    if (!passed && failed_ == 0) {
      failed_ = ++count_;
      std::fprintf(stderr, "check %d failed: %s\n", failed_, what);
    } else {
      ++count_;
    }
    return passed;
  }
  int code() const { return failed_; }

private:
  int count_ = 0;
  int failed_ = 0;
};

// Both ways of saving fail on the file and leave it as it was.
void CheckSavesFail(ChildChecks& check, const std::string& path, const std::string& reason,
                    const std::filesystem::path& folder) {
  const std::string before = ReadFileBytes(path);
  const WriteResult appended = AppendResultsRecord(path, SampleRecord());
  check(appended.status == WriteStatus::Failed, "the append failed");
  check(appended.message == "Não foi possível gravar o arquivo " + path + ": " + reason,
        appended.message.c_str());
  check(ReadFileBytes(path) == before, "the append left the file as it was");
  const WriteResult created = CreateResultsFile(path, SampleRecord());
  check(created.status == WriteStatus::Failed, "the new file failed");
  check(created.message == "Não foi possível gravar o arquivo " + path + ": " + reason,
        created.message.c_str());
  check(ReadFileBytes(path) == before, "the new file left the old one as it was");
  check(OnlyFilesNamed(folder, {"resultados.PMV", "enche"}), "no temporary file left");
}

TEST(ResultsFileFailure, AFullFileSystemRefusesTheSaveAndKeepsTheFile) {
  TempDir folder;
  const std::string place = folder.path().string();
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!MountSmallTmpfs(place)) return NoMount;
        ChildChecks check;
        const std::string path = place + "/resultados.PMV";
        {
          const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
          const std::string earlier = EarlierContents();
          check(fd >= 0 && ::write(fd, earlier.data(), earlier.size()) == static_cast<ssize_t>(earlier.size()),
                "the earlier records were written");
          ::close(fd);
        }
        // Fill what is left of the file system.
        const int filler = ::open((place + "/enche").c_str(), O_CREAT | O_WRONLY, 0644);
        const std::string block(4096, 'x');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        check(errno == ENOSPC, "the file system is full");
        ::close(filler);
        CheckSavesFail(check, path, "não há espaço livre no dispositivo", place);
        return check.code();
      },
      60);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) GTEST_SKIP() << "no permission to mount a small tmpfs here";
  EXPECT_EQ(outcome.code, 0);
}

TEST(ResultsFileFailure, AReadOnlyFileSystemRefusesTheSaveAndKeepsTheFile) {
  TempDir folder;
  const std::string place = folder.path().string();
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!MountSmallTmpfs(place)) return NoMount;
        ChildChecks check;
        const std::string path = place + "/resultados.PMV";
        check(CreateResultsFile(path, SampleRecord()).status == WriteStatus::Ok, "the file was created");
        if (::mount(nullptr, place.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return NoMount;
        CheckSavesFail(check, path, "sistema de arquivos somente para leitura", place);
        return check.code();
      },
      60);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) GTEST_SKIP() << "no permission to mount a read-only tmpfs here";
  EXPECT_EQ(outcome.code, 0);
}

TEST(ResultsFileFailure, AReadOnlyFolderRefusesTheSaveAndKeepsTheFile) {
  // Root writes whatever the mode bits say, so the saves run as "nobody" in
  // a child when the tests run as root.
  TempDir folder;
  const std::string place = folder.path().string();
  const std::string path = place + "/resultados.PMV";
  ASSERT_EQ(CreateResultsFile(path, SampleRecord()).status, WriteStatus::Ok);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(place.c_str(), 0555), 0);
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (IsRoot() && !DropRootInChild()) return NoMount;
        ChildChecks check;
        CheckSavesFail(check, path, "permissão negada", place);
        return check.code();
      },
      60);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(outcome.code, 0);
}

// Limits the size of the files this process writes for its lifetime, as a
// full disk or a quota would; writes beyond it fail with EFBIG.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(ResultsFileFailure, ARecordCutShortByTheFileSizeLimitIsTakenBackWhole) {
  TempDir folder;
  const std::string path = folder.write("resultados.PMV", EarlierContents());
  const std::string before = ReadFileBytes(path);
  {
    // Room for a part of the record only: the part written must go again.
    FileSizeLimit limit(before.size() + 100);
    const WriteResult appended = AppendResultsRecord(path, SampleRecord());
    EXPECT_EQ(appended.status, WriteStatus::Failed);
    EXPECT_EQ(appended.message, "Não foi possível gravar o arquivo " + path + ": arquivo grande demais");
  }
  EXPECT_TRUE(ReadFileBytes(path) == before) << "the file changed";
  {
    // A new file that cannot be written whole does not replace the old one.
    FileSizeLimit limit(100);
    const WriteResult created = CreateResultsFile(path, SampleRecord());
    EXPECT_EQ(created.status, WriteStatus::Failed);
    EXPECT_EQ(created.message, "Não foi possível gravar o arquivo " + path + ": arquivo grande demais");
  }
  EXPECT_TRUE(ReadFileBytes(path) == before) << "the file changed";
  EXPECT_TRUE(OnlyFilesNamed(folder.path(), {"resultados.PMV"}));
  // With the limit gone the same saves go through.
  EXPECT_EQ(AppendResultsRecord(path, SampleRecord()).status, WriteStatus::Ok);
  EXPECT_TRUE(ReadFileBytes(path) == before + SampleRecord());
}

TEST(ResultsFileFailure, LongAndNonAsciiPathsAreWrittenOrNamedInTheRefusal) {
  TempDir folder;
  std::filesystem::path place = folder.path() / "Avaliações de conforto  (cópia)";
  while (place.string().size() + 51 + 20 < 300) place /= std::string(50, 'p');
  std::filesystem::create_directories(place);
  std::string path = (place / "Sala de reuniões ").string();
  path += std::string(300 - 4 - path.size(), 'x') + ".PMV";
  ASSERT_EQ(path.size(), 300u);
  ASSERT_EQ(CreateResultsFile(path, SampleRecord()).status, WriteStatus::Ok);
  ASSERT_EQ(AppendResultsRecord(path, SampleRecord()).status, WriteStatus::Ok);
  EXPECT_TRUE(ReadFileBytes(path) == ResultsFileHeader() + SampleRecord() + SampleRecord());

  // A name longer than a file system takes is refused with its reason.
  const std::string tooLong = (folder.path() / (std::string(300, 'n') + ".PMV")).string();
  for (const bool append : {false, true}) {
    const WriteResult result =
        append ? AppendResultsRecord(tooLong, SampleRecord()) : CreateResultsFile(tooLong, SampleRecord());
    EXPECT_EQ(result.status, WriteStatus::Failed);
    EXPECT_EQ(result.message, "Não foi possível gravar o arquivo " + tooLong + ": nome de arquivo muito longo");
  }
}

TEST(ResultsFileFailure, ADeviceThatIsAlwaysFullGivesTheReason) {
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "append" : "create");
    const WriteResult result = append ? AppendResultsRecord("/dev/full", SampleRecord())
                                      : CreateResultsFile("/dev/full", SampleRecord());
    EXPECT_EQ(result.status, WriteStatus::Failed);
    EXPECT_EQ(result.message, "Não foi possível gravar o arquivo /dev/full: não há espaço livre no dispositivo");
  }
}

}  // namespace
}  // namespace termalis::test
