#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "climate/PlotModes.h"

#include "ClimateQtFixture.h"
#include "support/EpwTestYear.h"
#include "support/StationTestYear.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

TEST_F(ClimateCommandsTest, ClimaLoadsTheChosenFileInTheChosenMode) {
  struct Case {
    const char* name;
    // Id of the radio button in the "CLIMA" dialog; the five modes run from 120 to 124.
    int radio;
    // The extremes give a maximum and a minimum for 4 days in each of 12 months: 2 * 4 * 12 = 96.
    int points;
    bool monthlyMeans;
  };
  // Point counts of the plot modes over a full year.
  const Case cases[] = {
      {"all hours", 120, 8760, false},
      {"monthly means", 123, 12, true},
      {"extremes of days 7, 11, 21, 28", 124, 96, false},
  };
  // The three loads share one fixture, so the second and third also show that a new load replaces
  // the points and the monthly means flag of the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log of prompts is not emptied between cases; this is the index of the first prompt the
    // coming call will add.
    const std::size_t askedBefore = prompts.asked().size();
    prompts.answerOpenFile(SaoPaulo());
    prompts.answerDialog(ChooseMode(c.radio));
    ChooseClimate(&main, choice, climate, prompts);

    EXPECT_EQ(main.windowTitle(), SaoPaulo());
    EXPECT_TRUE(choice.climateChosen);
    EXPECT_EQ(choice.climateFileName, SaoPaulo());
    EXPECT_TRUE(climate.climateLoaded);
    EXPECT_EQ(climate.points.pointCount, c.points);
    EXPECT_EQ(climate.monthlyMeansPlotted, c.monthlyMeans);
    // Qt returns null only when its stack of override cursors is empty, so a busy cursor set
    // during the load must have been restored as many times as it was set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
    // The file dialog and the mode dialog, and nothing else: messages are logged here too, so the
    // count also shows that none appeared. It must stop the test on failure, as the two entries
    // are indexed below.
    ASSERT_EQ(prompts.asked().size(), askedBefore + 2);
    const auto& open = prompts.asked()[askedBefore];
    EXPECT_EQ(open.kind, Kind::OpenFile);
    EXPECT_FALSE(open.caption.isEmpty());
    EXPECT_EQ(open.filters, ClimateFileFilters());
    const auto& dialog = prompts.asked()[askedBefore + 1];
    EXPECT_EQ(dialog.text, "CLIMA");
    EXPECT_EQ(dialog.caption, "Opções");
  }
  // One notice per case, counted over the whole loop because the child's log is not cleared.
  EXPECT_EQ(climateLoadedNotices(), 3);
}

// What each filter of the open dialog lists in a folder of climates: the
// first, selected when the dialog opens, shows both kinds, so that a folder
// of EPW files does not look empty.
TEST(ClimateFileFilters, TheFirstListsBothKindsThenEachKindAlone) {
  TempDir folder;
  for (const char* name : {"SAO_PAULO.TRY", "manaus.try", "SAO_PAULO.epw", "TUCSON.EPW", "notas.txt", "BRA_SP.TMYx.zip",
                           "INMET_SE_SP_A701.CSV"}) {
    folder.write(name, "");
  }
  const struct {
    const char* label;
    QStringList listed;
  } expected[] = {
      {"Clima: colunas fixas e EPW",
       {"BRA_SP.TMYx.zip", "INMET_SE_SP_A701.CSV", "SAO_PAULO.TRY", "SAO_PAULO.epw", "TUCSON.EPW", "manaus.try"}},
      {"Clima em colunas fixas", {"SAO_PAULO.TRY", "manaus.try"}},
      {"Clima EnergyPlus", {"SAO_PAULO.epw", "TUCSON.EPW"}},
      // The archives and the station files, after the filters there were.
      {"EPW compactado, TMYx", {"BRA_SP.TMYx.zip"}},
      {"Estação automática do INMET", {"INMET_SE_SP_A701.CSV"}},
      // Regression: it stood between the EPW filter and these two; every file last.
      {"Todos os arquivos",
       {"BRA_SP.TMYx.zip", "INMET_SE_SP_A701.CSV", "SAO_PAULO.TRY", "SAO_PAULO.epw", "TUCSON.EPW", "manaus.try",
        "notas.txt"}},
  };
  const QStringList filters = ClimateFileFilters();
  ASSERT_EQ(filters.size(), std::size(expected));
  const QDir dir(QString::fromStdString(folder.path().string()));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(expected[k].label);
    const QString filter = filters[static_cast<qsizetype>(k)];
    EXPECT_TRUE(filter.startsWith(QString::fromUtf8(expected[k].label) + " (")) << filter.toStdString();
    // The patterns between the parentheses, matched with the case they are written in.
    const QString patterns = filter.section('(', 1).chopped(1);
    EXPECT_EQ(dir.entryList(patterns.split(' '), QDir::Files | QDir::CaseSensitive, QDir::Name), expected[k].listed);
  }
}

