// How the program starts: the words of its command line, the answers that
// need no display, and a file given to it (as a double-click on the desktop
// gives one) opened in its activity.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/ProgramState.h"
#include "app/TermalisApp.h"
#include "comfort/ResultsFile.h"
#include "draw/ChartTitle.h"
#include "support/DialogControls.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using test::ScriptedPrompts;
using Action = CommandLine::Action;

// Checks the start at three levels: the words read in-process by ReadCommandLine, the built
// program run as a child whose exit code and streams are compared, and a TermalisApp whose main
// window is handed a file through openFile. The tests on the window share scripted prompts, so
// each answer is queued before the step that raises its dialog. The last test starts nothing: it
// reads the desktop entry and the MIME package and compares the types they name.
TEST(ProgramCommandLine, ReadsOneFileHelpVersionAndRefusesTheRest) {
  // The rows also fix which word wins: --version is answered although --bogus stands before it,
  // while after "--" even "--help" is taken as a file name. A refused line leaves the file empty,
  // so "a.TRY" is not kept when "b.epw" follows it.
  const struct {
    const char* name;
    std::vector<std::string> words;
    Action action;
    std::string file;
    std::string problem;
  } cases[] = {
      {"nothing", {}, Action::Run, "", ""},
      {"a file", {"SAO_PAULO.epw"}, Action::Run, "SAO_PAULO.epw", ""},
      {"help wherever it stands", {"a.TRY", "--help"}, Action::Help, "", ""},
      {"-h", {"-h"}, Action::Help, "", ""},
      {"version over a bad option", {"--bogus", "--version"}, Action::Version, "", ""},
      {"a file after --", {"--", "--help"}, Action::Run, "--help", ""},
      {"an unknown option", {"--bogus", "a.TRY"}, Action::BadUsage, "", "opção desconhecida \"--bogus\""},
      {"two files", {"a.TRY", "b.epw"}, Action::BadUsage, "", "informe um só arquivo de clima"},
  };
  for (const auto& c : cases) {
    // The expectations below do not stop the loop, so the trace tells which row failed.
    SCOPED_TRACE(c.name);
    const CommandLine line = ReadCommandLine(c.words);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.problem, c.problem);
  }
}

struct ProgramRun {
  // Stays -1 when the run is given up after the timeout, which matches none of the codes expected
  // here (0 and 2).
  int code = -1;
  QString out, err;
};

// The program as a process, with no display of any kind unless `platform` names one.
ProgramRun RunProgram(const QStringList& words, const QString& platform = {}) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A display or platform inherited from the session running the tests would let the program open
  // a window, and the answer without a display would prove nothing.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  // Set after the removal above, which would otherwise take the wanted platform out again.
  if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TERMALIS_PROGRAM), words);
  if (!program.waitForFinished(20000)) {
    // Kills the child and waits for its end, so that no process outlives the QProcess object that
    // owns it.
    program.kill();
    program.waitForFinished();
    return {};
  }
  // The exit code means something only after a normal exit; a crash is reported here.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
          QString::fromUtf8(program.readAllStandardError())};
}

TEST(ProgramCommandLine, HelpAndVersionAnswerWithoutADisplay) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.code, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: termalis [ARQUIVO]\n"))) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
  // Help goes to standard output alone; bad usage, below, is the mirror of it, with the message on
  // standard error and nothing on standard output.
  EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, QStringLiteral("termalis 1.5.0\n"));

  // Bad words are told once Qt has taken its own options, and end with 2.
  const ProgramRun bad = RunProgram({"--bogus"}, QStringLiteral("offscreen"));
  // 2 is for bad words; a start without a graphical session ends with 1 instead, as
  // QtDialogsTest.cpp checks.
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(bad.err.startsWith(QStringLiteral("termalis: opção desconhecida \"--bogus\"\n"))) << bad.err.toStdString();
  EXPECT_TRUE(bad.out.isEmpty());
}

