// The results file on file systems that refuse it: full, read-only, a file
// that may not grow, a device that is always full. Each save fails with a
// message naming the file and the reason, and the file keeps what it held.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "comfort/ResultsFile.h"
#include "common/FileTargets.h"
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

// While it lives, the saves of this process (and of children it starts) meet
// what a FAT drive mounted through FUSE offers: no unnamed files, no modes
// (fchmod: ENOSYS), no hard links (link: ENOSYS).
class FatLikeFileSystem {
public:
  FatLikeFileSystem() : saved_(CurrentFileSystemCalls()) {
    CurrentFileSystemCalls() = {[](const char*, mode_t) { return errno = EOPNOTSUPP, -1; },
                                [](int, mode_t) { return errno = ENOSYS, -1; },
                                [](const char*, const char*) { return errno = ENOSYS, -1; }};
  }
  ~FatLikeFileSystem() { CurrentFileSystemCalls() = saved_; }
  FatLikeFileSystem(const FatLikeFileSystem&) = delete;
  FatLikeFileSystem& operator=(const FatLikeFileSystem&) = delete;

private:
  FileSystemCalls saved_;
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
  if (outcome.code == NoMount) TERMALIS_SKIP_WITHOUT_MOUNT("no permission to mount a small tmpfs here");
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
  if (outcome.code == NoMount) TERMALIS_SKIP_WITHOUT_MOUNT("no permission to mount a read-only tmpfs here");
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

TEST(ResultsFileFailure, AFatDriveThatKeepsNoModesNorLinksTakesEverySave) {
  TempDir folder;
  const std::string path = (folder.path() / "resultados.PMV").string();
  const std::string shared = (folder.path() / "conjunto.PMV").string();
  FatLikeFileSystem fat;
  // The tool's first save, the window's next one, then its replacement.
  EXPECT_EQ(SaveResultsRecord(path, SampleRecord()).message, "");
  EXPECT_EQ(AppendResultsRecord(path, SampleRecord()).message, "");
  EXPECT_TRUE(ReadFileBytes(path) == ResultsFileHeader() + SampleRecord() + SampleRecord());
  EXPECT_EQ(CreateResultsFile(path, SampleRecord()).message, "");
  EXPECT_TRUE(ReadFileBytes(path) == ResultsFileHeader() + SampleRecord());

  // Without link(2) a new file's name is claimed another way: saves that
  // race to create it still give one header and every record.
  constexpr int Saves = 20;
  std::vector<pid_t> saves;
  for (int k = 0; k < Saves; ++k) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(SaveResultsRecord(shared, SampleRecord()).status == WriteStatus::Ok ? 0 : 1);
    saves.push_back(pid);
  }
  for (const pid_t pid : saves) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string expected = ResultsFileHeader();
  for (int k = 0; k < Saves; ++k) expected += SampleRecord();
  EXPECT_TRUE(ReadFileBytes(shared) == expected) << "not one header and " << Saves << " records";
  EXPECT_TRUE(OnlyFilesNamed(folder.path(), {"resultados.PMV", "conjunto.PMV"}));
}

}  // namespace
}  // namespace termalis::test