// A file given by its path loads as one chosen in "Clima" with all hours: no
// dialog, the full path (and an EPW's place) in the title, the chart told.
TEST_F(ClimateCommandsTest, AFileGivenByItsPathLoadsEveryHour) {
  const QString dataFolder = QFileInfo(SaoPaulo()).absolutePath();
  // The current folder belongs to the whole process, so it is kept here to be put back for the
  // tests that run later in it.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dataFolder));
  const struct {
    const char* relative;
    // What follows the path in the title: nothing for the fixed-column file, the place for the
    // EPW.
    const char* place;
  } cases[] = {{"SAO_PAULO.TRY", ""}, {"epw/SAO_PAULO.epw", " - Sao.Paulo-Congonhas.AP, SP, BRA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    // Set against the expected result, so that the check below shows the load clearing the flag
    // and not merely its initial value.
    climate.monthlyMeansPlotted = true;
    OpenClimate(&main, choice, QString::fromUtf8(c.relative), PlotMode::AllHours, climate, prompts);
    // The command gets a relative path but must store and show the absolute one; otherwise a later
    // reload would depend on the current folder.
    const QString full = dataFolder + "/" + c.relative;
    EXPECT_EQ(choice.climateFileName, full);
    EXPECT_EQ(main.windowTitle(), full + c.place);
    EXPECT_TRUE(choice.climateChosen);
    EXPECT_TRUE(climate.climateLoaded);
    EXPECT_FALSE(climate.monthlyMeansPlotted);
    EXPECT_EQ(climate.points.pointCount, 8760);
    // Guards the dereference on the next line.
    ASSERT_TRUE(choice.lastLoad.has_value());
    EXPECT_EQ(choice.lastLoad->mode, PlotMode::AllHours);
  }
  EXPECT_EQ(climateLoadedNotices(), 2);
  // Checked before the failing load below, which does add a prompt.
  EXPECT_TRUE(prompts.asked().empty());

  // A file that is not there: the message "Clima" gives, and "&Opções..." can try again.
  prompts.answerMessage(MessageAnswer::Ok);
  // The name is relative here as well, so the message and the title must show it resolved against
  // the data folder.
  OpenClimate(&main, choice, QStringLiteral("NENHUM.TRY"), PlotMode::AllHours, climate, prompts);
  // Put back only after the last relative path has been opened.
  ASSERT_TRUE(QDir::setCurrent(before));
  const auto messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  // The two spaces before "não" belong to the message.
  EXPECT_EQ(messages[0].text, "Arquivo " + dataFolder + "/NENHUM.TRY  não encontrado");
  EXPECT_EQ(messages[0].caption, "Erro!");
  EXPECT_EQ(main.windowTitle(), dataFolder + "/NENHUM.TRY");
  EXPECT_TRUE(choice.climateChosen);
  // The EPW loaded in the loop had left a value here. A file that is not found clears it, unlike a
  // file refused for having no usable hour, which leaves the last load in place.
  EXPECT_FALSE(choice.lastLoad.has_value());
}

// A cancelled file dialog returns no name, scripted as std::nullopt, and the command must stop
// there: no mode dialog, no new title, no change to the choice or the climate.
TEST_F(ClimateCommandsTest, ClimaCancelledInTheFileDialogChangesNothing) {
  prompts.answerOpenFile(std::nullopt);
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_EQ(main.windowTitle(), "Termalis 1.5");
  EXPECT_FALSE(choice.climateChosen);
  EXPECT_FALSE(climate.climateLoaded);
  // Stricter than counting load notices: no message of any kind may reach the child.
  EXPECT_TRUE(child->received.empty());

  // After a file has been chosen, a cancelled dialog keeps it.
  prompts.answerOpenFile(SaoPaulo());
  // Cancelling the mode dialog is enough for the setup, because the file is recorded before that
  // dialog is answered.
  prompts.answerDialog(CancelDialog());
  ChooseClimate(&main, choice, climate, prompts);
  prompts.answerOpenFile(std::nullopt);
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_TRUE(choice.climateChosen);
  EXPECT_EQ(choice.climateFileName, SaoPaulo());
}

// The file and the mode are settled in two steps. Once the file is picked, the title and the
// choice name it even if the mode dialog is cancelled, which is what lets "&Opções..." load it
// later without asking for the file again.
TEST_F(ClimateCommandsTest, ClimaCancelledInThePlotModeDialogKeepsTheFileForOptions) {
  // Starts as true to show that the flag is cleared even though no load follows the cancelled
  // dialog.
  climate.monthlyMeansPlotted = true;
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(CancelDialog());
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_EQ(main.windowTitle(), SaoPaulo());
  EXPECT_TRUE(choice.climateChosen);
  EXPECT_FALSE(climate.climateLoaded);
  EXPECT_FALSE(climate.monthlyMeansPlotted);
  EXPECT_TRUE(child->received.empty());

  // Another title, as a different window might have set, so that the check after the load proves
  // it was written again.
  main.setWindowTitle("Termalis 1.5 - [Análise Bioclimática]");
  prompts.answerDialog(ChooseMode(120));
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  EXPECT_EQ(climate.points.pointCount, 8760);
  EXPECT_EQ(main.windowTitle(), SaoPaulo());
  EXPECT_EQ(climateLoadedNotices(), 1);
}

// The first load picks monthly means, and the first round picks mode 124. Each time the dialog
// opens next it must be back at 120, so a dialog that remembered either choice would fail.
TEST_F(ClimateCommandsTest, ThePlotModeDialogOpensWithAllHoursWhateverWasChosenBefore) {
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(123));
  ChooseClimate(&main, choice, climate, prompts);
  ASSERT_EQ(climate.points.pointCount, 12);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // This runs while the dialog is open, so it sees the initial state of the buttons before it
    // changes them; the value it returns is the dialog's result.
    prompts.answerDialog([](QDialog& dialog) {
      for (int id = 120; id <= 124; ++id) {
        if (QRadioButton* radio = Radio(dialog, id)) {
          EXPECT_EQ(radio->isChecked(), id == 120) << id;
        }
      }
      // One group: choosing another mode clears the first.
      Tick(dialog, ControlName("radio", 124));
      EXPECT_TRUE(Radio(dialog, 124)->isChecked());
      EXPECT_FALSE(Radio(dialog, 120)->isChecked());
      return ClickButton(dialog, ControlName("button", 1));
    });
    ChoosePlotModeAgain(&main, choice, climate, prompts);
    // 96 points show that the mode ticked in the dialog was used, not the one it opened with.
    EXPECT_EQ(climate.points.pointCount, 96);
  }
}

