// The windows' flows on hostile files: results saved where they cannot be
// written, climates chosen from paths that are not climate files. Each is
// told to the user in a message naming the file; nothing is lost.
#include <sys/stat.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProgramState.h"
#include "climate/qt/ClimateCommands.h"
#include "comfort/qt/ComfortDialogFixture.h"
#include "platform/DialogUnits.h"
#include "platform/WindowMessages.h"
#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::test {
namespace {

const std::string Header = "*** Arquivo Gerado pelo Programa Tevora ***\r\n";

class HostileResultsFlow : public ComfortDialogFixture {
protected:
  // Saves the evaluation of the valid entries through the results dialog's
  // diskette; the first save of the dialog answers the file dialog with
  // `firstPath`. The message boxes that follow are answered OK.
  void save(const std::string* firstPath, int messages) {
    closeResultsWith("button99");
    if (firstPath != nullptr) prompts.answerSaveFile(QString::fromStdString(*firstPath));
    for (int k = 0; k < messages; ++k) prompts.answerMessage(MessageAnswer::Ok);
    press(98);
  }
  // A failure message: it names the file and the reason, under "Termalis".
  void expectFailureTold(const std::string& path, const std::string& reason) {
    ASSERT_FALSE(prompts.messages().empty());
    const ScriptedPrompts::Asked told = prompts.messages().back();
    EXPECT_EQ(told.text.toStdString(), "Não foi possível gravar o arquivo " + path + ": " + reason);
    EXPECT_EQ(told.caption, "Termalis");
    EXPECT_EQ(told.icon, MessageIcon::Exclamation);
  }
  TempDir folder;
};

TEST_F(HostileResultsFlow, AReadOnlyFolderRefusesBothSavesAndTheFileKeepsItsRecords) {
  const std::string path = (folder.path() / "AVALIA.PMV").string();
  fillValidEntries();
  save(&path, 0);
  const std::string before = ReadFileBytes(path);
  ASSERT_EQ(before.substr(0, Header.size()), Header);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
  {
    // Root writes whatever the mode bits say: the saves run as "nobody".
    const ActAsNobody nobody;
    if (IsRoot() && !nobody.active()) GTEST_SKIP() << "cannot act as another user here";

    save(nullptr, 2);  // "Resultados adicionados ao arquivo", then the failure
    expectFailureTold(path, "permissão negada");
    EXPECT_TRUE(ReadFileBytes(path) == before) << "the append changed the file";

    // A new comfort dialog asks for a file again; replacing this one fails too.
    delete dialog.data();
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    fillValidEntries();
    save(&path, 1);
    expectFailureTold(path, "permissão negada");
    EXPECT_TRUE(ReadFileBytes(path) == before) << "the new file replaced the old one";
  }
  // The failed first save left no file chosen: the next save asks again.
  ::chmod(folder.path().c_str(), 0755);
  const std::string elsewhere = (folder.path() / "OUTRO.PMV").string();
  save(&elsewhere, 0);
  EXPECT_EQ(ReadFileBytes(elsewhere).substr(0, Header.size()), Header);
}

TEST_F(HostileResultsFlow, ADeviceThatIsAlwaysFullIsToldAndTheNextSaveAsksAgain) {
  const std::string full = "/dev/full";
  fillValidEntries();
  save(&full, 1);
  expectFailureTold(full, "não há espaço livre no dispositivo");
  const std::string path = (folder.path() / "AVALIA.PMV").string();
  save(&path, 0);
  EXPECT_EQ(ReadFileBytes(path).substr(0, Header.size()), Header);
}

// The "Clima" command of the bioclimatic activity on hostile paths.
class HostileClimateFlow : public ::testing::Test {
protected:
  // Stands in for the chart window, which takes the climate-loaded notice.
  class Chart : public QWidget, public MessageReceiver {
  public:
    explicit Chart(QWidget* parent) : QWidget(parent) {}
    bool receiveMessage(int message) override { return message == UM_CLIMATE_LOADED; }
  };
  HostileClimateFlow() : chart(new Chart(main.clientArea())) { main.setChild(chart); }

  // Chooses the path in the open dialog and "Todas 8760 horas" in "CLIMA";
  // the message boxes that follow are answered OK.
  void choose(const std::string& path, int messages) {
    prompts.answerOpenFile(QString::fromStdString(path));
    prompts.answerDialog([](QDialog& d) { return ClickButton(d, ControlName("button", 1)); });
    for (int k = 0; k < messages; ++k) prompts.answerMessage(MessageAnswer::Ok);
    ChooseClimate(&main, choice, state.climate, prompts);
  }
  // The load failed: one message under "Erro!" naming the file, no points.
  void expectRefused(const std::string& path) {
    ASSERT_EQ(prompts.messages().size(), 1u);
    const ScriptedPrompts::Asked told = prompts.messages()[0];
    EXPECT_EQ(told.caption, "Erro!");
    EXPECT_TRUE(told.text.contains(QString::fromStdString(path))) << told.text.toStdString();
    EXPECT_EQ(state.climate.points.pointCount, 0);
    EXPECT_EQ(main.windowTitle().toStdString(), path);
  }

  ProgramState state;
  ScriptedPrompts prompts;
  FakeMainWindow main;
  Chart* chart;
  ClimateChoice choice;
  TempDir folder;
};

TEST_F(HostileClimateFlow, ADirectoryIsToldUnderErro) {
  const std::string path = (folder.path() / "pasta.TRY").string();
  std::filesystem::create_directory(path);
  choose(path, 1);
  expectRefused(path);
}

TEST_F(HostileClimateFlow, AFifoIsToldUnderErroWithoutWaiting) {
  const std::string path = (folder.path() / "fila.TRY").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  choose(path, 1);
  expectRefused(path);
}

TEST_F(HostileClimateFlow, AnUnreadableFileIsToldUnderErro) {
  const std::string path = folder.write("SEM_LEITURA.TRY", ReadFileBytes(DataFile("SAO_PAULO.TRY")));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  OpenToOthers(folder.path().string());
  const ActAsNobody nobody;
  if (IsRoot() && !nobody.active()) GTEST_SKIP() << "cannot act as another user here";
  choose(path, 1);
  expectRefused(path);
  EXPECT_EQ(prompts.messages()[0].text.toStdString(), "Arquivo " + path + "  não pode ser lido: permissão negada");
}

TEST_F(HostileClimateFlow, ASparseFileOfTwoGigabytesIsToldUnderErro) {
  const std::string path = (folder.path() / "ESPARSO.TRY").string();
  std::filesystem::resize_file(folder.write("ESPARSO.TRY", ""), 2LL * 1024 * 1024 * 1024);
  choose(path, 1);
  expectRefused(path);
}

TEST_F(HostileClimateFlow, NonAsciiBlanksAndThreeHundredCharactersLoadTheYear) {
  std::filesystem::path place = folder.path() / "Clima de São Paulo  (cópia)";
  while (place.string().size() + 51 + 20 < 300) place /= std::string(50, 'p');
  std::filesystem::create_directories(place);
  std::string name = "Ano típico — Ação";
  const std::string path = (place / name).string();
  const std::string padded = path + std::string(300 - 4 - path.size(), 'x') + ".TRY";
  ASSERT_EQ(padded.size(), 300u);
  std::filesystem::copy_file(DataFile("SAO_PAULO.TRY"), padded);
  choose(padded, 0);
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_TRUE(state.climate.climateLoaded);
  EXPECT_EQ(state.climate.points.pointCount, 8760);
  EXPECT_EQ(main.windowTitle().toStdString(), padded);
}

}  // namespace
}  // namespace termalis::test
