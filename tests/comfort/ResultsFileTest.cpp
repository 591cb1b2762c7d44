/*
 * Checks the text of a comfort results record, the file operations that store such records, and
 * the reader that parses them back. TypedEvaluation supplies the baseline inputs; tests alter a
 * few fields, render them with ResultsRecordText and compare the exact bytes or search for
 * fragments. The file tests share a fixture holding a ready record, a temporary folder and a path
 * in it that does not exist until a test writes there. A derived fixture lowers the process's
 * file-size limit to make writes fail, and must put it back afterwards.
 */
#include "comfort/ResultsFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/TestFiles.h"

namespace termalis {
namespace {

namespace fs = std::filesystem;

// The file is in Windows-1252: ê is EA, é E9, ã E3, ° B0, Ú DA.
const std::string Header = "*** Arquivo Gerado pelo Programa Tevora ***\r\n";

// The values do not sit on the printed precision, so the expected text also pins the rounding:
// -0.44 becomes -0.4, 9.04 becomes 9.0, 23.97 becomes 24.0 and 12.26 becomes 12.3. Several tests
// rely on these numbers, so a change here alters their expected strings too.
ResultsRecordInputs TypedEvaluation() {
  ResultsRecordInputs in;
  in.clothingTyped = true;
  in.activityTyped = true;
  in.values.MetabolicRate = 80;
  in.values.AirVelocity = 1e-6;  // an empty velocity field
  ComfortEvaluation& e = in.evaluation;
  e.clothingValue = 1.2;
  e.ta = 25;
  e.tr = 26.5;
  e.pv = 1500;
  e.rh = 47.3;
  e.pmv = -0.44;
  e.ppd = 9.04;
  e.set = 23.97;
  e.setPpd = 12.26;
  return in;
}

TEST(ResultsRecord, TypedClothingAndActivity) {
  // Literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\xB0C" would be read as one escape, as would the d of "dia" after \xE9. No split is
  // needed before n or o, which are not hex digits.
  const std::string expected =
      "\r\n"
      "*** Vestimentas ***\r\n"
      "Resist\xEAncia das Roupas = 1.200 [clo]\r\n"
      "\r\n"
      "*** Atividade ***\r\n"
      "Metabolismo = 80.00 [W/m2]\r\n"
      "\r\n"
      "*** Ambiente ***\r\n"
      "Temp. do Ar       =  25.00 [\xB0" "C]\r\n"
      "Temp. Rad. M\xE9" "dia  =  26.50 [\xB0" "C]\r\n"
      "Velocidade do Ar  =   0.00 [m/s]\r\n"
      "Press\xE3o de vapor  = 1500.0 [Pa]\r\n"
      "Umidade Relativa  =   47.3 [%]\r\n"
      "\r\n"
      "*** FANGER ***\r\n"
      "PMV   = -0.4\r\n"
      "PPD   =  9.0\r\n"
      "*** ASHRAE ***\r\n"
      "SET   = 24.0\r\n"
      "PPD   = 12.3\r\n"
      "**********************************\r\n";
  EXPECT_EQ(ResultsRecordText(TypedEvaluation()), expected);
}

TEST(ResultsRecord, TickedGarmentsChosenActivityAndWetBulb) {
  ResultsRecordInputs in = TypedEvaluation();
  in.clothingTyped = false;
  // The arrays are indexed by control id minus the first id of the group, so 1102, 1109 and 1121
  // set elements 1, 8 and 20. The garment names are expected in that ascending order.
  in.garments[1102 - 1101] = in.garments[1109 - 1101] = in.garments[1121 - 1101] = true;
  in.activityTyped = false;
  in.activities[1203 - 1201] = in.activities[1205 - 1201] = true;  // the first one is written
  // The relative humidity stays at 47.3 from the baseline, so its absence from the text below
  // shows that a wet bulb suppresses it, not that there was nothing to write.
  in.evaluation.twb = 18;
  const std::string text = ResultsRecordText(in);
  EXPECT_NE(text.find("*** Vestimentas ***\r\nMeia Fina\r\nCamisa Manga Curta\r\nSapatos\r\n\r\n"),
            std::string::npos);
  // Elements 2 and 4 are both set; the blank line straight after the name proves that the second
  // activity is not written as well.
  EXPECT_NE(text.find("*** Atividade ***\r\nDe P\xE9 Relaxado\r\n\r\n"), std::string::npos);
  // The wet bulb is written in place of the relative humidity.
  EXPECT_NE(text.find("[Pa]\r\nTemp. Bulbo \xDAmido =  18.00 [\xB0" "C]\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Umidade Relativa"), std::string::npos);
}

TEST(ResultsRecord, NothingChosenLeavesTheSectionsEmpty) {
  ResultsRecordInputs in = TypedEvaluation();
  in.clothingTyped = false;
  in.activityTyped = false;
  // A humidity of zero counts as not given: neither humidity line is written, and only the blank
  // line that closes the section follows the vapour pressure.
  in.evaluation.rh = 0;
  const std::string text = ResultsRecordText(in);
  EXPECT_NE(text.find("*** Vestimentas ***\r\n\r\n*** Atividade ***\r\n\r\n*** Ambiente ***"),
            std::string::npos);
  EXPECT_NE(text.find("[Pa]\r\n\r\n*** FANGER ***"), std::string::npos);
}

TEST(ResultsRecord, IsWindows1252WithCrLfOnly) {
  const std::string text = ResultsRecordText(TypedEvaluation());
  for (std::size_t i = 0; i < text.size(); ++i) {
    SCOPED_TRACE(i);
    if (text[i] == '\n') {
      // The i > 0 test comes first so that a line feed at the very start fails the check instead
      // of reading before the string.
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
    }
    // In UTF-8 the characters U+0080 to U+00FF start with byte C2 or C3 (é is C3 A9, ° is C2 B0),
    // so finding neither rules out unconverted accents. The cast is needed because plain char may
    // be signed, and a negative value would never equal 0xC3u.
    EXPECT_NE(static_cast<unsigned char>(text[i]), 0xC3u);  // no UTF-8 left
    EXPECT_NE(static_cast<unsigned char>(text[i]), 0xC2u);
  }
  EXPECT_EQ(ResultsFileHeader(), Header);
}

TEST(ResultsRecord, ValuesThatAreNotNumbersAreNotWrittenAsNumbers) {
  ResultsRecordInputs in = TypedEvaluation();
  in.evaluation.set = std::nan("");
  const std::string text = ResultsRecordText(in);
  // The three dashes are padded to the four columns that a value such as 24.0 takes, hence the two
  // spaces after the equals sign.
  EXPECT_NE(text.find("SET   =  ---\r\n"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

// GoogleTest builds a new fixture object for each test, so files left by one test are not seen by
// the next. Members are initialised in declaration order: dir must stay above path, which is built
// from it.
class ResultsFileTest : public ::testing::Test {
protected:
  std::string record = ResultsRecordText(TypedEvaluation());
  test::TempDir dir;
  std::string path = (dir.path() / "AVALIA.PMV").string();

  // Counts the direct entries of the folder, hidden ones included, so a leftover temporary file
  // shows up whatever its name. The default-constructed iterator is the end of the range.
  std::size_t entriesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
  }
};

TEST_F(ResultsFileTest, CreateThenAppendGivesOneHeaderAndTwoRecords) {
  ResultsRecordInputs second = TypedEvaluation();
  // The second record differs from the first in air temperature, so the byte comparison would
  // notice swapped records or the first one written twice.
  second.evaluation.ta = 30;
  const std::string secondRecord = ResultsRecordText(second);
  ASSERT_EQ(CreateResultsFile(path, record).status, WriteStatus::Ok);
  const WriteResult appended = AppendResultsRecord(path, secondRecord);
  ASSERT_EQ(appended.status, WriteStatus::Ok) << appended.message;
  EXPECT_EQ(test::ReadFileBytes(path), Header + record + secondRecord);
  EXPECT_EQ(entriesInFolder(), 1u) << "a temporary file was left behind";
}

TEST_F(ResultsFileTest, CreateReplacesAnExistingFileKeepingItsMode) {
  dir.write("AVALIA.PMV", "earlier records\r\n");
  ::chmod(path.c_str(), 0640);
  // Mode 0640 differs from the 0644 that a new file gets under a umask of 022, so a replacement
  // that took the default mode would be caught there.
  ASSERT_EQ(CreateResultsFile(path, record).status, WriteStatus::Ok);
  EXPECT_EQ(test::ReadFileBytes(path), Header + record);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ResultsFileTest, ANewFileGetsTheUsualMode) {
  // The umask belongs to the whole process and would otherwise depend on who runs the tests. With
  // 022, 0666 becomes 0644. It is restored before the first ASSERT, since a failed ASSERT returns
  // at once and would leave it changed for later tests.
  const mode_t before = ::umask(022);
  const WriteResult created = CreateResultsFile(path, record);
  ::umask(before);
  ASSERT_EQ(created.status, WriteStatus::Ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(ResultsFileTest, CreateThroughALinkReplacesTheLinkedFile) {
  const std::string real = dir.write("REAL.PMV", "old");
  const std::string link = (dir.path() / "LINK.PMV").string();
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  ASSERT_EQ(CreateResultsFile(link, record).status, WriteStatus::Ok);
  // Renaming a file onto the link's own path would replace the link and leave REAL.PMV with its
  // old text; this check and the next exclude that.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(real), Header + record);
}

TEST_F(ResultsFileTest, FailuresNameTheFileAndTheReason) {
  const std::string folder = (dir.path() / "PASTA").string();
  fs::create_directory(folder);
  const std::string missing = (dir.path() / "NADA" / "AVALIA.PMV").string();
  // Each row picks the function through create and gives the end of the message. The whole message
  // is compared, so the target path must appear exactly as it was passed in.
  const struct {
    const char* name;
    bool create;
    std::string target;
    const char* reason;
  } cases[] = {
      {"create over a folder", true, folder, "é um diretório"},
      {"append to a folder", false, folder, "é um diretório"},
      {"create in a missing folder", true, missing, "arquivo ou diretório inexistente"},
      {"append in a missing folder", false, missing, "arquivo ou diretório inexistente"},
      {"append to a missing file", false, path, "arquivo ou diretório inexistente"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WriteResult r = c.create ? CreateResultsFile(c.target, record)
                                   : AppendResultsRecord(c.target, record);
    EXPECT_EQ(r.status, WriteStatus::Failed);
    EXPECT_EQ(r.message, "Não foi possível gravar o arquivo " + c.target + ": " + c.reason);
  }
  // The failed calls must leave no trace: the folder is still a folder with nothing in it, and
  // appending to a missing file has not created it.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(fs::exists(path));
}

// On Linux, writes to /dev/full fail with "no space left on device", which gives a full disk
// without filling one. Systems without the device skip the test.
TEST_F(ResultsFileTest, AFullDeviceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (bool create : {false, true}) {
    SCOPED_TRACE(create ? "create" : "append");
    const WriteResult r =
        create ? CreateResultsFile("/dev/full", record) : AppendResultsRecord("/dev/full", record);
    EXPECT_EQ(r.status, WriteStatus::Failed);
    EXPECT_EQ(r.message,
              "Não foi possível gravar o arquivo /dev/full: não há espaço livre no dispositivo");
  }
  // A create that renamed a finished file over its target could turn the device node into a
  // regular file, given the rights to do so.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Lowers the file-size limit so that a write stops part way, as on a full
// disk; the limit binds every user, root included.
class FileSizeLimitTest : public ResultsFileTest {
protected:
  void SetUp() override {
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    // By default SIGXFSZ ends the process when a write goes past the limit. Ignored, it lets the
    // write fail with EFBIG, which the code under test can report.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  // Runs even after a failed ASSERT in the test body. Limit and signal handler belong to the
  // process, so leaving them changed would break writes in later tests.
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // Lowers the soft limit only. The hard limit keeps its saved value, because an unprivileged
  // process could not raise it again in TearDown.
  void limitFileSize(rlim_t bytes) {
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }

private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(FileSizeLimitTest, AShortAppendLeavesTheFileAsItWas) {
  ASSERT_EQ(CreateResultsFile(path, record).status, WriteStatus::Ok);
  const std::string before = test::ReadFileBytes(path);
  // The limit is set after the create, which must succeed in full. Ten bytes of the new record can
  // reach the file before the writing fails, so the final comparison shows that they were taken
  // off again.
  limitFileSize(before.size() + 10);  // room for ten bytes of the record
  const WriteResult r = AppendResultsRecord(path, record);
  EXPECT_EQ(r.status, WriteStatus::Failed);
  EXPECT_EQ(r.message, "Não foi possível gravar o arquivo " + path + ": arquivo grande demais");
  EXPECT_EQ(test::ReadFileBytes(path), before);
}

TEST_F(FileSizeLimitTest, AFailedCreateKeepsTheOldFile) {
  const std::string old(2000, 'x');
  // The old file is written before the limit drops, as its 2000 bytes would not fit under 100. The
  // new content is longer than 100 bytes too, so the create fails part way, and truncating the old
  // file first would lose its text.
  dir.write("AVALIA.PMV", old);
  limitFileSize(100);
  const WriteResult r = CreateResultsFile(path, record);
  EXPECT_EQ(r.status, WriteStatus::Failed);
  EXPECT_EQ(r.message, "Não foi possível gravar o arquivo " + path + ": arquivo grande demais");
  EXPECT_EQ(test::ReadFileBytes(path), old);
  EXPECT_EQ(entriesInFolder(), 1u) << "a temporary file was left behind";
}

// The reader gives back what the writer wrote: typed values, and ticked
// garments with a chosen activity and the wet bulb, in the file's order.
TEST_F(ResultsFileTest, TheReaderGivesBackEveryRecordWritten) {
  ResultsRecordInputs ticked = TypedEvaluation();
  ticked.clothingTyped = false;
  ticked.garments[1102 - 1101] = ticked.garments[1121 - 1101] = true;
  ticked.activityTyped = false;
  ticked.activities[1203 - 1201] = true;
  ticked.evaluation.twb = 18;
  ResultsRecordInputs nothing = TypedEvaluation();
  nothing.clothingTyped = nothing.activityTyped = false;
  nothing.evaluation.rh = 0;
  nothing.evaluation.set = std::nan("");
  ASSERT_EQ(CreateResultsFile(path, record).status, WriteStatus::Ok);
  ASSERT_EQ(AppendResultsRecord(path, ResultsRecordText(ticked)).status, WriteStatus::Ok);
  ASSERT_EQ(AppendResultsRecord(path, ResultsRecordText(nothing)).status, WriteStatus::Ok);

  const ResultsFileContents read = ReadResultsFile(path);
  ASSERT_EQ(read.status, ResultsReadStatus::Ok) << read.message;
  ASSERT_EQ(read.records.size(), 3u);
  // The reader returns values as the text in the file, without padding: the rounded "24.0", not
  // 23.97. An item that the record lacks comes back as an empty string.
  const ResultsFileRecord& typed = read.records[0];
  EXPECT_TRUE(typed.garments.empty());
  EXPECT_EQ(typed.clothingClo, "1.200");
  EXPECT_EQ(typed.metabolicRateWm2, "80.00");
  EXPECT_EQ(typed.activity, "");
  EXPECT_EQ(typed.airTemperatureC, "25.00");
  EXPECT_EQ(typed.radiantTemperatureC, "26.50");
  EXPECT_EQ(typed.airVelocityMs, "0.00");
  EXPECT_EQ(typed.vapourPressurePa, "1500.0");
  EXPECT_EQ(typed.wetBulbC, "");
  EXPECT_EQ(typed.relativeHumidityPercent, "47.3");
  EXPECT_EQ(typed.pmv, "-0.4");
  EXPECT_EQ(typed.ppd, "9.0");
  EXPECT_EQ(typed.set, "24.0");
  EXPECT_EQ(typed.setPpd, "12.3");
  const ResultsFileRecord& second = read.records[1];
  EXPECT_EQ(second.garments, (std::vector<std::string>{"Meia Fina", "Sapatos"}));
  EXPECT_EQ(second.clothingClo, "");
  // The file stores é as the single byte E9; the reader converts it, so that the name equals the
  // plain literal here.
  EXPECT_EQ(second.activity, "De Pé Relaxado");
  EXPECT_EQ(second.wetBulbC, "18.00");
  EXPECT_EQ(second.relativeHumidityPercent, "");
  const ResultsFileRecord& third = read.records[2];
  EXPECT_TRUE(third.garments.empty() && third.clothingClo.empty() && third.activity.empty());
  EXPECT_TRUE(third.wetBulbC.empty() && third.relativeHumidityPercent.empty());
  // The dashes for a value that is not a number are accepted and passed on as they stand.
  EXPECT_EQ(third.set, "---");
}

// An empty file and a file of the header alone are results files without
// records, as the writer takes them.
TEST_F(ResultsFileTest, AnEmptyFileAndAHeaderAloneHoldNoRecords) {
  for (const std::string& bytes : {std::string(), Header}) {
    SCOPED_TRACE(bytes.size());
    const ResultsFileContents read = ReadResultsFile(dir.write("VAZIO.PMV", bytes));
    EXPECT_EQ(read.status, ResultsReadStatus::Ok) << read.message;
    EXPECT_TRUE(read.records.empty());
  }
}

// What is not a results file is refused naming the file and what is wrong,
// never read as records.
TEST_F(ResultsFileTest, WhatIsNotAResultsFileIsRefusedNamingIt) {
  std::string wrongValue = Header + record;
  wrongValue.replace(wrongValue.find(" 25.00"), 6, " 25,00");
  std::string unknownGarment = Header + record;
  unknownGarment.replace(unknownGarment.find("Resist"), 36, "Chap\xE9u");
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"a climate file", "A 2 1 1  25.0  20.0\r\n", "não começa com \"*** Arquivo Gerado"},
      {"the header in UTF-16", std::string("\xFF\xFE*\0*\0", 6) + "\r\n", "não começa com"},
      {"a record cut short", Header + record.substr(0, record.size() - 40), "registro incompleto no fim do arquivo"},
      {"the last line without its line end", Header + record.substr(0, record.size() - 2),
       "registro incompleto no fim do arquivo"},
      {"a value with a decimal comma", wrongValue, "linha 10 fora do formato de um registro"},
      {"a garment of no checklist", unknownGarment, "linha 4 fora do formato de um registro"},
      {"text after the last record", Header + record + "=SOMA(A1)\r\n", "linha 23 fora do formato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.write("OUTRO.PMV", c.bytes);
    const ResultsFileContents read = ReadResultsFile(file);
    EXPECT_EQ(read.status, ResultsReadStatus::NotResults);
    // Holds even where a complete record comes before the bad line: the reader hands over the
    // whole file or nothing.
    EXPECT_TRUE(read.records.empty());
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message; the reason may stand anywhere after it.
    EXPECT_EQ(read.message.rfind("O arquivo " + file + " não é um arquivo de resultados: ", 0), 0u) << read.message;
    EXPECT_NE(read.message.find(c.reason), std::string::npos) << read.message;
  }
}

TEST_F(ResultsFileTest, TheReaderRefusesWhatItCannotReadWhole) {
  const ResultsFileContents missing = ReadResultsFile(path);
  EXPECT_EQ(missing.status, ResultsReadStatus::CannotOpen);
  EXPECT_EQ(missing.message.rfind("Não foi possível abrir o arquivo " + path + ": ", 0), 0u) << missing.message;

  // A FIFO would block a reader until someone writes to it.
  const std::string fifo = (dir.path() / "FILA.PMV").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ResultsFileContents queue = ReadResultsFile(fifo);
  EXPECT_EQ(queue.status, ResultsReadStatus::NotResults);
  EXPECT_NE(queue.message.find(fifo), std::string::npos) << queue.message;

  const ResultsFileContents folder = ReadResultsFile(dir.path().string());
  // Only a refusal that names the folder is required; which of the failure statuses it carries is
  // left open.
  EXPECT_NE(folder.status, ResultsReadStatus::Ok);
  EXPECT_NE(folder.message.find(dir.path().string()), std::string::npos) << folder.message;

  // One byte past the bound, of records the reader would otherwise take.
  std::string huge = Header;
  while (static_cast<long long>(huge.size()) <= ResultsFileMaxBytes) huge += record;
  // The file consists of the header and whole records, and passes the bound by at most one
  // record's length, so its size is the only ground for refusal.
  const ResultsFileContents large = ReadResultsFile(dir.write("GRANDE.PMV", huge));
  EXPECT_EQ(large.status, ResultsReadStatus::TooLarge);
  EXPECT_NE(large.message.find("GRANDE.PMV"), std::string::npos) << large.message;
}

}  // namespace
}  // namespace termalis
