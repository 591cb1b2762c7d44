// Every command reads its climate once, through the one bounded reader:
// a file opened once, refused alike whatever the command, and never read
// past the reader's limits.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliRun.h"
#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// How many times a file is opened while the counter lives, by any process
// (the chart program the tool starts included), as the kernel reports it.
class OpenCounter {
public:
  explicit OpenCounter(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, path.c_str(), IN_OPEN), 0);
  }
  ~OpenCounter() { ::close(fd_); }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;
  int opens() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_OPEN) != 0) ++opens_;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens_;
  }

private:
  int fd_;
  int opens_ = 0;
};

TEST(CliOneReading, EachCommandOpensItsClimateOnce) {
  test::TempDir dir;
  const std::string epw = dir.write("SAO_PAULO.epw", test::ReadFileBytes(test::DataFile("epw/SAO_PAULO.epw")));
  const std::string other = test::DataFile("TUCSON.TRY");
  const std::string out = (dir.path() / "saida").string();
  const std::vector<std::vector<std::string>> commands = {
      {"analyse", epw, "--by-month", "--by-hour"},
      {"check", epw},
      {"compare", epw, other},
      {"table", epw, "--format", "csv"},
      {"adaptive", epw, "--by-month"},
      {"explain", epw, "--month", "1", "--day", "2", "--hour", "13"},
      {"explain", epw, "--line", "20"},
      {"chart", "bioclimatic", epw, "--zones", "--out", out + ".svg"},
      {"chart", "adaptive", epw, "--out", out + ".svg"},
      {"report", epw, "--mode", "3", "--months", "1", "2", "--out", out + ".pdf"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front() + " " + command[1]);
    OpenCounter counter(epw);
    const CliRun run = Cli(command);
    ASSERT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(counter.opens(), 1);
  }
}

// A text in UTF-16 is no climate for any command: explain refuses it as
// analyse does, instead of explaining an hour of 0 °C.
TEST(CliOneReading, AFileInUtf16IsRefusedByEveryCommand) {
  test::TempDir dir;
  std::string wide = "\xFF\xFE";
  for (const char c : test::ReadFileBytes(test::DataFile("epw/SAO_PAULO.epw"))) wide += std::string{c, '\0'};
  const std::string path = dir.write("sp16.epw", wide);
  const std::vector<std::vector<std::string>> commands = {
      {"analyse", path}, {"explain", path, "--line", "20"}, {"explain", path, "--month", "1", "--day", "1", "--hour", "1"},
      {"adaptive", path}, {"check", path}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front());
    const CliRun run = Cli(command);
    EXPECT_EQ(run.code, ExitFailed);
    EXPECT_EQ(run.out.find("Zona"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Erro ao ler o arquivo " + path), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("UTF-16"), std::string::npos) << run.err;
  }
}

// explain reads as far as the reader does, and no further: a sparse file of
// 2 GB without a line end stops at the first line's bound, and a line past
// the line limit is not there to explain.
TEST(CliOneReading, ExplainStopsWhereTheReaderStops) {
  test::TempDir dir;
  const std::filesystem::path huge = dir.path() / "ENORME.TRY";
  { std::ofstream(huge) << "00000250200"; }
  std::filesystem::resize_file(huge, 2LL << 30);
  const CliRun single = Cli({"explain", huge.string(), "--line", "1"});
  EXPECT_EQ(single.code, ExitFailed);
  EXPECT_NE(single.err.find("a linha 1 tem mais de " + std::to_string(MaxClimateLineBytes) + " caracteres"),
            std::string::npos)
      << single.err;

  std::string endless;
  for (long long line = 0; line < MaxClimateFileLines + 10; ++line) endless += "00000250200\n";
  const std::string longFile = dir.write("LONGO.TRY", endless);
  const CliRun last = Cli({"explain", longFile, "--line", "8760"});
  EXPECT_EQ(last.code, ExitOk) << last.err;
  EXPECT_NE(last.out.find("Hora: 31/12, hora 24 (linha 8760)"), std::string::npos) << last.out;
}

}  // namespace
}  // namespace termalis::cli
