// The tool's saves run as separate processes at once, as a user's scripts
// start them: tens of saves on a new file and on an existing one, appends
// that fail part way while others go on, saves killed half way, charts on a
// full file system, FIFOs as targets. Every record lands whole, once, under
// one header; a failure takes back only its own bytes and says why.
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comfort/ResultsFile.h"
#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

namespace fs = std::filesystem;

// A mount child returns this number when it cannot mount, and its test then skips. It must not
// collide with the number of a failed check, which is also an exit code: the child that uses it
// below makes ten checks, so its codes run from 0 to 10.
constexpr int NoMount = 77;
// The line of 34 asterisks and a CRLF that closes a record; ReadRecords cuts the file into records
// at it.
const std::string Terminator = std::string(34, '*') + "\r\n";

// Starts termalis-cli with the arguments, its standard error into errFile
// and its output into /dev/null; with a file-size limit when one is given,
// as `ulimit -f` in a shell sets it: SIGXFSZ stays at its default.
pid_t StartTool(const std::vector<std::string>& arguments, const std::string& errFile,
                rlim_t fileSizeLimit = RLIM_INFINITY) {
  // The parent gets the pid back at once and has to reap the process, normally through WaitFor.
  // The child goes on below and leaves only through execv or _exit, so it never returns into the
  // test that called it.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int null = ::open("/dev/null", O_WRONLY);
  // Descriptors 1 and 2 survive execv, which is how the redirection reaches the tool. Exit code
  // 126 marks a child that could not be set up and 127 one whose execv failed, so neither passes
  // for the 0, 1 or 2 that the tests expect of the tool.
  if (err < 0 || null < 0 || ::dup2(err, 2) < 0 || ::dup2(null, 1) < 0) ::_exit(126);
  if (fileSizeLimit != RLIM_INFINITY) {
    // Soft and hard limit are both set, so the tool cannot simply raise its soft limit again. The
    // limit survives execv and is checked against the size a file would reach, not against the
    // bytes one process writes.
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  // execv takes pointers to non-const char but leaves the strings alone, hence the casts. The
  // strings belong to `arguments`, which lives until the process image is replaced, and the array
  // has to end in a null pointer.
  std::vector<char*> argv{const_cast<char*>(TERMALIS_CLI_PATH)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(TERMALIS_CLI_PATH, argv.data());
  ::_exit(127);
}

// How a process ended. A run killed for its timeout also has code -1, so timedOut must be looked
// at to tell it from a run that some other signal ended.
struct Ended {
  int code = -1;        // the exit code, or -1 when a signal ended it
  bool timedOut = false;
};

// Waits for the process, killing it once `seconds` have passed.
Ended WaitFor(pid_t pid, int seconds = 60) {
  // The steady clock keeps the limit right when the system time is changed during a run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  Ended ended;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the process still runs, so the loop polls every 5 ms and
  // can give up at the deadline; a blocking wait could not.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ended.timedOut = true;
      return ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
  return ended;
}

// Only the air temperature and the target vary between saves. The temperature therefore serves as
// the record's identity when the file is read back.
std::vector<std::string> SaveArguments(const std::string& airTemperature, const std::string& path) {
  return {"comfort", "--ta", airTemperature, "--tr", "25", "--rh", "50", "--clo", "1", "--met", "70",
          "--save", path};
}

// "10.0", "10.1", ...: one air temperature per save, so each record is known.
std::string AirTemperatureOf(int k) {
  char text[8];
  // For k = 23 this gives 10 + 2 and 3, so "12.3"; for k = 99, "19.9". The tests use "30" and "40"
  // for their extra saves, which lie outside the range of k = 0 to 99 and so cannot be taken for
  // one of these.
  std::snprintf(text, sizeof text, "%d.%d", 10 + k / 10, k % 10);
  return text;
}

// The air temperature of every record of a results file, in file order;
// false when the file is not one header and whole records.
bool ReadRecords(const std::string& bytes, std::vector<std::string>& temperatures) {
  const std::string header = ResultsFileHeader();
  // An empty file or one shorter than the header fails here too, as compare then finds the strings
  // unequal. A header alone is accepted and yields no temperatures.
  if (bytes.compare(0, header.size(), header) != 0) return false;
  std::size_t at = header.size();
  while (at < bytes.size()) {
    const std::size_t end = bytes.find(Terminator, at);
    // Bytes left over without a closing terminator are the tail of a cut record, so the whole file
    // is rejected.
    if (end == std::string::npos) return false;
    const std::string record = bytes.substr(at, end + Terminator.size() - at);
    // rfind with position 0 tests only for a prefix. A record must open with its own first
    // heading, so stray bytes or a second header before it are caught; the search for the header
    // also covers one written in the middle of a record.
    if (record.rfind("\r\n*** Vestimentas ***\r\n", 0) != 0 || record.find(header) != std::string::npos) {
      return false;
    }
    const std::string label = "Temp. do Ar       = ";
    const std::size_t value = record.find(label);
    if (value == std::string::npos) return false;
    // The value is six characters wide, padded on the left, and is kept with its padding: " 30.00"
    // and not "30.00". Results are added to the vector, so a caller that reads twice clears it in
    // between.
    temperatures.push_back(record.substr(value + label.size(), 6));
    at = end + Terminator.size();
  }
  return true;
}

// "  10.10" as the record writes the air temperature of AirTemperatureOf(k).
std::string RecordedTemperature(int k) {
  char text[16];
  // Must match the text ReadRecords cuts out, character for character. For k = 23 it computes 10 +
  // 2 + 0.3 and prints " 12.30", six characters with the leading space, where AirTemperatureOf
  // gives "12.3".
  std::snprintf(text, sizeof text, "%6.2f", 10 + k / 10 + (k % 10) / 10.0);
  return text;
}

// Full paths of the entries whose names start with ".termalis-", the prefix under which saves
// would leave temporary files. An empty result means that nothing was left behind.
std::vector<std::string> HiddenEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".termalis-", 0) == 0) names.push_back(entry.path().string());
  }
  return names;
}