namespace termalis::test {
namespace {

namespace fs = std::filesystem;

std::string Refused(const std::string& path, const std::string& reason) {
  return "Não foi possível gravar o arquivo " + path + ": " + reason;
}

const std::string NotResults = "não é um arquivo de resultados (não começa com \"*** Arquivo Gerado pelo "
                               "Programa Tevora ***\"); escolha outro arquivo";

TEST(ResultsFileTargets, FilesThatAreNoResultsFileAreRefusedAndKeptAsTheyWere) {
  TempDir folder;
  const std::string climate = ReadFileBytes(DataFile("SAO_PAULO.TRY"));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a climate file", climate},
      {"a passwd-like file", "root:x:0:0:root:/root:/bin/bash\nnobody:x:65534:65534::/:/bin/false\n"},
      {"a header cut short", ResultsFileHeader().substr(0, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.write("alheio.PMV", c.bytes);
    for (const bool save : {false, true}) {
      const WriteResult result = save ? SaveResultsRecord(path, SampleRecord()) : AppendResultsRecord(path, SampleRecord());
      EXPECT_EQ(result.status, WriteStatus::Refused);
      EXPECT_EQ(result.message, Refused(path, NotResults));
      EXPECT_TRUE(ReadFileBytes(path) == c.bytes);
    }
  }
  // An empty file gets the header before its first record.
  const std::string empty = folder.write("vazio.PMV", "");
  ASSERT_EQ(SaveResultsRecord(empty, SampleRecord()).status, WriteStatus::Ok);
  EXPECT_TRUE(ReadFileBytes(empty) == ResultsFileHeader() + SampleRecord());
}

TEST(ResultsFileTargets, LinksLeadToTheirFileAndStay) {
  TempDir folder;
  const fs::path place = folder.path();
  const std::string whole = ResultsFileHeader() + SampleRecord();
  // A dangling link: its file is created where it points.
  ASSERT_EQ(::symlink("novo.PMV", (place / "atalho.PMV").c_str()), 0);
  ASSERT_EQ(SaveResultsRecord((place / "atalho.PMV").string(), SampleRecord()).status, WriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(place / "atalho.PMV"));
  EXPECT_TRUE(ReadFileBytes((place / "novo.PMV").string()) == whole);
  // A loop is refused and left alone.
  ASSERT_EQ(::symlink("laco-b", (place / "laco-a").c_str()), 0);
  ASSERT_EQ(::symlink("laco-a", (place / "laco-b").c_str()), 0);
  for (const bool create : {false, true}) {
    const std::string loop = (place / "laco-a").string();
    const WriteResult result = create ? CreateResultsFile(loop, SampleRecord()) : SaveResultsRecord(loop, SampleRecord());
    EXPECT_EQ(result.status, WriteStatus::Failed);
    EXPECT_EQ(result.message, Refused(loop, "links simbólicos demais no caminho"));
    EXPECT_TRUE(fs::is_symlink(place / "laco-a") && fs::is_symlink(place / "laco-b"));
  }
  // A file with a second hard link is replaced in place: both names see the new file.
  const std::string first = folder.write("primeiro.PMV", "registros antigos\r\n");
  ASSERT_EQ(::link(first.c_str(), (place / "segundo.PMV").c_str()), 0);
  ASSERT_EQ(CreateResultsFile(first, SampleRecord()).status, WriteStatus::Ok);
  EXPECT_TRUE(ReadFileBytes((place / "segundo.PMV").string()) == whole);
  EXPECT_EQ(fs::hard_link_count(first), 2u);
}

TEST(ResultsFileTargets, AFileTheUserMayNotWriteIsNeverReplacedEvenInAWritableFolder) {
  TempDir folder;
  OpenToOthers(folder.path().string());
  ::chmod(folder.path().c_str(), 0777);
  const std::string path = folder.write("alheio.PMV", ResultsFileHeader() + SampleRecord());
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string before = ReadFileBytes(path);
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (IsRoot() && !DropRootInChild()) return NoMount;
        ChildChecks check;
        const WriteResult created = CreateResultsFile(path, SampleRecord());
        check(created.status == WriteStatus::Failed, "the replacement failed");
        check(created.message == Refused(path, "permissão negada"), created.message.c_str());
        check(ReadFileBytes(path) == before, "the file was kept");
        check(OnlyFilesNamed(folder.path(), {"alheio.PMV"}), "no temporary file left");
        return check.code();
      },
      60);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(outcome.code, 0);
}

TEST(ResultsFileTargets, AReplacedFileKeepsItsOwner) {
  if (!IsRoot()) GTEST_SKIP() << "only root saves over another user's file";
  TempDir folder;
  const std::string path = folder.write("do-usuario.PMV", "antigo");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(CreateResultsFile(path, SampleRecord()).status, WriteStatus::Ok);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_TRUE(ReadFileBytes(path) == ResultsFileHeader() + SampleRecord());
}

TEST(ResultsFileTargets, OnlyTheTemporaryAKilledSaveLeftIsSweptAndNoFileOfTheUsers) {
  TempDir folder;
  const std::string place = folder.path().string();
  std::string leftover;
  {
    // Where files cannot be made without a name, a save killed after making
    // its temporary leaves it behind.
    FatLikeFileSystem fat;
    const ChildOutcome killed = RunInChild(
        [&] {
          TemporaryFile temporary;
          if (!temporary.create(place, 0644) || !WriteAll(temporary.fd(), "metade de um registro")) return 1;
          ::_exit(0);
        },
        30);
    ASSERT_TRUE(killed.exited && killed.code == 0);
    for (const auto& entry : fs::directory_iterator(folder.path())) leftover = entry.path().string();
    ASSERT_FALSE(leftover.empty());
  }
  const std::string name = fs::path(leftover).filename().string();
  // The user's own files, whatever they look like; one copied from the
  // leftover keeps the inode its name states, but not the inode.
  const std::vector<std::string> users = {
      folder.write(".termalis-backup", "cópia de segurança"), folder.write(".termalis-config", "ajustes"),
      folder.write(".termalis-Abc123", "do usuário"),
      folder.write(name.substr(0, name.size() - 4) + "X.tmp", "parecido"),
      folder.write(name.substr(0, name.size() - 10) + "copia1.tmp", "cópia do resto")};
  // A save in progress holds the lock on its temporary.
  TemporaryFile live;
  {
    FatLikeFileSystem fat;
    ASSERT_TRUE(live.create(place, 0644));
  }
  std::string held;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path() != leftover && std::find(users.begin(), users.end(), entry.path()) == users.end()) {
      held = entry.path().string();
    }
  }
  ASSERT_FALSE(held.empty());
  const timespec old[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), old, 0), 0);
  }

  ASSERT_EQ(SaveResultsRecord((folder.path() / "resultados.PMV").string(), SampleRecord()).status, WriteStatus::Ok);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(held));
  for (const std::string& file : users) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_EQ(ReadFileBytes(users[0]), "cópia de segurança");
}