class ProgramStartTest : public ::testing::Test {
protected:
  // Members are built in the order of their declaration, so startFolder is recorded and prompts
  // exists before app is made from it.
  ProgramStartTest() : app(std::make_unique<TermalisApp>(prompts)) { window().show(); }
  // The application goes first and the remaining events run while prompts is still alive, since
  // members are destroyed only after this body. The current folder belongs to the whole process,
  // so it is put back for the tests that follow.
  ~ProgramStartTest() override {
    app.reset();
    QApplication::processEvents();
    QDir::setCurrent(startFolder);
  }

  MainWindow& window() { return app->mainWindow(); }
  // A missing item answers false just as a disabled one does, so a true answer proves both that
  // the item exists and that it can be used.
  bool enabled(int command) {
    auto* action = window().findChild<QAction*>(QStringLiteral("command%1").arg(command));
    return action != nullptr && action->isEnabled();
  }

  QString startFolder = QDir::currentPath();
  ScriptedPrompts prompts;
  std::unique_ptr<TermalisApp> app;
};

// "termalis FILE": the bioclimatic chart with the climate, every hour, named
// in the title by its full path, and the items that need a climate ready.
TEST_F(ProgramStartTest, AClimateFileOpensTheBioclimaticChartWithEveryHour) {
  const QString data = QFileInfo(QString::fromStdString(test::DataFile("SAO_PAULO.TRY"))).absolutePath();
  ASSERT_TRUE(QDir::setCurrent(data));
  window().openFile(QStringLiteral("epw/SAO_PAULO.epw"));
  EXPECT_EQ(window().activity(), MainWindow::Activity::Bioclimatic);
  EXPECT_EQ(window().menuBarModel().titles(), (QStringList{"&Arquivo", "&Análise", "&Resultados"}));
  EXPECT_EQ(window().windowTitle(), data + "/epw/SAO_PAULO.epw - Sao.Paulo-Congonhas.AP, SP, BRA");
  EXPECT_TRUE(app->state().climate.climateLoaded);
  EXPECT_EQ(app->state().climate.points.pointCount, 8760);
  EXPECT_TRUE(enabled(ReportCommand));
  EXPECT_TRUE(enabled(AdaptiveComfortCommand));
  EXPECT_TRUE(prompts.asked().empty());
  // "&Opções..." takes the same file on.
  prompts.answerDialog([](QDialog& d) {
    d.findChild<QAbstractButton*>("radio123")->click();
    return test::ClickButton(d, "button1");
  });
  window().command(PlotOptionsCommand);
  EXPECT_EQ(app->state().climate.points.pointCount, 12);

  // The export at the end of "&Arquivo" reaches the chart and writes it.
  test::TempDir folder;
  const std::string png = (folder.path() / "carta.png").string();
  prompts.answerSaveFile(QString::fromStdString(png));
  // The size as the window's, with the title line the export puts by default.
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "exportOk"); });
  prompts.answerMessage(MessageAnswer::Ok);
  auto* exportItem = window().findChild<QAction*>(QStringLiteral("command%1").arg(BioclimaticExportCommand));
  ASSERT_NE(exportItem, nullptr);
  exportItem->trigger();
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(600, 480 + ChartTitleHeight));
  EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(ProgramStartTest, AFileThatIsNotThereIsToldAsClimaTellsIt) {
  test::TempDir folder;
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
  prompts.answerMessage(MessageAnswer::Ok);
  window().openFile(QStringLiteral("NENHUM.TRY"));
  // Built from the current path, not from folder.path(), because the system may give the same
  // folder with its links resolved.
  const QString full = QDir::currentPath() + "/NENHUM.TRY";
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "Arquivo " + full + "  não encontrado");
  EXPECT_EQ(prompts.messages()[0].caption, "Erro!");
  // The activity opens even though the load failed; only the climate and the items that depend on
  // it are held back.
  EXPECT_EQ(window().activity(), MainWindow::Activity::Bioclimatic);
  EXPECT_FALSE(app->state().climate.climateLoaded);
  EXPECT_FALSE(enabled(ReportCommand));
}