TEST(SaveProcesses, FiftySavesAtOnceKeepFiftyWholeRecordsUnderOneHeader) {
  constexpr int Saves = 50;
  // Both cases are needed: with a new file the saves also race to create it and to write its only
  // header, while with an existing one they just add to it.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "an existing results file" : "a new file");
    TempDir folder;
    const std::string path = (folder.path() / "conjunto.PMV").string();
    if (existing) {
      // This first record is finished and reaped before the others start, so they all find a
      // complete file. Its 30.00 is not among the 10.00 to 14.90 of the fifty saves.
      ASSERT_EQ(StartTool(SaveArguments("30", path), (folder.path() / "err-first").string()) > 0, true);
      ::wait(nullptr);
    }
    std::vector<pid_t> saves;
    for (int k = 0; k < Saves; ++k) {
      // Each save has an error file of its own, because StartTool truncates the file it is given
      // and a shared one would lose the messages of the other runs.
      saves.push_back(StartTool(SaveArguments(AirTemperatureOf(k), path),
                                (folder.path() / ("err-" + std::to_string(k))).string()));
    }
    for (int k = 0; k < Saves; ++k) {
      const Ended ended = WaitFor(saves[static_cast<std::size_t>(k)]);
      EXPECT_EQ(ended.code, 0) << ReadFileBytes((folder.path() / ("err-" + std::to_string(k))).string());
    }
    std::vector<std::string> temperatures;
    ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "not one header and whole records";
    EXPECT_EQ(temperatures.size(), static_cast<std::size_t>(Saves + (existing ? 1 : 0)));
    for (int k = 0; k < Saves; ++k) {
      // Together with the total above, a count of exactly one for each temperature rules out both
      // lost and doubled records.
      EXPECT_EQ(std::count(temperatures.begin(), temperatures.end(), RecordedTemperature(k)), 1) << k;
    }
    EXPECT_TRUE(HiddenEntries(folder.path()).empty());
  }
}