// With no file chosen there is nothing to plot, so the command asks for a climate and ends. A
// single prompt in the log shows that the mode dialog never opened.
TEST_F(ClimateCommandsTest, OptionsBeforeAnyFileAsksForAClimate) {
  prompts.answerMessage(MessageAnswer::Ok);
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  ASSERT_EQ(prompts.asked().size(), 1u);
  const auto& message = prompts.asked()[0];
  EXPECT_EQ(message.kind, Kind::Message);
  EXPECT_EQ(message.text, "Você deve selecionar o clima !");
  EXPECT_EQ(message.caption, "Termalis");
  EXPECT_EQ(message.icon, MessageIcon::Question);
  EXPECT_EQ(message.buttons, MessageButtons::Ok);
  EXPECT_EQ(main.windowTitle(), "Termalis 1.5");
  EXPECT_TRUE(child->received.empty());
}

TEST_F(ClimateCommandsTest, AMissingFileIsReportedAndLeavesTheClimateAsItWas) {
  const QString missing = QStringLiteral("/nonexistent/folder/NENHUM.TRY");
  // Marks a climate as already loaded, so that the check below can tell "left alone" from "reset".
  climate.climateLoaded = true;
  prompts.answerOpenFile(missing);
  prompts.answerDialog(ChooseMode(120));
  prompts.answerMessage(MessageAnswer::Ok);
  ChooseClimate(&main, choice, climate, prompts);

  // Holds the message boxes only, leaving out the file and mode dialogs that asked() also records.
  const auto messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Arquivo " + missing + "  não encontrado");
  EXPECT_EQ(messages[0].caption, "Erro!");
  EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(climate.climateLoaded);
  EXPECT_TRUE(child->received.empty());
  // The "Clima" flow names the file before it tries to load it.
  EXPECT_EQ(main.windowTitle(), missing);
  EXPECT_TRUE(choice.climateChosen);

  // "&Opções..." leaves the title alone when the load fails.
  main.setWindowTitle("antes");
  // The choice still names the missing file, so this reaches the load and fails there a second
  // time instead of asking for a climate.
  prompts.answerDialog(ChooseMode(120));
  prompts.answerMessage(MessageAnswer::Ok);
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  EXPECT_EQ(main.windowTitle(), "antes");
  // The message from the first attempt and the one from this attempt.
  EXPECT_EQ(prompts.messages().size(), 2u);
  EXPECT_TRUE(child->received.empty());
}

