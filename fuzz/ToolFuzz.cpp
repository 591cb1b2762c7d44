// libFuzzer target: the tool's commands in process, on fuzzed climate bytes
// and words, as a user would run them.
//
// The input's first byte picks a command and its options (the format, a plot
// mode, a line or a date, --out, standard input or a path); the rest is the
// file the command reads: a climate for the climate commands, the rows of a
// batch for comfort --input. Every run must end with an exit code of 0, 1 or
// 2, print nothing but UTF-8 with no raw control character other than line
// ends and tabs on standard error, and either write its --out file whole (the
// bytes it would print) or leave the old one.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Cli.h"
#include "FuzzCheck.h"
#include "common/Utf8.h"

namespace termalis {
namespace {

// A folder of this process for the file read and the --out target, removed
// with what it holds when the process ends (a run of many processes would
// otherwise leave one behind each).
class WorkFolderOfProcess {
public:
  WorkFolderOfProcess() {
    char name[] = "/tmp/termalis-tool-fuzz-XXXXXX";
    if (const char* made = ::mkdtemp(name)) path_ = made;
  }
  ~WorkFolderOfProcess() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  WorkFolderOfProcess(const WorkFolderOfProcess&) = delete;
  WorkFolderOfProcess& operator=(const WorkFolderOfProcess&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

const std::string& WorkFolder() {
  static const WorkFolderOfProcess folder;
  if (folder.path().empty()) std::abort();
  return folder.path();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

bool HasRawControl(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) return true;
  }
  return false;
}

// Standard input taken from the bytes for the life of the object.
class BytesOnStandardInput {
public:
  explicit BytesOnStandardInput(std::string_view bytes) {
    saved_ = ::dup(STDIN_FILENO);
    const int fd = ::memfd_create("climate", MFD_CLOEXEC);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
  ~BytesOnStandardInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  BytesOnStandardInput(const BytesOnStandardInput&) = delete;
  BytesOnStandardInput& operator=(const BytesOnStandardInput&) = delete;

private:
  int saved_ = -1;
};

const char* const Formats[] = {"text", "json", "csv", "csv-pt"};

// The words of a run, from the choice byte; the file is named `path`.
std::vector<std::string> WordsOf(std::uint8_t choice, const std::string& path) {
  const char* format = Formats[(choice >> 4) & 3];
  const std::string mode = std::to_string(1 + (choice >> 4) % 5);
  switch (choice % 10) {
    case 0: return {"analyse", path, "--mode", mode, "--format", format, "--by-month"};
    case 1: return {"analyse", path, "--mode", "2", "--months", "1", "12", "--days", "1", "28", "--hours", "8", "18",
                    "--by-hour", "--format", format};
    case 2: return {"check", path};
    case 3: return {"compare", path, path, "--mode", mode, "--format", format};
    case 4: return {"table", path, "--format", format};
    case 5: return {"explain", path, "--line", std::to_string(1 + choice * 37), "--format", (choice & 16) ? "json" : "text"};
    case 6: return {"explain", path, "--month", std::to_string(1 + choice % 12), "--day", "3", "--hour", "14"};
    case 7: return {"adaptive", path, "--model", (choice & 32) ? "en16798" : "ashrae55", "--by-month", "--format",
                    (choice & 16) ? "csv" : "json"};
    case 8: return {"hours", path, "--format", (choice & 16) ? "json" : "csv-pt"};
    default: return {"comfort", "--input", path, "--format", (choice & 16) ? "json" : "csv"};
  }
}

struct Run {
  int code = -1;
  std::string out, err;
};

Run RunTool(const std::vector<std::string>& words) {
  std::ostringstream out, err;
  Run run;
  run.code = cli::RunCli(words, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

void CheckRun(const Run& run) {
  FUZZ_CHECK(run.code == 0 || run.code == 1 || run.code == 2);
  FUZZ_CHECK(IsUtf8(run.out));
  FUZZ_CHECK(IsUtf8(run.err));
  FUZZ_CHECK(!HasRawControl(run.err));
}

}  // namespace
}  // namespace termalis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termalis;
  if (size < 2) return 0;
  const std::uint8_t choice = data[0];
  const std::uint8_t how = data[1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string path = WorkFolder() + "/clima";
  WriteFile(path, bytes);

  const bool fromStandardInput = (how & 1) != 0;
  std::vector<std::string> words = WordsOf(choice, fromStandardInput ? "-" : path);
  // compare reads standard input once at most: its second file stays a path.
  if (words.front() == "compare" && fromStandardInput) words[2] = path;
  Run printed;
  {
    BytesOnStandardInput input(bytes);
    printed = RunTool(words);
  }
  CheckRun(printed);

  // The same run into a file: the bytes it printed, or the old file kept.
  if ((how & 2) != 0) {
    const std::string target = WorkFolder() + "/saida";
    WriteFile(target, "antes");
    words.push_back("--out");
    words.push_back(target);
    Run written;
    {
      BytesOnStandardInput input(bytes);
      written = RunTool(words);
    }
    CheckRun(written);
    FUZZ_CHECK(written.code == printed.code);
    FUZZ_CHECK(written.out.empty());
    const std::string kept = ReadFile(target);
    FUZZ_CHECK(kept == printed.out || kept == "antes");
  }
  return 0;
}