TEST(ResultsFileTargets, ASaveKeptWaitingByAnotherLockSaysSoOnceAndThenSaves) {
  TempDir folder;
  const std::string path = folder.write("resultados.PMV", ResultsFileHeader());
  // In a child, so that a save that waits without a word ends in a timeout.
  const ChildOutcome outcome = RunInChild(
      [&] {
        ChildChecks check;
        for (const auto save : {&CreateResultsFile, &AppendResultsRecord, &SaveResultsRecord}) {
          // A lock on another opening of the file, as another process's save holds it.
          int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
          check(holder >= 0 && ::flock(holder, LOCK_EX) == 0, "the other save holds the lock");
          int told = 0;
          const WriteResult result = save(path, SampleRecord(), [&] {
            ++told;
            ::close(holder);  // the other save ends
          });
          check(result.status == WriteStatus::Ok, result.message.c_str());
          check(told == 1, "the wait was told once");
        }
        // A file no one holds is saved without a word.
        int told = 0;
        check(SaveResultsRecord(path, SampleRecord(), [&] { ++told; }).status == WriteStatus::Ok, "saved");
        check(told == 0, "nothing told without a wait");
        check(ReadFileBytes(path) == ResultsFileHeader() + SampleRecord() + SampleRecord() + SampleRecord() +
                                         SampleRecord(),
              "a header and four records");
        return check.code();
      },
      30);
  EXPECT_FALSE(outcome.timedOut) << "a save waited without a word";
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(LockWaitMessage("/tmp/r.PMV"), "Aguardando o arquivo /tmp/r.PMV, em uso por outro processo");
}

TEST(ResultsFileTargets, NonRegularTargetsAreRefusedBeforeOpeningAndDevicesWrittenAsStreams) {
  TempDir folder;
  const std::string fifo = (folder.path() / "fila.PMV").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // In a child, so that a save that waits for a reader ends in a timeout.
  const ChildOutcome outcome = RunInChild(
      [&] {
        ChildChecks check;
        for (const auto save : {&CreateResultsFile, &AppendResultsRecord, &SaveResultsRecord}) {
          const WriteResult result = save(fifo, SampleRecord(), {});
          check(result.status == WriteStatus::Refused, "refused");
          check(result.message == Refused(fifo, "não é um arquivo comum, é uma fila (FIFO)"), result.message.c_str());
        }
        check(SaveResultsRecord("/dev/null", SampleRecord()).status == WriteStatus::Ok, "/dev/null takes a record");
        return check.code();
      },
      30);
  EXPECT_FALSE(outcome.timedOut) << "a save waited on the FIFO";
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace termalis::test