TEST_F(ClimateCommandsTest, AFileThatCannotBeReadIsReportedUnderErro) {
  // A folder opens but cannot be read as text.
  TempDir folder;
  const QString path = QString::fromStdString(folder.path().string());
  prompts.answerOpenFile(path);
  prompts.answerDialog(ChooseMode(120));
  prompts.answerMessage(MessageAnswer::Ok);
  ChooseClimate(&main, choice, climate, prompts);

  const auto messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  // Only the start is compared; what follows the path is not fixed by this test.
  EXPECT_TRUE(messages[0].text.startsWith("Erro ao ler o arquivo " + path)) << messages[0].text.toStdString();
  EXPECT_EQ(messages[0].caption, "Erro!");
  EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Unlike a missing file, a read that fails after the file was opened still sends the load notice
  // to the child.
  EXPECT_EQ(climateLoadedNotices(), 1);
}

// Regression: an empty file gave 100 % "Aquec. Artificial" and a text that
// is no climate was plotted. A file with no usable hour is refused with the
// tool's message, and the chart, its title and its last load stay as they were.
TEST_F(ClimateCommandsTest, AFileWithNoUsableHourIsRefusedAndTheChartKeepsItsClimate) {
  TempDir folder;
  struct Case {
    const char* name;
    std::string bytes;
    // The end of the message, after "nenhuma hora utilizável: ".
    std::string cause;
  };
  const Case cases[] = {
      {"VAZIO.TRY", "", "o arquivo está vazio"},
      // A text of no known kind names the kinds tried.
      {"LEIAME.md", "# Clima\n\nDados horários de 2004, uma linha por hora.\n",
       "o arquivo não é de nenhum dos tipos lidos, todos tentados: " + std::string(KnownKindsText)},
  };
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(120));
  ChooseClimate(&main, choice, climate, prompts);
  ASSERT_EQ(climate.points.pointCount, 8760);
  // Kept from the sound load, to compare the plotted temperatures after each refusal.
  const ClimatePoints shown = climate.points;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QString::fromStdString(folder.write(c.name, c.bytes));
    const std::size_t before = prompts.messages().size();
    // The sound load has already sent a notice, so only a change in the count would mean that the
    // chart was told again.
    const int noticesBefore = climateLoadedNotices();
    prompts.answerOpenFile(path);
    prompts.answerDialog(ChooseMode(120));
    prompts.answerMessage(MessageAnswer::Ok);
    ChooseClimate(&main, choice, climate, prompts);

    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), before + 1);
    const auto& told = messages.back();
    EXPECT_EQ(told.text, "Arquivo " + path + ": nenhuma hora utilizável: " + QString::fromStdString(c.cause));
    EXPECT_EQ(told.caption, "Erro!");
    EXPECT_EQ(told.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(climate.climateLoaded);
    ASSERT_EQ(climate.points.pointCount, 8760);
    // The point count alone would not reveal a plot replaced by another full year, so the
    // temperatures are compared too.
    EXPECT_EQ(climate.points.dryBulb, shown.dryBulb);
    EXPECT_EQ(climateLoadedNotices(), noticesBefore);
    // The title and the choice still name the sound file. A file that is not found behaves
    // differently: there the title and the choice take the new path.
    EXPECT_EQ(main.windowTitle(), SaoPaulo());
    EXPECT_EQ(choice.climateFileName, SaoPaulo());
    ASSERT_TRUE(choice.lastLoad.has_value());
    EXPECT_EQ(choice.lastLoad->fileName, SaoPaulo());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// The place in the title belongs to the file last loaded: it is written on the first load, written
// again on a reload in another mode, and gone once a file without a place is loaded.
TEST_F(ClimateCommandsTest, AnEpwLoadsWithItsPlaceInTheTitle) {
  const QString epw = QString::fromStdString(DataFile("epw/SAO_PAULO.epw"));
  prompts.answerOpenFile(epw);
  prompts.answerDialog(ChooseMode(120));
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_TRUE(climate.climateLoaded);
  EXPECT_EQ(climate.points.pointCount, 8760);
  EXPECT_EQ(main.windowTitle(), epw + " - Sao.Paulo-Congonhas.AP, SP, BRA");
  EXPECT_EQ(choice.climateFileName, epw);
  // An EPW with nothing to report loads without a message.
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_EQ(climateLoadedNotices(), 1);

  // "&Opções..." reloads it and keeps the place beside the path.
  main.setWindowTitle("antes");
  prompts.answerDialog(ChooseMode(123));
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  EXPECT_EQ(climate.points.pointCount, 12);
  EXPECT_EQ(main.windowTitle(), epw + " - Sao.Paulo-Congonhas.AP, SP, BRA");

  // A fixed-column file chosen next has only its path.
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(120));
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_EQ(main.windowTitle(), SaoPaulo());
}