TEST(SaveProcesses, AppendsCutShortByTheFileSizeLimitTakeBackOnlyTheirOwnBytes) {
  TempDir folder;
  const std::string path = (folder.path() / "conjunto.PMV").string();
  ASSERT_GT(StartTool(SaveArguments("30", path), (folder.path() / "err-first").string()), 0);
  ::wait(nullptr);
  // Measured once there is a header and one record; the limits below are counted from this size.
  const auto before = static_cast<rlim_t>(fs::file_size(path));
  // Every other save may grow the file by less than a record: its write stops
  // part way, while the saves around it go on appending.
  constexpr int Saves = 100;
  std::vector<pid_t> saves;
  for (int k = 0; k < Saves; ++k) {
    // Odd saves are limited to 300 bytes beyond the starting size, which must stay less than a
    // record or they would succeed. One that gets the file early can write a part and has to
    // remove it; once an unlimited record has landed, the file is already past the limit and not a
    // byte fits.
    const bool limited = k % 2 == 1;
    saves.push_back(StartTool(SaveArguments(AirTemperatureOf(k), path),
                              (folder.path() / ("err-" + std::to_string(k))).string(),
                              limited ? before + 300 : RLIM_INFINITY));
  }
  std::vector<std::string> temperatures;
  for (int k = 0; k < Saves; ++k) {
    const Ended ended = WaitFor(saves[static_cast<std::size_t>(k)]);
    const std::string err = ReadFileBytes((folder.path() / ("err-" + std::to_string(k))).string());
    if (k % 2 == 1) {
      EXPECT_EQ(ended.code, 1) << k;
      EXPECT_EQ(err, "termalis-cli comfort: Não foi possível gravar o arquivo " + path + ": arquivo grande demais\n");
    } else {
      EXPECT_EQ(ended.code, 0) << err;
    }
  }
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "a part of a record was left";
  // The first record and the 50 even saves, 51 in all. A limited save that removed more than its
  // own part would lower this count or lose one of the temperatures checked next.
  EXPECT_EQ(temperatures.size(), 1u + Saves / 2);
  for (int k = 0; k < Saves; k += 2) {
    EXPECT_EQ(std::count(temperatures.begin(), temperatures.end(), RecordedTemperature(k)), 1) << k;
  }
}

TEST(SaveProcesses, UnderTheShellsFileSizeLimitASaveFailsWholeAndTheNextOneFollowsWholeRecords) {
  // `ulimit -f 1`: files of at most 1024 bytes, SIGXFSZ at its default.
  TempDir folder;
  const std::string path = (folder.path() / "limitado.PMV").string();
  const std::string errFile = (folder.path() / "err").string();
  std::size_t saved = 0;
  Ended ended;
  // The loop stops at the first save that does not exit with 0. `ended` and the error file,
  // truncated at each start, then both describe that run. Ten runs are the upper bound, in case
  // the limit is never met.
  for (int k = 0; k < 10 && (ended = WaitFor(StartTool(SaveArguments(AirTemperatureOf(k), path), errFile, 1024))).code == 0;
       ++k) {
    ++saved;
  }
  EXPECT_EQ(ended.code, 1) << "-1: ended by a signal";
  EXPECT_EQ(ReadFileBytes(errFile),
            "termalis-cli comfort: Não foi possível gravar o arquivo " + path + ": arquivo grande demais\n");
  std::vector<std::string> temperatures;
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "a part of a record was left";
  // Only saves that reported success may have a record: the one that failed has left nothing.
  EXPECT_EQ(temperatures.size(), saved);
  ASSERT_GE(saved, 1u);

  // Run without a limit, this save adds to the file that the failed one left. A remnant there
  // would stand between the whole records and this one.
  ASSERT_EQ(WaitFor(StartTool(SaveArguments("40", path), errFile)).code, 0) << ReadFileBytes(errFile);
  temperatures.clear();
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "the next record went after a part of one";
  EXPECT_EQ(temperatures.size(), saved + 1);
  EXPECT_EQ(temperatures.back(), " 40.00");
}

