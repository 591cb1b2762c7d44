#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/TermalisApp.h"
#include "analysis/ClimateColumns.h"
#include "bioclimatic/ZoneTables.h"
#include "bioclimatic/qt/BioclimaticChartWindow.h"
#include "bioclimatic/qt/ClimateComparisonDialog.h"
#include "common/NumberText.h"
#include "adaptive/AdaptiveComfort.h"
#include "adaptive/qt/AdaptiveComfortDialog.h"
#include "climate/ClimateYear.h"
#include "common/Sha256.h"
#include "bioclimatic/ZonePercentages.h"
#include "app/ProgramState.h"
#include "support/CoreFakes.h"
#include "support/ScriptedPrompts.h"
#include "report/Report.h"
#include "support/TestFiles.h"
#include "support/ToolCharts.h"

namespace termalis {
namespace {

using test::ScriptedPrompts;

// Holds one running program per test together with the prompts that answer it. Members are built
// in the order they are declared, so the prompts exist before the app that is given them and
// outlive it.
class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest() : app(std::make_unique<TermalisApp>(prompts)) { window().show(); }
  ~MainWindowTest() override {
    // The app is destroyed here rather than with the members, so that events still queued are
    // handled before the next test starts its own program.
    app.reset();
    QApplication::processEvents();
  }

  MainWindow& window() { return app->mainWindow(); }
  ProgramState& state() { return app->state(); }
  QStringList bar() const { return app->mainWindow().menuBarModel().titles(); }
  // Lists the command numbers of one popup in menu order and leaves out entries whose command is
  // 0. at() throws for a popup that the current menu bar does not have.
  std::vector<int> commandsOf(int popup) const {
    std::vector<int> numbers;
    for (const auto& item : app->mainWindow().menuBarModel().popups().at(popup).items) {
      if (item.command != 0) numbers.push_back(item.command);
    }
    return numbers;
  }
  // Chooses the menu item of that command as a user would.
  void choose(int command) {
    // Menu actions are found by object name: command 1099 is the action "command1099". The ASSERT
    // leaves only this helper, so the calling test goes on after it fails.
    auto* action = window().findChild<QAction*>(QStringLiteral("command%1").arg(command));
    ASSERT_NE(action, nullptr) << "no menu item for command " << command;
    action->trigger();
    // Handles what the command has posted, so that a test can check the result right after
    // choosing.
    QApplication::processEvents();
  }
  // Loads a sample year with the plot mode the dialog opens with, which takes every hour. Both
  // answers are queued before the command, since the file choice and the dialog come up while it
  // runs. The bioclimatic activity must be open, because its menu holds the command.
  void loadAllHours(const std::string& file) {
    prompts.answerOpenFile(QString::fromStdString(test::DataFile(file)));
    prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
    choose(ClimateCommand);
  }