// A station file, a TMYx archive and a spreadsheet-saved EPW load the
// points of the EPW of the same hours, with the place in the title; what
// was taken and how is told once.
TEST_F(ClimateCommandsTest, BrazilianKindsLoadThePointsOfTheEpwOfTheSameHours) {
  TempDir dir;
  // One text feeds the plain EPW, the archive and the spreadsheet version, so any difference in
  // their points comes from how the file was read.
  const std::string epwText = EpwYearText();
  const struct {
    const char* name;
    // The files are written as the table is built, so they all exist before the loop starts.
    std::string path;
    QString place;
    const char* told;  // in the one message, or nothing
  } cases[] = {
      {"station", dir.write("INMET_SE_SP_A701.CSV", StationYearText(StationLayout::Since2019)),
       "SÃO PAULO - MIRANTE, SP, BRA", "vêm da noite de 31/12/2020"},
      {"archive", dir.write("BRA_SP.TMYx.zip", ZipBytes({{"BRA_SP.TMYx.epw", epwText}})), "Cidade Teste, SP, BRA",
       nullptr},
      {"spreadsheet", dir.write("planilha.epw", SpreadsheetSaved(epwText)), "Cidade Teste, SP, BRA",
       "salvo por uma planilha"},
  };
  // The plain EPW is loaded first and its points become the reference for the other three.
  prompts.answerOpenFile(QString::fromStdString(dir.write("clima.epw", epwText)));
  prompts.answerDialog(ChooseMode(120));
  ChooseClimate(&main, choice, climate, prompts);
  const ClimatePoints epw = climate.points;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QString::fromStdString(c.path);
    const std::size_t messagesBefore = prompts.messages().size();
    prompts.answerOpenFile(path);
    prompts.answerDialog(ChooseMode(120));
    // An answer is queued only where a message is due, because the fixture checks for unused
    // answers at the end.
    if (c.told != nullptr) prompts.answerMessage(MessageAnswer::Ok);
    ChooseClimate(&main, choice, climate, prompts);
    EXPECT_EQ(main.windowTitle(), path + " - " + c.place);
    // Must hold before the loop below, which indexes both sets of points up to the reference
    // count.
    ASSERT_EQ(climate.points.pointCount, epw.pointCount);
    for (int i = 0; i < epw.pointCount; ++i) {
      // Compared exactly, with no tolerance. ASSERT stops at the first hour that differs instead
      // of reporting thousands.
      ASSERT_EQ(climate.points.dryBulb[i], epw.dryBulb[i]) << i;
      ASSERT_EQ(climate.points.humidityRatio[i], epw.humidityRatio[i]) << i;
    }
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), messagesBefore + (c.told != nullptr ? 1 : 0));
    if (c.told != nullptr) {
      EXPECT_TRUE(messages.back().text.contains(QString::fromUtf8(c.told))) << messages.back().text.toStdString();
    }
  }
}