// How many processes wait for a lock on the file of that inode, as
// /proc/locks lists them; -1 where it cannot be read.
int LockWaiters(ino_t inode) {
  std::ifstream locks("/proc/locks");
  if (!locks) return -1;
  // The field "major:minor:inode", then a space.
  const std::string file = std::string(1, ':').append(std::to_string(inode)).append(" ");
  int waiting = 0;
  for (std::string line; std::getline(locks, line);) {
    // The arrow marks a request that is blocked behind another lock. The holder's own line has
    // none and so is not counted.
    if (line.find(" -> ") != std::string::npos && line.find(file) != std::string::npos) ++waiting;
  }
  return waiting;
}

// Waits until that many processes wait for the lock; false after a minute.
bool AwaitLockWaiters(ino_t inode, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // An unreadable /proc/locks gives -1, which would keep this loop going for the full minute. The
  // test that uses it therefore asks LockWaiters first and skips.
  while (LockWaiters(inode) < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A file opened and locked as another save holds it, until it is closed.
struct HeldLock {
  explicit HeldLock(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // A flock lock belongs to the opening of the file, not to the process, so it blocks saves that
    // open the file themselves. O_CLOEXEC matters for the same reason: a tool started meanwhile
    // would otherwise keep a copy of the descriptor, and the lock would outlast release().
    held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0;
  }
  ~HeldLock() { release(); }
  void release() {
    if (fd >= 0) ::close(fd);
    // Makes a second release harmless. The destructor calls it again after a test has released by
    // hand, and by then the number could belong to another open file.
    fd = -1;
  }
  int fd;
  bool held = false;
  // Filled in by fstat on the locked descriptor; its inode is what LockWaiters looks for.
  struct stat status {};
};

// A save kept waiting by another process's lock says so on standard error,
// then saves once the file is free.
TEST(SaveProcesses, AToolSaveKeptWaitingSaysSoAndThenSaves) {
  TempDir folder;
  const std::string path = (folder.path() / "espera.PMV").string();
  ASSERT_EQ(WaitFor(StartTool(SaveArguments("30", path), "/dev/null")).code, 0);
  HeldLock holder(path);
  ASSERT_TRUE(holder.held);
  const std::string errFile = (folder.path() / "err").string();
  const pid_t save = StartTool(SaveArguments("31", path), errFile);
  const std::string expected = "termalis-cli comfort: " + LockWaitMessage(path) + "\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // The message has to be seen before the lock is released. Released earlier, the save could find
  // the file free and rightly say nothing.
  while (ReadFileBytes(errFile) != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(ReadFileBytes(errFile), expected);
  holder.release();
  EXPECT_EQ(WaitFor(save).code, 0);
  std::vector<std::string> temperatures;
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures));
  EXPECT_EQ(temperatures, (std::vector<std::string>{" 30.00", " 31.00"}));
}

TEST(SaveProcesses, TheWindowsReplacementKeepsTheRecordsOthersSavedWhileItWaited) {
  TempDir folder;
  const std::string path = (folder.path() / "conjunto.PMV").string();
  for (int k = 0; k < 3; ++k) ASSERT_EQ(WaitFor(StartTool(SaveArguments("30", path), "/dev/null")).code, 0);
  // Saves queue behind one that holds the file...
  HeldLock holder(path);
  ASSERT_TRUE(holder.held);
  // Without the list of locks there is no telling when the saves are really queued, and the order
  // this test depends on could not be arranged.
  if (LockWaiters(holder.status.st_ino) < 0) GTEST_SKIP() << "no /proc/locks here";
  constexpr int Saves = 30;
  std::vector<pid_t> saves;
  for (int k = 0; k < Saves; ++k) {
    saves.push_back(StartTool(SaveArguments(AirTemperatureOf(k), path),
                              (folder.path() / ("err-" + std::to_string(k))).string()));
  }
  // All thirty tools must be blocked before the replacement starts, so that it is certain to have
  // arrived after them.
  ASSERT_TRUE(AwaitLockWaiters(holder.status.st_ino, Saves));
  // ... when the user agrees in the window to replace the file, and the
  // window's save queues too.
  ResultsRecordInputs replacement;
  // A temperature that no other save uses, which makes the replacing record recognisable as "
  // 99.00".
  replacement.evaluation.ta = 99;
  const std::string record = ResultsRecordText(replacement);
  const pid_t window = ::fork();
  // fork copies the descriptor, and a flock lock is held until its last copy is closed. If this
  // child kept its copy, the parent's release would free nothing and the child would wait for a
  // lock that it keeps alive itself.
  if (window == 0) {
    ::close(holder.fd);  // the lock stays with the holder alone
    ::_exit(CreateResultsFile(path, record).status == WriteStatus::Ok ? 0 : 1);
  }
  // One waiter more than before: the replacement is now in the queue as well, and the lock can be
  // let go.
  ASSERT_TRUE(AwaitLockWaiters(holder.status.st_ino, Saves + 1));
  holder.release();

  EXPECT_EQ(WaitFor(window).code, 0);
  for (int k = 0; k < Saves; ++k) {
    const Ended ended = WaitFor(saves[static_cast<std::size_t>(k)]);
    EXPECT_EQ(ended.code, 0) << ReadFileBytes((folder.path() / ("err-" + std::to_string(k))).string());
  }
  // Every save that said it saved has its record in the file; of what the
  // user replaced, nothing.
  std::vector<std::string> temperatures;
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "not one header and whole records";
  ASSERT_EQ(temperatures.size(), 1u + Saves);
  // The replacement's record must come first even though thirty saves were queued before it. Their
  // records follow in whatever order they got the lock, so they are only counted below.
  EXPECT_EQ(temperatures.front(), " 99.00");
  EXPECT_EQ(std::count(temperatures.begin(), temperatures.end(), " 30.00"), 0);
  for (int k = 0; k < Saves; ++k) {
    EXPECT_EQ(std::count(temperatures.begin(), temperatures.end(), RecordedTemperature(k)), 1) << k;
  }
}

TEST(SaveProcesses, FilesOfTheUserThatLookLikeTemporariesOutliveSavesChartsAndReports) {
  TempDir folder;
  const std::string place = folder.path().string();
  const std::vector<std::string> users = {folder.write(".termalis-backup", "cópia de segurança"),
                                          folder.write(".termalis-config", "ajustes"),
                                          folder.write(".termalis-Abc123", "do usuário")};
  // Both times, access and modification, are set a minute back, so that being recently written
  // cannot be what spares these files.
  const timespec old[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  for (const std::string& file : users) ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  const std::string errFile = (folder.path() / "err").string();
  // The chart is written twice on purpose: the first run creates the file, the second replaces an
  // existing one.
  const std::vector<std::string> runs[] = {
      SaveArguments("25", place + "/resultados.PMV"),
      {"chart", "bioclimatic", DataFile("SAO_PAULO.TRY"), "--out", place + "/carta.png"},
      {"chart", "bioclimatic", DataFile("SAO_PAULO.TRY"), "--out", place + "/carta.png"},
      {"report", DataFile("SAO_PAULO.TRY"), "--out", place + "/relatorio.pdf"},
  };
  for (const auto& arguments : runs) {
    SCOPED_TRACE(arguments.front());
    ASSERT_EQ(WaitFor(StartTool(arguments, errFile)).code, 0) << ReadFileBytes(errFile);
    for (const std::string& file : users) EXPECT_TRUE(fs::exists(file)) << file;
  }
  EXPECT_EQ(ReadFileBytes(users[0]), "cópia de segurança");
}

// A process that puts, over and over, a FIFO and an ordinary file with these
// bytes under each name; stopped when this goes.
class NameSwapper {
public:
  explicit NameSwapper(const std::vector<std::pair<std::string, std::string>>& names) {
    pid_ = ::fork();
    // The parent returns from the constructor; the child never does. It loops until it is killed,
    // or until its alarm ends it should the parent disappear without running the destructor.
    if (pid_ != 0) return;
    ::alarm(600);
    for (;;) {
      for (const auto& [name, bytes] : names) {
        const std::string file = name + ".arquivo";
        const std::string fifo = name + ".fila";
        // The file is filled under another name and then renamed over the target. rename replaces
        // in one step, so after the first round the name exists at every moment and stands for
        // either a complete file or a FIFO.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ::_exit(1);
        ::close(fd);
        if (::rename(file.c_str(), name.c_str()) != 0) ::_exit(1);
        // The rename takes the ".fila" name away again, which is why mkfifo can create it anew in
        // the next round.
        if (::mkfifo(fifo.c_str(), 0644) != 0 || ::rename(fifo.c_str(), name.c_str()) != 0) ::_exit(1);
      }
    }
  }
  // Reaping after the kill makes sure the child has stopped creating files before the destructor
  // returns.
  ~NameSwapper() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  NameSwapper(const NameSwapper&) = delete;
  NameSwapper& operator=(const NameSwapper&) = delete;

private:
  pid_t pid_ = -1;
};

TEST(SaveProcesses, AFifoSwappedInUnderTheNameNeverKeepsTheToolWaiting) {
  TempDir folder;
  const std::string climate = (folder.path() / "clima.TRY").string();
  const std::string results = (folder.path() / "resultados.PMV").string();
  const std::string errFile = (folder.path() / "err").string();
  const std::string someLines = ReadFileBytes(DataFile("SAO_PAULO.TRY")).substr(0, 400);
  // Declared after the folder and therefore destroyed before it, so the swapping has ended when
  // the folder goes.
  NameSwapper swapper({{climate, someLines}, {results, ResultsFileHeader()}});
  for (int k = 0; k < 200; ++k) {
    SCOPED_TRACE("run " + std::to_string(k));
    // A run that waits on a FIFO never ends by itself: twenty seconds tell it.
    const Ended read = WaitFor(StartTool({"analyse", climate}, errFile), 20);
    ASSERT_FALSE(read.timedOut) << "the climate file was opened as a FIFO and waited for a writer";
    // Which of the two the run met is a matter of chance, and the climate text is just the first
    // 400 bytes of a file, so the exit code itself is left open. It is only required that the tool
    // ended by itself.
    ASSERT_NE(read.code, -1) << "ended by a signal";
    const Ended saved = WaitFor(StartTool(SaveArguments("25", results), errFile), 20);
    ASSERT_FALSE(saved.timedOut) << "the results file was opened as a FIFO and waited for a reader";
    ASSERT_NE(saved.code, -1) << "ended by a signal";
  }
}

TEST(SaveProcesses, SavesKilledHalfWayLeaveWholeRecordsAndNoTemporaryFiles) {
  TempDir folder;
  const std::string path = (folder.path() / "interrompido.PMV").string();
  constexpr int Saves = 30;
  std::vector<pid_t> saves;
  for (int k = 0; k < Saves; ++k) {
    saves.push_back(StartTool(SaveArguments(AirTemperatureOf(k), path), "/dev/null"));
  }
  // Killed one after another, at different moments of their saves.
  for (int k = 0; k < Saves; ++k) {
    // The pauses add up: the kills come about 0, 0.3, 0.9, 1.8 ms after the first and so on, to
    // 130.5 ms for the last, which spreads them over the start, the wait and the writing. A save
    // that has already finished is not yet reaped, so its pid cannot have passed to another
    // process.
    std::this_thread::sleep_for(std::chrono::microseconds(300 * k));
    ::kill(saves[static_cast<std::size_t>(k)], SIGKILL);
  }
  // Once all are reaped, none of them can still hold the lock or write, and the next save meets
  // just what they left.
  for (const pid_t pid : saves) WaitFor(pid);
  ASSERT_EQ(WaitFor(StartTool(SaveArguments("40", path), "/dev/null")).code, 0);
  std::vector<std::string> temperatures;
  ASSERT_TRUE(ReadRecords(ReadFileBytes(path), temperatures)) << "a part of a record was left";
  // How many of the killed saves got their record in depends on timing, so only the last record is
  // counted.
  EXPECT_EQ(std::count(temperatures.begin(), temperatures.end(), " 40.00"), 1);
  EXPECT_TRUE(HiddenEntries(folder.path()).empty());
}

TEST(SaveProcesses, FifoTargetsAreRefusedWithoutWaitingForAReader) {
  TempDir folder;
  const std::string errFile = (folder.path() / "err").string();
  const struct {
    const char* name;
    std::string target;
    std::vector<std::string> arguments;
    // The expected exit codes differ by command: 2 from comfort and 1 from chart for the same kind
    // of target.
    int code;
    std::string message;
  } cases[] = {
      {"results file", (folder.path() / "fila.PMV").string(), SaveArguments("25", (folder.path() / "fila.PMV").string()),
       2, "termalis-cli comfort: Não foi possível gravar o arquivo " + (folder.path() / "fila.PMV").string() +
              ": não é um arquivo comum, é uma fila (FIFO)\n"},
      {"chart", (folder.path() / "fila.png").string(),
       {"chart", "bioclimatic", DataFile("SAO_PAULO.TRY"), "--out", (folder.path() / "fila.png").string()}, 1,
       "termalis-cli chart: Não foi possível gravar o arquivo " + (folder.path() / "fila.png").string() +
           ": não é um arquivo comum, é uma fila (FIFO)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::mkfifo(c.target.c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader comes, and here none ever does. A
    // tool that opened it that way would show up as a timeout.
    const Ended ended = WaitFor(StartTool(c.arguments, errFile), 60);
    EXPECT_FALSE(ended.timedOut) << "the save waited for a reader";
    EXPECT_EQ(ended.code, c.code);
    EXPECT_EQ(ReadFileBytes(errFile), c.message);
    EXPECT_TRUE(fs::is_fifo(c.target));
  }
}

TEST(SaveProcesses, AChartOnAFullFileSystemFailsAndKeepsTheChartWrittenBefore) {
  TempDir folder;
  // The error messages go to a second folder: they need room while the first one is full, and a
  // file there would upset the count of entries at the end.
  TempDir messages;
  const std::string place = folder.path().string();
  const std::string errFile = (messages.path() / "err").string();
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!MountSmallTmpfs(place, "256k")) return NoMount;
        int failed = 0;
        int number = 0;
        // Keeps the number of the first failure only, which becomes the child's exit code; 0 means
        // that every check passed. With three checks for each chart, code 5 stands for the message
        // of carta.pdf.
        const auto check = [&](bool passed, const std::string& what) {
          ++number;
          if (!passed && failed == 0) {
            failed = number;
            std::fprintf(stderr, "check %d failed: %s\n", number, what.c_str());
          }
        };
        const std::vector<std::string> names = {"carta.svg", "carta.pdf", "carta.png"};
        // The earlier charts are written before the space is used up. Each ofstream is a temporary
        // that closes, and so flushes, at the end of its statement.
        for (const std::string& name : names) {
          std::ofstream(place + "/" + name, std::ios::binary) << "gráfico anterior de " << name;
        }
        const int filler = ::open((place + "/enche").c_str(), O_CREAT | O_WRONLY, 0644);
        const std::string block(4096, 'x');
        // write returns -1 once no further block fits, and that ends the loop.
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
        for (const std::string& name : names) {
          const std::string target = place + "/" + name;
          const Ended ended = WaitFor(
              StartTool({"chart", "bioclimatic", DataFile("SAO_PAULO.TRY"), "--zones", "--out", target}, errFile));
          check(ended.code == 1, name + ": exit code " + std::to_string(ended.code));
          const std::string err = ReadFileBytes(errFile);
          check(err == "termalis-cli chart: Não foi possível gravar o arquivo " + target +
                           ": não há espaço livre no dispositivo\n",
                name + ": " + err);
          // The tool must not have truncated the old chart before finding that the new one has no
          // room.
          check(ReadFileBytes(target) == "gráfico anterior de " + name, name + ": the earlier chart changed");
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(place)) ++entries;
        // The three charts and the filler make four entries; any other is something a failed run
        // left behind.
        check(entries == names.size() + 1, "a temporary file was left");
        return failed;
      },
      120);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == NoMount) TERMALIS_SKIP_WITHOUT_MOUNT("no permission to mount a small tmpfs here");
  EXPECT_EQ(outcome.code, 0);
}

}  // namespace
}  // namespace termalis::test