  ScriptedPrompts prompts;
  std::unique_ptr<TermalisApp> app;
};

TEST_F(MainWindowTest, StartsWithTheStartMenuPictureAndTitle) {
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5");
  EXPECT_EQ(bar(), (QStringList{"&Opções", "&Help"}));
  EXPECT_TRUE(window().menuBarModel().popups()[1].rightAligned);
  // Conforto pelas Normas after the items of old, past a separator.
  EXPECT_EQ(commandsOf(0), (std::vector<int>{20, 21, 22, 213}));
  EXPECT_TRUE(window().menuBarModel().popups()[0].items.at(4).text.isEmpty());
  EXPECT_TRUE(window().showsStartPicture());
  EXPECT_EQ(window().currentChild(), nullptr);
  EXPECT_EQ(FindWindowByClass("abertura"), &window());
  EXPECT_EQ(window().clientArea()->size(), QSize(600, 475));
  EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
  // The help menu stands apart, in the bar's right corner.
  auto* corner = window().menuBar()->cornerWidget(Qt::TopRightCorner);
  ASSERT_NE(corner, nullptr);
  EXPECT_NE(corner->findChild<QAction*>("command1099"), nullptr);
}

// Regression: the window asked the window system for a minimum of 600 x 494
// and a maximum of 600 x 475. A fixed size is one size, menu bar included,
// in every activity.
TEST_F(MainWindowTest, ItsSizeHintsAgreeOnOneSizeInEveryActivity) {
  // Compares the widget's limits with those of its native window, since the latter are what the
  // window system is told. It is run again after the activity changes, because a new menu bar can
  // change the height.
  const auto expectOneSize = [this](const char* activity) {
    SCOPED_TRACE(activity);
    QApplication::processEvents();
    // The native window exists because the fixture has already shown the main window.
    QWindow* handle = window().windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_EQ(handle->minimumSize(), handle->maximumSize());
    EXPECT_EQ(handle->minimumSize(), window().size());
    EXPECT_EQ(window().clientArea()->size(), QSize(600, 475));
    // The client area stays at 475, and the bar adds its own height: one of 19 pixels gives a
    // window of 494.
    EXPECT_EQ(window().size().height(), 475 + window().menuBar()->height());
  };
  expectOneSize("start");
  choose(BioclimaticCommand);
  expectOneSize("bioclimatic");
}

TEST_F(MainWindowTest, MenuBarsAndTitlesFollowEveryActivity) {
  choose(BioclimaticCommand);
  EXPECT_EQ(bar(), (QStringList{"&Arquivo", "&Análise", "&Resultados"}));
  // The export after the items of old.
  EXPECT_EQ(commandsOf(0), (std::vector<int>{202, 105, 106, 103, 104, 208}));
  EXPECT_EQ(commandsOf(1), (std::vector<int>{205}));
  // The density view, the tables, the zoning and the comparison after them.
  EXPECT_EQ(commandsOf(2), (std::vector<int>{203, 204, 206, 207, 209, 210, 211, 212}));
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5 - [Análise Bioclimática]");
  EXPECT_FALSE(window().showsStartPicture());
  choose(LeaveBioclimaticCommand);
  EXPECT_EQ(bar(), (QStringList{"&Opções", "&Help"}));
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5");
  EXPECT_TRUE(window().showsStartPicture());
  EXPECT_EQ(window().currentChild(), nullptr);

  choose(ComfortCommand);
  EXPECT_EQ(bar(), (QStringList{"&Help"}));
  // Exactly one help menu on screen, at the right.
  EXPECT_EQ(window().findChildren<QMenuBar*>("rightMenuBar").size(), 1);
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5 - [Avaliação de conforto térmico]");
  ASSERT_NE(window().currentChild(), nullptr);
  // What the comfort dialog's Carta sends once its checks have passed.
  state().comfort.MetabolicRate = 70;
  state().comfort.ClothingInsulation = 0.155;
  state().comfort.AirVelocity = 0.1;
  state().comfort.ComfortRegionPmvLimit = 0.5;
  state().comfort.ComfortRegionPressure = 101;
  ASSERT_TRUE(SendWindowMessage(&window(), UM_OPEN_COMFORT_ZONE_CHART));
  QApplication::processEvents();
  EXPECT_EQ(bar(), (QStringList{"&Arquivo"}));
  EXPECT_EQ(commandsOf(0), (std::vector<int>{111, 109, 110, 107, 108, 112, 214}));
  EXPECT_EQ(window().activity(), MainWindow::Activity::ComfortZoneChart);

  choose(LeaveComfortChartCommand);
  EXPECT_EQ(bar(), (QStringList{"&Entrada"}));
  EXPECT_EQ(commandsOf(0), (std::vector<int>{2001, 2002}));
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5 - [Avaliação de conforto térmico]");
  choose(ManualEntryCommand);
  choose(SelectionEntryCommand);
  EXPECT_EQ(bar(), (QStringList{"&Entrada"}));

  // The comfort dialog's Sair brings the start back.
  auto* leave = window().currentChild()->findChild<QAbstractButton*>("button96");
  ASSERT_NE(leave, nullptr);
  QTest::mouseClick(leave, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(bar(), (QStringList{"&Opções", "&Help"}));
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5");
  EXPECT_TRUE(window().showsStartPicture());
}

// Regression: the items added to a popup had no letter, so the keyboard
// could not reach them. Each added item has one, and no two items of a
// popup share theirs (the items of old keep theirs, or none).
TEST_F(MainWindowTest, AddedMenuItemsHaveLettersNoOtherItemOfTheirPopupHas) {
  const auto letterOf = [](const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toLower();
  };
  const std::set<int> added = {206, 207, 208, 209, 210, 211, 212, 213, 214, 112};
  const auto check = [&] {
    for (const MenuPopup& popup : window().menuBarModel().popups()) {
      SCOPED_TRACE(popup.title.toStdString());
      std::set<QChar> letters;
      for (const MenuCommand& item : popup.items) {
        if (item.text.isEmpty()) continue;
        const QChar letter = letterOf(item.text);
        if (added.count(item.command) != 0) {
          EXPECT_FALSE(letter.isNull()) << item.text.toStdString();
        }
        if (letter.isNull()) continue;
        EXPECT_TRUE(letters.insert(letter).second) << item.text.toStdString();
      }
    }
  };
  check();
  choose(BioclimaticCommand);
  check();
  choose(LeaveBioclimaticCommand);
  choose(ComfortCommand);
  state().comfort.MetabolicRate = 70;
  state().comfort.ClothingInsulation = 0.155;
  state().comfort.AirVelocity = 0.1;
  state().comfort.ComfortRegionPmvLimit = 0.5;
  state().comfort.ComfortRegionPressure = 101;
  ASSERT_TRUE(SendWindowMessage(&window(), UM_OPEN_COMFORT_ZONE_CHART));
  QApplication::processEvents();
  check();
}

// Asks the exit question by both routes, the menu command and the window's close, and answers it
// with each of the three buttons.
TEST_F(MainWindowTest, OnlyYesToTheExitQuestionEndsTheProgram) {
  for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
    prompts.answerMessage(answer);
    choose(ExitCommand);
    EXPECT_TRUE(window().isVisible());
  }
  choose(BioclimaticCommand);
  prompts.answerMessage(MessageAnswer::No);
  // A refused close must leave the window visible and the activity open.
  window().close();  // the system menu's close asks too
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().activity(), MainWindow::Activity::Bioclimatic);