// Regression: a station file of several years was refused ("escolha um
// deles com --year") with no year to choose in the window. The window asks
// which, lists the years the file holds and loads the one chosen; Cancel
// leaves the chart as it was.
TEST_F(ClimateCommandsTest, AStationFileOfSeveralYearsAsksWhichYear) {
  TempDir dir;
  std::vector<StationRow> rows = StationYearRows(2021);
  const std::vector<StationRow> next = StationYearRows(2022);
  rows.insert(rows.end(), next.begin() + 3, next.end());  // 2022's rows after 2021's last
  const QString path = QString::fromStdString(dir.write("INMET_SE_SP_A701.CSV", StationText(StationLayout::Since2019, rows)));
  QStringList offered;
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "Cancelar");
    prompts.answerOpenFile(path);
    prompts.answerDialog(ChooseMode(120));
    prompts.answerDialog([&](QDialog& d) {
      EXPECT_EQ(d.objectName(), "ANO");
      EXPECT_EQ(d.windowTitle(), "Ano da estação");
      auto* years = d.findChild<QComboBox*>("parts");
      EXPECT_NE(years, nullptr);
      if (years == nullptr) return static_cast<int>(QDialog::Rejected);
      offered.clear();
      for (int k = 0; k < years->count(); ++k) offered.push_back(years->itemText(k));
      years->setFocus();
      QTest::keyClick(years, Qt::Key_End);  // the last year, as the keyboard picks it
      return ClickButton(d, accept ? "button1" : "button2");
    });
    if (accept) prompts.answerMessage(MessageAnswer::Ok);  // what was taken and how
    ChooseClimate(&main, choice, climate, prompts);
    EXPECT_TRUE(offered.contains("2021")) << offered.join(' ').toStdString();
    EXPECT_EQ(offered.back(), "2022");
    if (!accept) {
      EXPECT_FALSE(climate.climateLoaded);
      EXPECT_TRUE(prompts.messages().empty());
      continue;
    }
    ASSERT_TRUE(choice.lastLoad.has_value());
    ASSERT_NE(choice.lastLoad->result.year, nullptr);
    EXPECT_EQ(choice.lastLoad->result.year->stationYear, 2022);
    EXPECT_GT(climate.points.pointCount, 8000);
  }
}

