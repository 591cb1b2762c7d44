// Climate paths and files that are not what a climate file should be: a
// directory, an unreadable file, a FIFO, a sparse file of 2 GB, NUL bytes,
// non-ASCII letters and blanks, 300 characters. Every mode's load ends, with
// a message naming the file when it could not be read, and never a crash.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "climate/LoadClimate.h"
#include "climate/PlotModes.h"
#include "robustness/Hostile.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

// Months 1 to 1, days 30 to 31, hours 8 to 18 (20 points); months 12 to 12 (62).
FixedPlotParameters FixedParameters() { return {DayHourWindow{1, 1, 30, 31, 8, 18}, MonthRange{12, 12}}; }

struct ModeCase {
  PlotMode mode;
  const char* name;
  int points;  // of a whole year
};
const ModeCase Modes[] = {
    {PlotMode::AllHours, "all hours", 8760},
    {PlotMode::SpecifiedDaysAndHours, "days and hours", 20},
    {PlotMode::DailyMaxMinForMonths, "daily extremes", 62},
    {PlotMode::MonthlyMeans, "monthly means", 12},
    {PlotMode::MaxMinOfFixedDays, "fixed days", 96},
};

LoadResult Load(const std::string& path, PlotMode mode, ClimateData& climate) {
  FixedPlotParameters parameters = FixedParameters();
  return LoadClimate(path, mode, parameters, climate);
}

// A load that could not read the file: it says so, naming the file, and
// plots nothing.
void ExpectRefused(const std::string& path, const LoadResult& result, const ClimateData& climate) {
  EXPECT_NE(result.status, LoadStatus::Ok);
  EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
  EXPECT_EQ(climate.points.pointCount, 0);
}

TEST(HostileClimateFile, ADirectoryIsRefusedWithItsName) {
  TempDir folder;
  const std::string path = (folder.path() / "pasta.TRY").string();
  std::filesystem::create_directory(path);
  for (const ModeCase& m : Modes) {
    SCOPED_TRACE(m.name);
    ClimateData climate;
    const LoadResult result = Load(path, m.mode, climate);
    ExpectRefused(path, result, climate);
  }
}

TEST(HostileClimateFile, AFileThatExistsButCannotBeReadSaysWhyNotThatItIsMissing) {
  // Root reads any file whatever its mode bits, so the load runs as "nobody"
  // in a child process when the tests run as root.
  TempDir folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec);
  const std::string path = folder.write("SEM_LEITURA.TRY", ReadFileBytes(DataFile("SAO_PAULO.TRY")));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (IsRoot() && !DropRootInChild()) return 10;
        for (const ModeCase& m : Modes) {
          ClimateData climate;
          climate.climateLoaded = true;
          const LoadResult result = Load(path, m.mode, climate);
          if (result.status != LoadStatus::CannotOpen) return 1;
          if (result.message != "Arquivo " + path + "  não pode ser lido: permissão negada") return 2;
          if (climate.points.pointCount != 0 || !climate.climateLoaded) return 3;
        }
        return 0;
      },
      60);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  if (outcome.code == 10) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(outcome.code, 0);
}

TEST(HostileClimateFile, AReadErrorAfterOpeningIsReportedWithTheFilesName) {
  // Reading /proc/self/mem at its start fails with EIO: the file opens but
  // its first read fails, as a device error would.
  const std::string path = "/proc/self/mem";
  ClimateData climate;
  const LoadResult result = Load(path, PlotMode::AllHours, climate);
  ASSERT_EQ(result.status, LoadStatus::ReadError) << result.message;
  EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
  EXPECT_EQ(climate.points.pointCount, 0);
  EXPECT_TRUE(climate.climateLoaded);
}

TEST(HostileClimateFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  // Opening a FIFO for reading waits for a writer, and reading one whose
  // writer never writes waits for ever: with no writer and with a silent one.
  TempDir folder;
  const std::string path = (folder.path() / "fila.TRY").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  for (const bool writer : {false, true}) {
    SCOPED_TRACE(writer ? "a writer that never writes" : "no writer");
    const int held = writer ? ::open(path.c_str(), O_RDWR | O_NONBLOCK) : -1;
    if (writer) {
      ASSERT_GE(held, 0);
    }
    // In a child, so that a hang ends in a timeout instead of a stuck test.
    const ChildOutcome outcome = RunInChild(
        [&] {
          for (const ModeCase& m : Modes) {
            ClimateData climate;
            const LoadResult result = Load(path, m.mode, climate);
            if (result.status == LoadStatus::Ok) return 1;
            if (result.message.find(path) == std::string::npos) return 2;
            if (climate.points.pointCount != 0) return 3;
          }
          return 0;
        },
        30);
    if (held >= 0) ::close(held);
    EXPECT_FALSE(outcome.timedOut) << "the load waited on the FIFO";
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.code, 0);
  }
}

TEST(HostileClimateFile, ASparseFileOfTwoGigabytesEndsAtTheLineBound) {
  // 2 GB of NUL bytes with no line end take no disk space; the first line
  // is stopped by the bound on a line's length, so no mode reads it all.
  TempDir folder;
  const std::string path = (folder.path() / "ESPARSO.TRY").string();
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);
  ::close(fd);
  const ChildOutcome outcome = RunInChild(
      [&] {
        for (const ModeCase& m : Modes) {
          ClimateData climate;
          const LoadResult result = Load(path, m.mode, climate);
          if (result.status != LoadStatus::ReadError) return 1;
          if (result.message.find(path) == std::string::npos) return 2;
          if (climate.points.pointCount != 0) return 3;
        }
        return 0;
      },
      300);
  EXPECT_FALSE(outcome.timedOut) << "a load read on through the sparse file";
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.code, 0);
}