  prompts.answerMessage(MessageAnswer::Yes);
  window().close();
  EXPECT_FALSE(window().isVisible());
  const auto asked = prompts.messages();
  // Two questions from the loop, one from the refused close and one from the accepted close make
  // four.
  ASSERT_EQ(asked.size(), 4u);
  for (const auto& message : asked) {
    EXPECT_EQ(message.text, "Você deseja sair?");
    EXPECT_EQ(message.caption, "Termalis");
    EXPECT_EQ(message.icon, MessageIcon::Question);
    EXPECT_EQ(message.buttons, MessageButtons::YesNoCancel);
  }
  // The chart's closing steps ran with the main window's Yes.
  EXPECT_EQ(state().charts.printing.chartPrinter, nullptr);
}

TEST_F(MainWindowTest, AboutShowsTheProgramAndReturnsToTheSameState) {
  // Runs while the dialog is open; the click at its end closes it and lets choose() return.
  prompts.answerDialog([](QDialog& about) {
    EXPECT_EQ(about.windowTitle(), "About");
    bool named = false;
    // One matching label is enough. The blank at the end belongs to the text and has to match.
    for (auto* label : about.findChildren<QLabel*>()) named |= label->text() == "Termalis 1.5 ";
    EXPECT_TRUE(named);
    return test::ClickButton(about, "button1");
  });
  choose(AboutCommand);
  EXPECT_EQ(bar(), (QStringList{"&Opções", "&Help"}));
  EXPECT_EQ(window().windowTitle(), "Termalis 1.5");
}

TEST_F(MainWindowTest, BioclimaticAssessmentRunsEndToEnd) {
  choose(BioclimaticCommand);
  loadAllHours("SAO_PAULO.TRY");
  // After a load the title is the full path of the climate file.
  EXPECT_EQ(window().windowTitle(), QString::fromStdString(test::DataFile("SAO_PAULO.TRY")));
  ASSERT_TRUE(state().climate.climateLoaded);
  ASSERT_EQ(state().climate.points.pointCount, 8760);

  // São Paulo's year, all hours: the report's texts in statics 4000 to 4014
  // (comfort, discomfort, cold, heat, then each zone), as pinned in
  // tests/bioclimatic/golden/SAO_PAULO.txt.
  const PercentTexts expected = {"43.4", "56.5", "36.9", "19.6", "15.6", "0.0", "0.0", "0.0",
                                 "0.0",  "0.4",  "4.6",  "31.7", "0.1",  "3.5", "0.1"};
  // The texts are compared as shown, rounded to one decimal: cold and heat, 36.9 and 19.6, add up
  // to the 56.5 of discomfort.
  prompts.answerDialog([&](QDialog& percent) {
    EXPECT_EQ(percent.windowTitle(), "Percentagens");
    for (int k = 0; k < PercentageCount; ++k) {
      // Index k belongs to the label "static" followed by 4000 + k, so static4000 must show the
      // first text, 43.4.
      auto* value = percent.findChild<QLabel*>(QStringLiteral("static%1").arg(4000 + k));
      EXPECT_NE(value, nullptr) << 4000 + k;
      if (value) {
        EXPECT_EQ(value->text().toStdString(), expected[k]) << 4000 + k;
      }
    }
    return test::ClickButton(percent, "button1");
  });
  choose(PercentageCommand);

  // Leaving forgets the climate: "&Opções..." in a new activity asks for one.
  choose(LeaveBioclimaticCommand);
  choose(BioclimaticCommand);
  // With no climate loaded the command answers with a message and no dialog, so a single message
  // answer is queued.
  prompts.answerMessage(MessageAnswer::Ok);
  choose(PlotOptionsCommand);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "Você deve selecionar o clima !");
}

// "Conforto Adaptativo..." follows the report in the results popup and can
// be chosen only once a climate is loaded; it then reads the loaded file's
// every hour.
TEST_F(MainWindowTest, AdaptiveComfortNeedsALoadedClimate) {
  choose(BioclimaticCommand);
  ASSERT_EQ(window().menuBarModel().popups().at(2).items.at(3).text, "&Conforto Adaptativo...");
  auto* results = window().findChild<QMenu*>("menuResultados");
  ASSERT_NE(results, nullptr);
  auto* adaptive = window().findChild<QAction*>(QStringLiteral("command%1").arg(AdaptiveComfortCommand));
  ASSERT_NE(adaptive, nullptr);
  emit results->aboutToShow();
  EXPECT_FALSE(adaptive->isEnabled());
  loadAllHours("SAO_PAULO.TRY");
  emit results->aboutToShow();
  EXPECT_TRUE(adaptive->isEnabled());
  bool shown = false;
  prompts.answerDialog([&](QDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.windowTitle(), "Conforto Adaptativo");
    return test::ClickButton(dialog, "button1");
  });
  choose(AdaptiveComfortCommand);
  EXPECT_TRUE(shown);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  // Watches the widget as an event filter from now until the counter is destroyed, when Qt takes
  // it off the widget by itself.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // The comparison adds 1 for a paint event and 0 for any other.
    paints += event->type() == QEvent::Paint;
    // False passes the event on, so the widget still paints while it is being counted.
    return false;
  }
  int paints = 0;
};