// "termalis RESULTS.PMV": the comfort evaluation, whose first save adds to
// that file instead of asking for one.
TEST_F(ProgramStartTest, AResultsFileOpensTheComfortEvaluationAddingToIt) {
  test::TempDir folder;
  const std::string header = ResultsFileHeader();
  const std::string path = folder.write("AVALIA.PMV", header);
  window().openFile(QString::fromStdString(path));
  ASSERT_EQ(window().activity(), MainWindow::Activity::ComfortDialog);
  const QWidget* dialog = window().currentChild();
  ASSERT_NE(dialog, nullptr);
  for (const char* name : {"check1102", "check1108", "radio1204", "radio1307"}) test::Tick(*dialog, name);
  const std::pair<int, const char*> entries[] = {{1311, "25"}, {1312, "25"}, {1313, "0.1"}, {1316, "50"}};
  for (const auto& [id, text] : entries) test::TypeInto(*dialog, QStringLiteral("edit%1").arg(id), text);
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button99"); });
  prompts.answerMessage(MessageAnswer::Ok);
  test::Press(*dialog, "button98");
  QApplication::processEvents();

  const auto messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Resultados adicionados ao arquivo");
  EXPECT_EQ(messages[0].text, "Resultados adicionados ao arquivo\n" + QString::fromStdString(path));
  const std::string bytes = test::ReadFileBytes(path);
  EXPECT_EQ(bytes.rfind(header, 0), 0u);
  EXPECT_NE(bytes.find("*** Vestimentas ***"), std::string::npos);
  EXPECT_TRUE(prompts.allAnswered());
}

// The desktop entry hands the file double-clicked to the program, and every
// file type it declares is one the package defines, by a pattern that
// matches the sample files whatever the case of their extension.
TEST(DesktopEntry, DeclaresTheTypesThePackageDefines) {
  std::map<QString, QString> keys;
  const std::string desktop = test::ReadFileBytes(TERMALIS_APP_RESOURCES "/termalis.desktop");
  for (const QString& line : QString::fromStdString(desktop).split('\n')) {
    // Splits at the first '=' only, so a value may hold others. Lines without one (-1) or with
    // nothing before it (0) are passed over.
    if (const qsizetype at = line.indexOf('='); at > 0) keys[line.left(at)] = line.mid(at + 1);
  }
  // %f stands for a single file in a desktop entry, which suits a command line that refuses two.
  EXPECT_EQ(keys["Exec"], "termalis %f");
  // The list may end with ';', which would otherwise give an empty type at the end.
  QStringList declared = keys["MimeType"].split(';', Qt::SkipEmptyParts);

  QFile file(QStringLiteral(TERMALIS_APP_RESOURCES "/termalis-mime.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  std::map<QString, QStringList> globs;
  // Holds the last mime-type element opened, so each glob read after it is filed under that type.
  QString type;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("mime-type")) type = xml.attributes().value("type").toString();
    if (xml.name() == QLatin1String("glob")) globs[type] << xml.attributes().value("pattern").toString();
  }
  // A malformed document also ends the loop, so the error is looked for afterwards, before the
  // patterns read so far are used.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

  // The patterns match without regard to case, as the desktop's database does.
  const auto typeOf = [&globs](const QString& name) {
    for (const auto& [mime, patterns] : globs) {
      if (QDir::match(patterns, name)) return mime;
    }
    return QString();
  };
  const QStringList samples = {"SAO_PAULO.epw", "TUCSON.EPW", "SAO_PAULO.TRY", "manaus.try", "AVALIA.PMV"};
  QStringList found;
  for (const QString& name : samples) {
    SCOPED_TRACE(name.toStdString());
    const QString mime = typeOf(name);
    EXPECT_FALSE(mime.isEmpty());
    EXPECT_TRUE(declared.contains(mime)) << mime.toStdString();
    // Each type is kept once, so two samples of the same type do not upset the comparison below.
    if (!found.contains(mime)) found << mime;
  }
  found.sort();
  declared.sort();
  // The loop showed that each sample's type is declared; equality adds the reverse, that no
  // declared type is left without a sample. Both lists are sorted because their orders come from
  // different places.
  EXPECT_EQ(found, declared);
}

}  // namespace
}  // namespace termalis
