/*
 * Follows a results file from the first save to the later ones, through the dialog and its
 * scripted prompts, and reads the bytes back from disk. The first save asks for a path and writes
 * a header and a record; later ones append to the same path without asking, after a notice that
 * names the file. Failed or cancelled saves must leave no path behind and no half-written record.
 * A lowered file size limit and a second process holding a lock bring about the failures and waits
 * that a plain test folder would not.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comfort/qt/ComfortDialogFixture.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

const std::string Header = "*** Arquivo Gerado pelo Programa Tevora ***\r\n";
const char* AddedCaption = "Resultados adicionados ao arquivo";

// The search resumes one character after a match, so overlapping matches count too. The parts
// looked for here end in a line break, so each stands for one line of the file.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Reduces the record to the order of prompts, so one comparison catches a missing, extra or
// misplaced one.
std::vector<Kind> Kinds(const std::vector<ScriptedPrompts::Asked>& asked) {
  std::vector<Kind> kinds;
  for (const auto& a : asked) kinds.push_back(a.kind);
  return kinds;
}

// Every test gets its own folder. The file at path does not exist until a save creates it. The
// path is built from dir, so dir has to be declared first.
class ResultsFileFlowTest : public ComfortDialogFixture {
protected:
  TempDir dir;
  std::string path = (dir.path() / "AVALIA.PMV").string();
};

TEST_F(ResultsFileFlowTest, TwoSavesGiveOneHeaderAndTwoRecordsAndTellTheSecondBeforeWritingIt) {
  fillValidEntries();
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  const std::string afterFirst = ReadFileBytes(path);
  ASSERT_EQ(afterFirst.substr(0, Header.size()), Header);

  std::string heldWhenTold;
  // Reads the file while the notice is still open, which shows whether the record was written
  // before or after the user was told.
  prompts.onMessage = [&](const QString&, const QString& caption) {
    if (caption == AddedCaption) heldWhenTold = ReadFileBytes(path);
  };
  closeResultsWith("Esc");  // closing any other way than OK saves too
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);

  // The missing second SaveFile shows that the path is remembered, and the single Message that the
  // first save gave no notice.
  EXPECT_EQ(Kinds(prompts.asked()),
            (std::vector<Kind>{Kind::Dialog, Kind::SaveFile, Kind::Dialog, Kind::Message}));
  const ScriptedPrompts::Asked& saveAs = prompts.asked()[1];
  EXPECT_EQ(saveAs.caption, "Salvar Como...");
  EXPECT_EQ(saveAs.filters, (QStringList{"Resultados (*.PMV *.pmv)", "Todos os arquivos (*)"}));
  const ScriptedPrompts::Asked& told = prompts.asked()[3];
  // Regression: the text was the path alone, and the caption is cut short
  // on a narrow box: the text says what was done too.
  EXPECT_EQ(told.text, QString(AddedCaption) + "\n" + QString::fromStdString(path));
  EXPECT_EQ(told.caption, AddedCaption);
  EXPECT_EQ(told.icon, MessageIcon::Information);
  EXPECT_EQ(told.buttons, MessageButtons::Ok);
  EXPECT_EQ(heldWhenTold, afterFirst);

  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(Occurrences(bytes, Header), 1u);
  EXPECT_EQ(Occurrences(bytes, "*** Vestimentas ***\r\n"), 2u);
  EXPECT_EQ(Occurrences(bytes, std::string(34, '*') + "\r\n"), 2u);
  // Nothing was changed between the saves, so the bytes added must equal the first record without
  // its header.
  EXPECT_EQ(bytes.substr(afterFirst.size()), afterFirst.substr(Header.size()));
  // The ticked garments under their file labels, the chosen activity (Windows-1252).
  EXPECT_NE(bytes.find("*** Vestimentas ***\r\nMeia Fina\r\nCamiseta\r\nCamisa Manga Curta\r\n"
                       "Cal\xE7" "a Fina\r\nSapatos\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("*** Atividade ***\r\nAtividade de Escrit\xF3rio\r\n"), std::string::npos);
  // The literal is split after \xB0 because C is a hex digit too and would be read as part of the
  // escape.
  EXPECT_NE(bytes.find("Temp. do Ar       =  25.00 [\xB0" "C]\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Velocidade do Ar  =   0.10 [m/s]\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Umidade Relativa  =   50.0 [%]\r\n"), std::string::npos);
}

TEST_F(ResultsFileFlowTest, TypedValuesAreWrittenAsTypedAndTheActivityFlagStays) {
  fillValidEntries();
  edit(93)->clear();
  type(93, "1.2");
  edit(94)->clear();
  type(94, "80");
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  std::string bytes = ReadFileBytes(path);
  // The record gives the resistance in place of garment names, with three decimals: the typed 1.2
  // becomes 1.200.
  EXPECT_NE(bytes.find("*** Vestimentas ***\r\nResist\xEAncia das Roupas = 1.200 [clo]\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("*** Atividade ***\r\nMetabolismo = 80.00 [W/m2]\r\n\r\n"), std::string::npos);

  // Choosing an activity after typing one keeps the typed form in the file.
  tick("radio1201");
  closeResultsWith("button99");
  // The path is known by now, so the notice is the only thing left to answer after the results.
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);
  bytes = ReadFileBytes(path);
  EXPECT_NE(bytes.find("*** Atividade ***\r\nMetabolismo = 46.00 [W/m2]\r\n\r\n"), std::string::npos);
}

TEST_F(ResultsFileFlowTest, ACancelledFileDialogSavesNothingAndTheNextSaveAsksAgain) {
  fillValidEntries();
  closeResultsWith("button99");
  // An empty optional stands for the cancelled file dialog.
  prompts.answerSaveFile(std::nullopt);
  press(98);
  EXPECT_FALSE(std::filesystem::exists(path));

  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  EXPECT_EQ(Occurrences(ReadFileBytes(path), Header), 1u);
  // The second SaveFile shows that the cancelled one left no path behind. No Message follows
  // either, so the cancelling itself is silent.
  EXPECT_EQ(Kinds(prompts.asked()),
            (std::vector<Kind>{Kind::Dialog, Kind::SaveFile, Kind::Dialog, Kind::SaveFile}));
}

TEST_F(ResultsFileFlowTest, AFileThatCannotBeCreatedIsNamedAndTheNextSaveAsksAgain) {
  const std::string plain = dir.write("plain.txt", "not a folder");
  // A path that leads through a plain file cannot be opened by any user, root included, so the
  // failure does not depend on permissions.
  const std::string unwritable = plain + "/AVALIA.PMV";
  fillValidEntries();
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(unwritable));
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);
  ASSERT_EQ(prompts.messages().size(), 1u);
  const ScriptedPrompts::Asked failure = prompts.messages()[0];
  EXPECT_TRUE(failure.text.contains(QString::fromStdString(unwritable))) << failure.text.toStdString();
  EXPECT_EQ(failure.caption, "Termalis");
  EXPECT_EQ(failure.icon, MessageIcon::Exclamation);
  EXPECT_EQ(ReadFileBytes(plain), "not a folder");

  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  // The header is there, so the failed attempt did not count as the first save.
  EXPECT_EQ(Occurrences(ReadFileBytes(path), Header), 1u);
}

// The file size limit stops writes even for root, whom permissions do not.
class FileSizeLimit {
public:
  FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the program can report.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  bool limitTo(rlim_t bytes) {
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }

private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST_F(ResultsFileFlowTest, TheFirstSaveRefusesAFifoAndCreatesADanglingLinksFileKeepingTheLink) {
  const std::string fifo = (dir.path() / "fila.PMV").string();
  // A plain open for writing waits until a FIFO has a reader, and there is none here; the message
  // can only come if the save does not wait.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fillValidEntries();
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(fifo));
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text.toStdString(),
            "Não foi possível gravar o arquivo " + fifo + ": não é um arquivo comum, é uma fila (FIFO)");
  EXPECT_EQ(prompts.messages()[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  // The next save asks again; a link to a file not there yet leads to it.
  const std::string link = (dir.path() / "atalho.PMV").string();
  // The target is relative, so it is resolved in the folder of the link and means path, which does
  // not exist yet after the refused save.
  ASSERT_EQ(::symlink("AVALIA.PMV", link.c_str()), 0);
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(link));
  press(98);
  // Replacing the link by a new file would also store the results, but under the wrong name; the
  // link must stay and the bytes must land in its target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(path).substr(0, Header.size()), Header);
}

TEST_F(ResultsFileFlowTest, AFailedAppendIsNamedAndLeavesTheFileAsItWas) {
  fillValidEntries();
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  const std::string before = ReadFileBytes(path);
  ASSERT_FALSE(before.empty());

  FileSizeLimit limit;
  // The limit holds for the whole process until the object is destroyed. Ten bytes of the record
  // still fit, so the append can fail halfway, and what was written has to be taken back for the
  // file to equal before.
  ASSERT_TRUE(limit.limitTo(before.size() + 10));  // room for a few bytes of the record only
  closeResultsWith("button99");
  prompts.answerMessage(MessageAnswer::Ok);  // the file is named first
  prompts.answerMessage(MessageAnswer::Ok);  // then the failure
  press(98);
  ASSERT_EQ(prompts.messages().size(), 2u);
  EXPECT_EQ(prompts.messages()[0].caption, AddedCaption);
  const ScriptedPrompts::Asked failure = prompts.messages()[1];
  EXPECT_TRUE(failure.text.contains(QString::fromStdString(path))) << failure.text.toStdString();
  EXPECT_EQ(failure.caption, "Termalis");
  EXPECT_EQ(failure.icon, MessageIcon::Exclamation);
  EXPECT_EQ(ReadFileBytes(path), before);
}

// Another process that holds the lock on a file until it is told to let go,
// or for half a minute at most.
class LockHolder {
public:
  // Two pipes join the processes: ready carries the child's answer, release_ the order to let go.
  // If a pipe or the fork fails, holding() stays false.
  explicit LockHolder(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    // The child closes its copy of the write end of release_, or its own read would never see the
    // end. It leaves through _exit, so that nothing of the test program runs twice.
    if (pid_ == 0) {
      ::alarm(30);
      ::close(ready[0]);
      ::close(release_[1]);
      // The file is not created here, so it must exist already; otherwise the child answers n.
      const int fd = ::open(path.c_str(), O_RDONLY);
      const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      [[maybe_unused]] const ssize_t told = ::write(ready[1], &held, 1);
      char nothing;
      // No byte is ever sent. The read returns when the parent closes its end, and the lock goes
      // with the exiting child.
      [[maybe_unused]] const ssize_t ended = ::read(release_[0], &nothing, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char held = 'n';
    // Waits for the child's answer, so the lock is held once the constructor returns. A child that
    // died gives end of file, which counts as not holding.
    holding_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~LockHolder() {
    // Let go first, or waitpid would sit there until the alarm ends the child.
    release();
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool holding() const { return holding_; }
  void release() {
    if (release_[1] >= 0) ::close(release_[1]);
    // The mark makes a second call harmless, as when the destructor follows a release made during
    // a test.
    release_[1] = -1;
  }

private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool holding_ = false;
};

TEST_F(ResultsFileFlowTest, ASaveKeptWaitingByAnotherProcessSaysSoAndThenAppends) {
  fillValidEntries();
  closeResultsWith("button99");
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  const std::string afterFirst = ReadFileBytes(path);

  // Created after the first save, since the child opens the file and does not create it.
  LockHolder other(path);
  ASSERT_TRUE(other.holding());
  const QString waitText = QString::fromStdString("Aguardando o arquivo " + path + ", em uso por outro processo");
  // The lock is let go only when the waiting text appears. A save that waited in silence would be
  // held up until the child's alarm, and the count of messages below would fail.
  prompts.onMessage = [&](const QString& text, const QString&) {
    if (text == waitText) other.release();
  };
  closeResultsWith("button99");
  prompts.answerMessage(MessageAnswer::Ok);  // the file is named first
  prompts.answerMessage(MessageAnswer::Ok);  // then the wait
  press(98);
  ASSERT_EQ(prompts.messages().size(), 2u) << "the save waited without a word";
  const ScriptedPrompts::Asked waiting = prompts.messages()[1];
  EXPECT_EQ(waiting.text, waitText);
  EXPECT_EQ(waiting.caption, "Termalis");
  EXPECT_EQ(waiting.icon, MessageIcon::Information);
  EXPECT_EQ(Occurrences(ReadFileBytes(path), "*** Vestimentas ***\r\n"), 2u);
  EXPECT_EQ(ReadFileBytes(path).substr(0, afterFirst.size()), afterFirst);
}

TEST_F(ResultsFileFlowTest, ASelectedPartOfAnEnvironmentFieldIsWhatIsRead) {
  // Focus and selection follow the active window, so the test does not begin before the window is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  fillValidEntries();
  QLineEdit* air = edit(1311);
  air->clear();
  type(1311, "22.5");
  air->setFocus();
  air->setSelection(0, 2);  // "22"
  std::map<int, QString> shown;
  // A function of its own replaces closeResultsWith, so that the field can be looked at while the
  // results are open.
  prompts.answerDialog([&](QDialog& d) {
    // Clicking the button took the focus, and Qt dropped the field's selection.
    EXPECT_FALSE(air->hasSelectedText());
    shown = StaticTexts(d);
    return ClickButton(d, "button99");
  });
  prompts.answerSaveFile(QString::fromStdString(path));
  press(98);
  EXPECT_EQ(shown[3005], "22.5");  // the results show the field as typed
  // The file has 22.00 although the selection was gone by then, so the selected part must have
  // been noted before the click took the focus.
  EXPECT_NE(ReadFileBytes(path).find("Temp. do Ar       =  22.00 [\xB0" "C]\r\n"), std::string::npos);
}

}  // namespace
}  // namespace termalis::test