// Loads a year, removes its file and plots again, so the second load fails while a chart with
// points is on screen.
TEST_F(MainWindowTest, AFailedLoadLeavesTheChartShowingWhatIsLoaded) {
  choose(BioclimaticCommand);
  test::TempDir folder;
  // Works on a copy, because the file is deleted further down.
  const std::string path = folder.write("CLIMA.TRY", test::ReadFileBytes(test::DataFile("SAO_PAULO.TRY")));
  prompts.answerOpenFile(QString::fromStdString(path));
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  choose(ClimateCommand);
  ASSERT_EQ(state().climate.points.pointCount, 8760);
  auto* chart = qobject_cast<QWidget*>(window().currentChild());
  ASSERT_NE(chart, nullptr);
  // Paints still pending from the load are finished here, before the counter is installed, so they
  // are not counted.
  QApplication::processEvents();

  std::filesystem::remove(path);
  PaintCounter counter(chart);
  // Plotting again shows the options dialog first and raises the error message once the file
  // cannot be read, so both answers are needed.
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  prompts.answerMessage(MessageAnswer::Ok);
  choose(PlotOptionsCommand);
  QApplication::processEvents();
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Erro!");
  // The failed load also gives up the year that was loaded before it.
  EXPECT_FALSE(state().climate.climateLoaded);
  // The chart is painted afresh, without the points that are no longer loaded.
  EXPECT_GE(counter.paints, 1);
}

TEST_F(MainWindowTest, PrintsTheBioclimaticChartIntoAOnePagePdf) {
  test::TempDir dir;
  const QString pdf = QString::fromStdString((dir.path() / "carta.pdf").string());
  choose(BioclimaticCommand);
  loadAllHours("SAO_PAULO.TRY");
  // The printer is part of the state and must exist before its output can be turned to a file.
  ASSERT_NE(state().charts.printing.chartPrinter, nullptr);
  // Format and file name are set before the print command, so the page goes into the PDF and not
  // to a printer.
  state().charts.printing.chartPrinter->setOutputFormat(QPrinter::PdfFormat);
  state().charts.printing.chartPrinter->setOutputFileName(pdf);
  prompts.answerPrint(true);
  choose(BioclimaticPrintCommand);
  const std::string bytes = test::ReadFileBytes(pdf.toStdString());
  // rfind with position 0 can match only at the start, so this checks that the file begins with
  // the PDF signature.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  // The line feed in the search text keeps "/Type /Pages", the page tree, from being counted as a
  // page.
  for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
       at = bytes.find("/Type /Page\n", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 1u);
}

// Whether the menu item of that command can be chosen, in the model and on
// the bar the window shows.
bool Enabled(MainWindow& window, int command) {
  // Reads the state from the menu model and compares it with the action on screen, so each call
  // also checks that the two agree. A command that is in no popup counts as not enabled.
  bool inModel = false;
  for (const auto& popup : window.menuBarModel().popups()) {
    for (const auto& item : popup.items) inModel |= item.command == command && item.enabled;
  }
  auto* action = window.findChild<QAction*>(QStringLiteral("command%1").arg(command));
  EXPECT_NE(action, nullptr);
  // A missing action counts as disabled here, which avoids dereferencing a null pointer after the
  // EXPECT above.
  EXPECT_EQ(action != nullptr && action->isEnabled(), inModel) << "model and bar disagree";
  return inModel;
}

// Goes through the ways a climate is lost, by a right click, by a failed reload and by leaving the
// activity. The climate is loaded again before each one, so that every loss starts from an enabled
// command.
TEST_F(MainWindowTest, TheReportCanBeChosenOnlyWhileAClimateIsLoaded) {
  choose(BioclimaticCommand);
  EXPECT_FALSE(Enabled(window(), ReportCommand));
  loadAllHours("SAO_PAULO.TRY");
  EXPECT_TRUE(Enabled(window(), ReportCommand));

  // A right click clears the chart.
  auto* chart = qobject_cast<QWidget*>(window().currentChild());
  ASSERT_NE(chart, nullptr);
  // The point lies inside the 600 by 475 client area, on the chart itself.
  QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(300, 200));
  QApplication::processEvents();
  ASSERT_FALSE(state().climate.climateLoaded);
  EXPECT_FALSE(Enabled(window(), ReportCommand));

  // A file that no longer opens leaves nothing to report.
  test::TempDir folder;
  const std::string path = folder.write("CLIMA.TRY", test::ReadFileBytes(test::DataFile("SAO_PAULO.TRY")));
  prompts.answerOpenFile(QString::fromStdString(path));
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  choose(ClimateCommand);
  EXPECT_TRUE(Enabled(window(), ReportCommand));
  // With the file gone, plotting again fails and the climate counts as no longer loaded.
  std::filesystem::remove(path);
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  prompts.answerMessage(MessageAnswer::Ok);
  choose(PlotOptionsCommand);
  EXPECT_FALSE(Enabled(window(), ReportCommand));

  // Leaving forgets the climate; the activity starts again without one.
  loadAllHours("SAO_PAULO.TRY");
  EXPECT_TRUE(Enabled(window(), ReportCommand));
  choose(LeaveBioclimaticCommand);
  choose(BioclimaticCommand);
  EXPECT_FALSE(Enabled(window(), ReportCommand));
  // An answer left over would mean that an expected prompt was not raised.
  EXPECT_TRUE(prompts.allAnswered());
}