// Regression: an archive of several stations' EPWs was refused ("extraia o
// que deve ser lido"). The window asks which and loads that one.
TEST_F(ClimateCommandsTest, AnArchiveOfSeveralStationsAsksWhichOne) {
  TempDir dir;
  const std::string epwText = EpwYearText();
  const QString path = QString::fromStdString(
      dir.write("BRA_SP.zip", ZipBytes({{"BRA_SP_Campinas.TMYx.epw", epwText}, {"BRA_SP_Santos.TMYx.epw", epwText}})));
  QStringList offered;
  prompts.answerOpenFile(path);
  prompts.answerDialog(ChooseMode(120));
  prompts.answerDialog([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "ESTACAO");
    EXPECT_EQ(d.windowTitle(), "Estação do arquivo");
    auto* parts = d.findChild<QComboBox*>("parts");
    EXPECT_NE(parts, nullptr);
    if (parts == nullptr) return static_cast<int>(QDialog::Rejected);
    for (int k = 0; k < parts->count(); ++k) offered.push_back(parts->itemText(k));
    parts->setFocus();
    QTest::keyClick(parts, Qt::Key_Down);
    return ClickButton(d, "button1");
  });
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_EQ(offered, (QStringList{"BRA_SP_Campinas.TMYx.epw", "BRA_SP_Santos.TMYx.epw"}));
  ASSERT_TRUE(choice.lastLoad.has_value());
  EXPECT_EQ(choice.lastLoad->result.year->archiveMember, "BRA_SP_Santos.TMYx.epw");
  EXPECT_EQ(climate.points.pointCount, 8760);
  EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ClimateCommandsTest, AnEpwWithHoursLeftOutIsLoadedAndTheProblemsAreShown) {
  TempDir dir;
  std::string text = EpwHeader();
  for (int n = 1; n <= HoursPerClimateYear; ++n) {
    // 1 January hour 3 is missing; hour 4 has its dry bulb marked missing.
    if (n == 3) continue;
    const EpwTime time = TimeOfHour(n);
    text += EpwRow(time.month, time.day, time.hour, n == 4 ? "99.9" : "25.0", "15.0", "50");
  }
  const QString path = QString::fromStdString(dir.write("lacunas.epw", text));
  prompts.answerOpenFile(path);
  prompts.answerDialog(ChooseMode(120));
  prompts.answerMessage(MessageAnswer::Ok);
  ChooseClimate(&main, choice, climate, prompts);

  EXPECT_TRUE(climate.climateLoaded);
  EXPECT_EQ(climate.points.pointCount, 8758);
  EXPECT_EQ(climateLoadedNotices(), 1);
  EXPECT_EQ(main.windowTitle(), path + " - Cidade Teste, SP, BRA");
  const auto messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Termalis");
  EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(messages[0].text.startsWith("O arquivo " + path + " tem problemas:")) << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains("horas do ano sem linha no arquivo (sem ponto): 1 (primeira ocorrência: 01/01, hora 3)"))
      << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains("fora da faixa (horas sem ponto): 1 (primeira ocorrência: linha 11)")) << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains("2 das 8760 horas ficaram sem ponto")) << messages[0].text.toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A fixed-column year is plotted by its rule however damaged, but for the
// hours it does not reach, with the same summary of its problems as an EPW.
TEST_F(ClimateCommandsTest, ADamagedFixedColumnYearIsPlottedAndItsProblemsAreShown) {
  struct Case {
    const char* file;
    // The truncated file gives only the 100 lines it has; the other gives 8760 even with lines too
    // short to hold all their columns.
    int points;
    std::vector<QString> problems;
  };
  const Case cases[] = {
      {"damaged/SAO_PAULO_TRUNCATED_100.TRY", 100,
       {"linhas que faltam para 8760 (horas deixadas de fora): 8660 (primeira ocorrência: linhas 101 a 8760)"}},
      {"damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY", 8760,
       {"linhas com menos de 11 caracteres: 2 (primeira ocorrência: linhas 9 a 10)",
        "linhas com bulbo úmido acima do bulbo seco: 4 (primeira ocorrência: linhas 1 a 2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = QString::fromStdString(DataFile(c.file));
    const std::size_t before = prompts.messages().size();
    prompts.answerOpenFile(path);
    prompts.answerDialog(ChooseMode(120));
    prompts.answerMessage(MessageAnswer::Ok);
    ChooseClimate(&main, choice, climate, prompts);
    EXPECT_EQ(climate.points.pointCount, c.points);
    EXPECT_TRUE(climate.climateLoaded);
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), before + 1);
    const auto& told = messages.back();
    // The program's name, not "Erro!": the file was loaded and the message only warns.
    EXPECT_EQ(told.caption, "Termalis");
    EXPECT_EQ(told.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(told.text.startsWith("O arquivo " + path + " tem problemas:")) << told.text.toStdString();
    for (const QString& problem : c.problems) {
      EXPECT_TRUE(told.text.contains(problem)) << told.text.toStdString();
    }
    EXPECT_FALSE(told.text.contains("ficaram sem ponto")) << "every line of a fixed-column year is plotted";
  }
  // A sound year says nothing.
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(120));
  // The damaged files have left messages in the log, so silence means that the count does not
  // move.
  const std::size_t before = prompts.messages().size();
  ChooseClimate(&main, choice, climate, prompts);
  EXPECT_EQ(prompts.messages().size(), before);
}

}  // namespace
}  // namespace termalis::test