// Bytes this process has read so far (the "rchar" of /proc/self/io).
long long BytesReadSoFar() {
  const std::string io = ReadFileBytes("/proc/self/io");
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : std::stoll(io.substr(at + 7));
}

TEST(HostileClimateFile, ASparseFileWithLineEndsIsReadOnceForPointsAndHealth) {
  // 2 GB of NUL bytes with a line end every 512 KiB: 4096 lines, each under
  // the bound and fewer than the line limit, so the load reads them all, for
  // the health after the mode's two lines, but once: not again for a check.
  TempDir folder;
  const std::string path = (folder.path() / "ESPARSO.TRY").string();
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  constexpr long long size = 2LL * 1024 * 1024 * 1024;
  ASSERT_EQ(::ftruncate(fd, size), 0);
  for (long long at = 512 * 1024 - 1; at < size; at += 512 * 1024) ASSERT_EQ(::pwrite(fd, "\n", 1, at), 1);
  ::close(fd);
  ClimateData climate;
  const long long before = BytesReadSoFar();
  ASSERT_GE(before, 0) << "no /proc/self/io here";
  // Days and hours 1 January, hours 1 to 2: two lines.
  FixedPlotParameters oneHour{DayHourWindow{1, 1, 1, 1, 1, 2}, std::nullopt};
  const LoadResult result = LoadClimate(path, PlotMode::SpecifiedDaysAndHours, oneHour, climate);
  EXPECT_EQ(result.status, LoadStatus::Ok) << result.message;
  EXPECT_EQ(climate.points.pointCount, 1);
  EXPECT_EQ(result.health.lines, 4096);
  EXPECT_LT(BytesReadSoFar() - before, size + 64LL * 1024 * 1024) << "bytes read for one reading";
}

TEST(HostileClimateFile, AYearOfNulBytesLoadsAsOneHourAtZeroDegrees) {
  // As many NUL bytes as a year's lines hold: one line with no end, shorter
  // than the bound, whose fields are not numbers, then nothing: hour 1 of
  // 1 January, read by the rule as 0 °C, and no other hour.
  TempDir folder;
  const std::string path = folder.write("NULOS.TRY", std::string(8760 * 22, '\0'));
  const int pointsOfOneHour[] = {1, 0, 0, 1, 0};  // in the order of Modes
  for (std::size_t k = 0; k < std::size(Modes); ++k) {
    const ModeCase& m = Modes[k];
    SCOPED_TRACE(m.name);
    ClimateData climate;
    const LoadResult result = Load(path, m.mode, climate);
    EXPECT_EQ(result.status, LoadStatus::Ok) << result.message;
    EXPECT_TRUE(climate.climateLoaded);
    EXPECT_EQ(result.health.usableHours, 0);
    ASSERT_EQ(climate.points.pointCount, pointsOfOneHour[k]);
    for (int i = 0; i < climate.points.pointCount; ++i) {
      ASSERT_EQ(climate.points.dryBulb[static_cast<std::size_t>(i)], 0.0f) << i;
    }
  }
}

// Loads the sample year through the path and compares with the original.
void ExpectSameYear(const std::string& path) {
  for (const ModeCase& m : Modes) {
    SCOPED_TRACE(m.name);
    ClimateData original, copy;
    ASSERT_EQ(Load(DataFile("SAO_PAULO.TRY"), m.mode, original).status, LoadStatus::Ok);
    const LoadResult result = Load(path, m.mode, copy);
    ASSERT_EQ(result.status, LoadStatus::Ok) << result.message;
    ASSERT_EQ(copy.points.pointCount, m.points);
    EXPECT_EQ(copy.points.dryBulb, original.points.dryBulb);
    EXPECT_EQ(copy.points.humidityRatio, original.points.humidityRatio);
  }
}

TEST(HostileClimateFile, APathWithNonAsciiLettersAndBlanksLoadsAndIsNamedExactly) {
  TempDir folder;
  const std::filesystem::path place = folder.path() / "Clima de São Paulo  (cópia)";
  std::filesystem::create_directory(place);
  const std::string path = (place / "Ano típico — Ação 1.TRY").string();
  std::filesystem::copy_file(DataFile("SAO_PAULO.TRY"), path);
  ExpectSameYear(path);

  const std::string missing = (place / "Não há.TRY").string();
  ClimateData climate;
  const LoadResult result = Load(missing, PlotMode::AllHours, climate);
  EXPECT_EQ(result.status, LoadStatus::CannotOpen);
  EXPECT_EQ(result.message, "Arquivo " + missing + "  não encontrado");
}

TEST(HostileClimateFile, APathOfThreeHundredCharactersLoads) {
  TempDir folder;
  std::filesystem::path place = folder.path();
  // Folders of 50 characters until the path is 300 long with its file name.
  const std::string fileName = "CLIMA.TRY";
  while (place.string().size() + 51 + 2 + fileName.size() < 300) {
    place /= std::string(50, 'p');
  }
  const std::size_t last = 300 - place.string().size() - 2 - fileName.size();
  place /= std::string(last, 'q');
  std::filesystem::create_directories(place);
  const std::string path = (place / fileName).string();
  ASSERT_EQ(path.size(), 300u);
  std::filesystem::copy_file(DataFile("SAO_PAULO.TRY"), path);
  ExpectSameYear(path);

  // One name of 300 characters is longer than a name may be: not found.
  const std::string tooLong = (folder.path() / std::string(300, 'n')).string();
  ClimateData climate;
  const LoadResult result = Load(tooLong, PlotMode::AllHours, climate);
  EXPECT_EQ(result.status, LoadStatus::CannotOpen);
  EXPECT_EQ(result.message, "Arquivo " + tooLong + "  não encontrado");
}

}  // namespace
}  // namespace termalis::test