// "Tabelas..." after the items of old in the results popup, greyed out while the chart shows no
// points; chosen, it shows the tables of the points on the chart.
TEST_F(MainWindowTest, TheTablesNeedPointsOnTheChart) {
  choose(BioclimaticCommand);
  const auto& results = window().menuBarModel().popups().at(2).items;
  EXPECT_EQ(results.at(results.size() - 3).text, "&Tabelas...");
  EXPECT_EQ(results.at(results.size() - 3).command, ZoneTablesCommand);
  EXPECT_FALSE(Enabled(window(), ZoneTablesCommand));
  loadAllHours("SAO_PAULO.TRY");
  EXPECT_TRUE(Enabled(window(), ZoneTablesCommand));

  int rows = 0;
  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Tabelas");
    EXPECT_EQ(dialog.parentWidget(), &window());
    if (auto* months = dialog.findChild<QTableWidget*>("tableMonths")) {
      rows = months->rowCount();
      EXPECT_EQ(months->item(12, 0)->text(), "8760");
    }
    return test::ClickButton(dialog, "close");
  });
  choose(ZoneTablesCommand);
  EXPECT_EQ(rows, 13);

  // The right-click clear greys it out again, and so does leaving.
  auto* chart = qobject_cast<QWidget*>(window().currentChild());
  ASSERT_NE(chart, nullptr);
  QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(300, 200));
  QApplication::processEvents();
  EXPECT_FALSE(Enabled(window(), ZoneTablesCommand));
  loadAllHours("SAO_PAULO.TRY");
  choose(LeaveBioclimaticCommand);
  choose(BioclimaticCommand);
  EXPECT_FALSE(Enabled(window(), ZoneTablesCommand));
  EXPECT_TRUE(prompts.allAnswered());
}

// "Zoneamento Bioclimático...", before "Comparar Climas..." at the end of
// the results: greyed out until a climate read whole is on the chart, then
// the year's zone.
TEST_F(MainWindowTest, TheZoningEndsTheResultsAndShowsTheLoadedYearsZone) {
  choose(BioclimaticCommand);
  const auto& results = window().menuBarModel().popups().at(2).items;
  EXPECT_EQ(results.at(results.size() - 2).text, "Zoneamento &Bioclimático...");
  EXPECT_EQ(results.at(results.size() - 2).command, ZoningCommand);
  EXPECT_FALSE(Enabled(window(), ZoningCommand));
  loadAllHours("epw/SAO_PAULO.epw");
  EXPECT_TRUE(Enabled(window(), ZoningCommand));
  QString shown;
  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Zoneamento Bioclimático");
    EXPECT_EQ(dialog.parentWidget(), &window());
    if (auto* text = dialog.findChild<QPlainTextEdit*>("zoning")) shown = text->toPlainText();
    return test::ClickButton(dialog, "close");
  });
  choose(ZoningCommand);
  EXPECT_TRUE(shown.startsWith("Zona bioclimática 2M (ABNT NBR 15220-3:2024): zona 2, inverno moderado"))
      << shown.toStdString();
  EXPECT_TRUE(prompts.allAnswered());
}

TEST_F(MainWindowTest, TheWindowsReportIsTheToolsForTheSameClimateModeAndTime) {
  // 14 November 2023 22:13 UTC: the time both reports are made at.
  constexpr long long madeAt = 1700000000;
  window().setReportClock([] { return madeAt; });
  test::TempDir dir;
  const std::string climate = test::DataFile("SAO_PAULO.TRY");
  choose(BioclimaticCommand);
  // Mode 2, January to March, 8:00 to 18:00: parameters the report must name.
  prompts.answerOpenFile(QString::fromStdString(climate));
  prompts.answerDialog([](QDialog& d) {
    d.findChild<QAbstractButton*>("radio121")->click();
    return test::ClickButton(d, "button1");
  });
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "ESPECIFIC");
    const char* texts[] = {"1", "3", "1", "31", "8", "18"};
    for (int k = 0; k < 6; ++k) test::TypeInto(d, QStringLiteral("edit%1").arg(301 + k), texts[k]);
    return test::ClickButton(d, "button1");
  });
  choose(ClimateCommand);
  ASSERT_EQ(state().climate.points.pointCount, (31 + 28 + 31) * 10);

  const std::string fromWindow = (dir.path() / "janela.pdf").string();
  prompts.forgetAsked();
  prompts.answerSaveFile(QString::fromStdString(fromWindow));
  prompts.answerMessage(MessageAnswer::Ok);
  choose(ReportCommand);
  ASSERT_EQ(prompts.asked().size(), 2u);
  const auto& asked = prompts.asked()[0];
  EXPECT_EQ(asked.kind, ScriptedPrompts::Asked::Kind::SaveFile);
  EXPECT_EQ(asked.caption, "Salvar Relatório");
  EXPECT_EQ(asked.filters, QStringList{"Relatório (*.pdf)"});
  // Regression: it offered no name; now the climate's, in its folder.
  EXPECT_EQ(asked.text, QFileInfo(QString::fromStdString(climate)).absoluteDir().filePath("SAO_PAULO.pdf"));
  // Once written, the user is told where it went.
  const auto& told = prompts.asked()[1];
  EXPECT_EQ(told.kind, ScriptedPrompts::Asked::Kind::Message);
  EXPECT_EQ(told.text, "O relatório foi gravado no arquivo " + QString::fromStdString(fromWindow) + ".");
  EXPECT_EQ(told.caption, "Termalis");
  EXPECT_EQ(told.icon, MessageIcon::Information);

  const std::string fromTool = (dir.path() / "ferramenta.pdf").string();
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("SOURCE_DATE_EPOCH", QString::number(madeAt));
  tool.setProcessEnvironment(environment);
  tool.start(TERMALIS_CLI_PROGRAM, {"report", QString::fromStdString(climate), "--mode", "2", "--months", "1", "3",
                                    "--days", "1", "31", "--hours", "8", "18", "--out",
                                    QString::fromStdString(fromTool)});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  const std::string windowBytes = test::ReadFileBytes(fromWindow), toolBytes = test::ReadFileBytes(fromTool);
  ASSERT_EQ(windowBytes.rfind("%PDF", 0), 0u);
  EXPECT_NE(test::WithoutCreationDate(windowBytes), windowBytes) << "no creation date found to blank";
  EXPECT_TRUE(test::WithoutCreationDate(windowBytes) == test::WithoutCreationDate(toolBytes))
      << "the window's report (" << windowBytes.size() << " bytes) differs from the tool's (" << toolBytes.size()
      << " bytes)";

  // A target that cannot be written: a message naming it, and no file.
  const std::string unwritable = (dir.path() / "sem pasta" / "r.pdf").string();
  prompts.forgetAsked();
  prompts.answerSaveFile(QString::fromStdString(unwritable));
  prompts.answerMessage(MessageAnswer::Ok);
  choose(ReportCommand);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Termalis");
  EXPECT_NE(prompts.messages()[0].text.toStdString().find(unwritable), std::string::npos)
      << prompts.messages()[0].text.toStdString();
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  // A cancelled dialog writes nothing and says nothing.
  prompts.answerSaveFile(std::nullopt);
  choose(ReportCommand);
  EXPECT_EQ(prompts.messages().size(), 1u);
  EXPECT_TRUE(prompts.allAnswered());
}

// The text of one page of a PDF, as pdftotext reads it.
std::string PdfPageText(const std::string& pdf, int page) {
  // First and last page are the same, so one page is read, and "-" sends its text to standard
  // output. If the program cannot be started the result is empty, and the searches in it fail.
  QProcess reader;
  reader.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"});
  reader.waitForFinished(60000);
  return reader.readAllStandardOutput().toStdString();
}

// The report and the adaptive dialog take the year the chart was plotted
// from: a file replaced after the load does not change what they describe.
TEST_F(MainWindowTest, TheReportAndTheAdaptiveDialogDescribeTheLoadedYear) {
  test::TempDir dir;
  const std::string saoPaulo = test::ReadFileBytes(test::DataFile("SAO_PAULO.TRY"));
  const std::string path = dir.write("CLIMA.TRY", saoPaulo);
  choose(BioclimaticCommand);
  prompts.answerOpenFile(QString::fromStdString(path));
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  choose(ClimateCommand);
  ASSERT_EQ(state().climate.points.pointCount, 8760);
  dir.write("CLIMA.TRY", test::ReadFileBytes(test::DataFile("TUCSON.TRY")));

  const std::string report = (dir.path() / "relatorio.pdf").string();
  prompts.answerSaveFile(QString::fromStdString(report));
  prompts.answerMessage(MessageAnswer::Ok);
  choose(ReportCommand);
  ASSERT_EQ(prompts.messages().size(), 1u);
  ASSERT_EQ(prompts.messages()[0].icon, MessageIcon::Information) << prompts.messages()[0].text.toStdString();
  EXPECT_NE(PdfPageText(report, 1).find(Sha256Hex(saoPaulo)), std::string::npos) << PdfPageText(report, 1);
  // São Paulo's share of the 80 % band over the year, as the tool gives it.
  const int adaptivePage = ReportPageNumber(ReportPageKind::Adaptive);
  EXPECT_NE(PdfPageText(report, adaptivePage).find("37.3 %"), std::string::npos) << PdfPageText(report, adaptivePage);

  const HourlyDryBulbs loaded = DryBulbsOf(ReadClimateYear(test::DataFile("SAO_PAULO.TRY")));
  bool shown = false;
  prompts.answerDialog([&](QDialog& d) {
    auto* adaptive = dynamic_cast<AdaptiveComfortDialog*>(&d);
    EXPECT_NE(adaptive, nullptr);
    if (adaptive != nullptr) {
      shown = true;
      EXPECT_EQ(adaptive->hours().dryBulb, loaded.dryBulb);
    }
    return test::ClickButton(d, "button1");
  });
  choose(AdaptiveComfortCommand);
  EXPECT_TRUE(shown);

  // Once the chart is cleared, neither follows a climate that is not there.
  auto* chart = qobject_cast<QWidget*>(window().currentChild());
  ASSERT_NE(chart, nullptr);
  QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(300, 200));
  QApplication::processEvents();
  EXPECT_FALSE(Enabled(window(), ReportCommand));
  EXPECT_FALSE(Enabled(window(), AdaptiveComfortCommand));
  EXPECT_TRUE(prompts.allAnswered());
}

// Whole kilobytes of resident memory; 0 or less makes the test below fail before it measures
// anything.
long ResidentKilobytes() { return static_cast<long>(test::ResidentBytes() / 1024); }

TEST_F(MainWindowTest, MemoryStaysFlatOverTwoHundredAssessments) {
  const auto cycle = [&] {
    choose(BioclimaticCommand);
    loadAllHours("SAO_PAULO.TRY");
    choose(LeaveBioclimaticCommand);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  // Settle caches, fonts and the allocator's free lists: the sanitizers'
  // allocator grows for some two hundred rounds before it reuses its blocks
  // (+5 MB over the first two hundred, under 1 MB over the next).
  for (int k = 0; k < 200; ++k) cycle();
  const long before = ResidentKilobytes();
  ASSERT_GT(before, 0) << "no /proc/self/statm here";
  for (int k = 0; k < 200; ++k) cycle();
  const long after = ResidentKilobytes();
  std::printf("resident memory: %ld kB after 200 rounds, %ld kB after 400 rounds (%+ld kB)\n",
              before, after, after - before);
  EXPECT_LT(after - before, 4096);
}

// What termalis-cli compare writes as JSON for these words.
QJsonObject ToolComparison(const QStringList& words) {
  QProcess tool;
  tool.start(TERMALIS_CLI_PROGRAM, QStringList{"compare"} + words + QStringList{"--format", "json"});
  EXPECT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

// "Comparar Climas..." ends the results, greyed out until a climate is on
// the chart; a second climate read in the first's mode with its parameters
// goes on the chart in its own colour, and the dialog shows both years'
// fifteen figures and B - A as the tool's compare gives them. Cases: all
// hours, and mode 2 with January to March, 8:00 to 18:00, which B must take
// from A's load without asking again.
TEST_F(MainWindowTest, ComparingClimatesShowsTheToolsFiguresAndDrawsTheSecondClimate) {
  struct Case {
    const char* name;
    bool modeTwo;
    QStringList toolWords;
  };
  const std::string a = test::DataFile("SAO_PAULO.TRY"), b = test::DataFile("epw/TUCSON.epw");
  const Case cases[] = {
      {"all hours", false, {}},
      {"mode 2", true, {"--mode", "2", "--months", "1", "3", "--days", "1", "31", "--hours", "8", "18"}},
  };
  choose(BioclimaticCommand);
  const auto& results = window().menuBarModel().popups().at(2).items;
  EXPECT_EQ(results.back().text, "Co&mparar Climas...");
  EXPECT_EQ(results.back().command, CompareClimatesCommand);
  EXPECT_FALSE(Enabled(window(), CompareClimatesCommand));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.answerOpenFile(QString::fromStdString(a));
    if (c.modeTwo) {
      prompts.answerDialog([](QDialog& d) {
        d.findChild<QAbstractButton*>("radio121")->click();
        return test::ClickButton(d, "button1");
      });
      prompts.answerDialog([](QDialog& d) {
        const char* texts[] = {"1", "3", "1", "31", "8", "18"};
        for (int k = 0; k < 6; ++k) test::TypeInto(d, QStringLiteral("edit%1").arg(301 + k), texts[k]);
        return test::ClickButton(d, "button1");
      });
    } else {
      prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
    }
    choose(ClimateCommand);
    ASSERT_TRUE(Enabled(window(), CompareClimatesCommand));
    const int pointsA = state().climate.points.pointCount;

    prompts.forgetAsked();
    prompts.answerOpenFile(QString::fromStdString(b));
    ZoneTable shown;
    QString files, pasted;
    prompts.answerDialog([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Comparar Climas");
      if (auto* dialog = qobject_cast<ClimateComparisonDialog*>(&d)) shown = dialog->table();
      if (auto* label = d.findChild<QLabel*>("files")) files = label->text();
      QApplication::clipboard()->clear();
      test::ClickButton(d, "copy");
      pasted = QApplication::clipboard()->text();
      return test::ClickButton(d, "close");
    });
    choose(CompareClimatesCommand);
    // Only the file is asked for: the mode and its parameters are A's.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].kind, ScriptedPrompts::Asked::Kind::OpenFile);
    EXPECT_EQ(prompts.asked()[0].caption, "Abrir arquivo de clima");
    EXPECT_EQ(prompts.asked()[0].filters, ClimateFileFilters());
    EXPECT_TRUE(files.contains(QString::fromStdString(b))) << files.toStdString();
    EXPECT_EQ(state().climate.points.pointCount, pointsA);  // A stays as it was

    const QJsonObject tool = ToolComparison(QStringList{QString::fromStdString(a), QString::fromStdString(b)} + c.toolWords);
    const QJsonObject percentA = tool["a"].toObject()["percent"].toObject();
    const QJsonObject percentB = tool["b"].toObject()["percent"].toObject();
    ASSERT_EQ(shown.rows.size(), static_cast<std::size_t>(PercentageCount));
    EXPECT_EQ(shown.columns, (std::vector<std::string>{"Estratégia", "A", "B", "B - A"}));
    for (int k = 0; k < PercentageCount; ++k) {
      const QString key = QString::fromStdString(FigureKey(k));
      const auto& row = shown.rows[static_cast<std::size_t>(k)];
      SCOPED_TRACE(FigureKey(k));
      EXPECT_EQ(row[0], PercentageEntries()[static_cast<std::size_t>(k)].label);
      EXPECT_EQ(row[1], FormatTenths(percentA[key].toDouble()));
      EXPECT_EQ(row[2], FormatTenths(percentB[key].toDouble()));
      EXPECT_EQ(row[3], SignedTenths(tool["difference"].toObject()[key].toDouble()));
    }
    const auto* chart = qobject_cast<BioclimaticChartWindow*>(window().clientArea()->findChild<BioclimaticChartWindow*>());
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->comparedClimate(), nullptr);
    EXPECT_EQ(chart->comparedClimate()->points.pointCount, tool["b"].toObject()["points"].toInt());
    EXPECT_EQ(pointsA, tool["a"].toObject()["points"].toInt());
    // As a Portuguese spreadsheet pastes it: a line a figure, decimal commas.
    const QStringList lines = pasted.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), PercentageCount + 1);
    EXPECT_EQ(lines[0], "Estratégia\tA\tB\tB - A");
    EXPECT_EQ(lines[1], QString::fromStdString(shown.rows[0][0] + "\t" + shown.rows[0][1] + "\t" + shown.rows[0][2] +
                                               "\t" + shown.rows[0][3]).replace('.', ','));
  }
  EXPECT_TRUE(prompts.allAnswered());
}

// The second climate goes with a right click, with a new climate and with
// the chart; a file that cannot be read is told and draws nothing.
TEST_F(MainWindowTest, TheComparedClimateGoesWithTheFirstsChanges) {
  const QString other = QString::fromStdString(test::DataFile("MANAUS.TRY"));
  const auto chart = [&] { return window().clientArea()->findChild<BioclimaticChartWindow*>(); };
  const auto compare = [&](const QString& path) {
    prompts.answerOpenFile(path);
    prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "close"); });
    choose(CompareClimatesCommand);
  };
  choose(BioclimaticCommand);
  loadAllHours("SAO_PAULO.TRY");
  compare(other);
  ASSERT_NE(chart()->comparedClimate(), nullptr);
  loadAllHours("SAO_PAULO.TRY");
  EXPECT_EQ(chart()->comparedClimate(), nullptr) << "a new climate keeps the old comparison";

  compare(other);
  ASSERT_NE(chart()->comparedClimate(), nullptr);
  QTest::mouseClick(chart(), Qt::RightButton, {}, QPoint(300, 200));
  QApplication::processEvents();
  EXPECT_EQ(chart()->comparedClimate(), nullptr);
  EXPECT_FALSE(Enabled(window(), CompareClimatesCommand));

  loadAllHours("SAO_PAULO.TRY");
  test::TempDir dir;
  const std::string missing = (dir.path() / "nada.TRY").string();
  prompts.forgetAsked();
  prompts.answerOpenFile(QString::fromStdString(missing));
  prompts.answerMessage(MessageAnswer::Ok);
  choose(CompareClimatesCommand);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Erro!");
  EXPECT_NE(prompts.messages()[0].text.toStdString().find(missing), std::string::npos)
      << prompts.messages()[0].text.toStdString();
  EXPECT_EQ(chart()->comparedClimate(), nullptr);
  EXPECT_TRUE(state().climate.climateLoaded);

  compare(other);
  QPointer<BioclimaticChartWindow> before = chart();
  choose(LeaveBioclimaticCommand);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(before.isNull());
  choose(BioclimaticCommand);
  EXPECT_EQ(chart()->comparedClimate(), nullptr);
  EXPECT_FALSE(Enabled(window(), CompareClimatesCommand));
  EXPECT_TRUE(prompts.allAnswered());
}

}  // namespace
}  // namespace termalis
