// The program on a real X server with a window manager, in the locale of its
// users: the titles the window manager shows through every activity, and one
// whole comfort evaluation with ticked garments. Run by scripts/xcb-stage
// (Xvfb, openbox, QT_QPA_PLATFORM=xcb, LANG=pt_BR.UTF-8).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <clocale>
#include <map>
#include <memory>
#include <ostream>

#include "app/MainWindow.h"
#include "app/TermalisApp.h"
#include "platform/DialogUnits.h"
#include "support/DialogControls.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

// Titles in failure messages as text, not as arrays of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace termalis {
namespace {

using test::ScriptedPrompts;

// What the X server holds as the window's title, as the window manager reads it.
QString ServerTitle(const QWidget& window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME")});
  if (!xprop.waitForFinished(5000)) return QStringLiteral("(xprop did not answer)");
  const QString said = QString::fromUtf8(xprop.readAllStandardOutput());
  const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("= \"(.*)\"")).match(said);
  return quoted.hasMatch() ? quoted.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")) : said;
}

// Waits up to two seconds for the server to hold the expected title.
QString TitleShown(const QWidget& window, const QString& expected) {
  QElapsedTimer clock;
  clock.start();
  QString shown;
  do {
    QApplication::processEvents();
    shown = ServerTitle(window);
    if (shown == expected) break;
    QTest::qWait(50);
  } while (clock.elapsed() < 2000);
  return shown;
}

// Outside scripts/xcb-stage (on the offscreen platform of the other tests)
// there is no window manager to ask: the tests skip there, and fail when the
// stage itself could not give them one.
#define REQUIRE_WINDOW_MANAGER()                                                       \
  do {                                                                                 \
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {                     \
      if (qEnvironmentVariableIsSet("TERMALIS_XCB_STAGE")) FAIL() << "not on xcb";     \
      GTEST_SKIP() << "needs an X server and a window manager: run scripts/xcb-stage"; \
    }                                                                                  \
  } while (false)

QString XProp(const QStringList& arguments) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), arguments);
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

// The title the window manager shows for the program started with the
// words, once it is `expected` (or after ten seconds, whatever it is then).
QString ProgramTitle(const QStringList& words, const QString& expected) {
  QProcess program;
  program.start(QStringLiteral(TERMALIS_PROGRAM), words);
  if (!program.waitForStarted(10000)) return QStringLiteral("(the program did not start)");
  QString title;
  QElapsedTimer clock;
  clock.start();
  while (title != expected && clock.elapsed() < 10000) {
    QTest::qWait(100);
    const QString clients = XProp({"-root", "_NET_CLIENT_LIST"});
    for (const auto& id : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(clients)) {
      const QString window = id.captured(0);
      if (!XProp({"-id", window, "WM_CLASS"}).contains(QStringLiteral("\"TERMALIS\""))) continue;
      const auto name = QRegularExpression(QStringLiteral("_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\""))
                            .match(XProp({"-id", window, "_NET_WM_NAME"}));
      if (name.hasMatch()) title = name.captured(1);
    }
  }
  program.kill();
  program.waitForFinished(5000);
  return title;
}

// Where the window manager has the program's frame once it is at `wanted`,
// or after ten seconds: the client window's place on the screen less the
// frame's extents; nothing when no framed window of the program appeared.
std::optional<QPoint> ProgramFrameCorner(const QStringList& words, QPoint wanted) {
  QProcess program;
  program.start(QStringLiteral(TERMALIS_PROGRAM), words);
  if (!program.waitForStarted(10000)) return std::nullopt;
  std::optional<QPoint> corner;
  QElapsedTimer clock;
  clock.start();
  while (corner != wanted && clock.elapsed() < 10000) {
    QTest::qWait(100);
    const QString clients = XProp({"-root", "_NET_CLIENT_LIST"});
    for (const auto& id : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(clients)) {
      const QString window = id.captured(0);
      if (!XProp({"-id", window, "WM_CLASS"}).contains(QStringLiteral("\"TERMALIS\""))) continue;
      const auto extents = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                               .match(XProp({"-id", window, "_NET_FRAME_EXTENTS"}));
      QProcess info;
      info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
      info.waitForFinished(5000);
      const QString said = QString::fromUtf8(info.readAllStandardOutput());
      const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X: +(-?\\d+)")).match(said);
      const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y: +(-?\\d+)")).match(said);
      if (extents.hasMatch() && x.hasMatch() && y.hasMatch()) {
        corner = QPoint(x.captured(1).toInt() - extents.captured(1).toInt(),
                        y.captured(1).toInt() - extents.captured(3).toInt());
      }
    }
  }
  program.kill();
  program.waitForFinished(5000);
  return corner;
}

// Regression: started with a file, as a double-click starts it, the program
// put its client area at (10, 0), and the window manager drew the caption
// above the screen, out of reach.
TEST(WindowManagerProgram, TheFrameIsAtItsPlaceWithTheCaptionOnTheScreen) {
  REQUIRE_WINDOW_MANAGER();
  for (const QStringList& words : {QStringList{}, QStringList{QString::fromStdString(test::DataFile("epw/SAO_PAULO.epw"))}}) {
    SCOPED_TRACE(words.join(' ').toStdString());
    const auto corner = ProgramFrameCorner(words, QPoint(10, 0));
    ASSERT_TRUE(corner.has_value()) << "no framed window of the program";
    EXPECT_EQ(*corner, QPoint(10, 0));
  }
}

// The installed program itself, started as a user starts it: the window the
// window manager manages for it and the title it shows.
TEST(WindowManagerProgram, TheProgramsWindowHasExactlyItsTitle) {
  REQUIRE_WINDOW_MANAGER();
  EXPECT_EQ(ProgramTitle({}, "Termalis 1.5"), "Termalis 1.5");
}

// As a double-click on the desktop starts it: "termalis FILE" shows the
// climate's path and place in the title the window manager shows.
TEST(WindowManagerProgram, AFileGivenToTheProgramIsNamedInItsTitle) {
  REQUIRE_WINDOW_MANAGER();
  const QString epw = QString::fromStdString(test::DataFile("epw/SAO_PAULO.epw"));
  const QString expected = epw + QStringLiteral(" - Sao.Paulo-Congonhas.AP, SP, BRA");
  EXPECT_EQ(ProgramTitle({epw}, expected), expected);
}

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_WINDOW_MANAGER();
    app = std::make_unique<TermalisApp>(prompts);
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override {
    if (!app) return;
    app.reset();
    QApplication::processEvents();
  }

  MainWindow& window() { return app->mainWindow(); }
  void choose(int command) {
    auto* action = window().findChild<QAction*>(QStringLiteral("command%1").arg(command));
    ASSERT_NE(action, nullptr) << "no menu item for command " << command;
    action->trigger();
    QApplication::processEvents();
  }
  // The window shown in the main window's client area, whose controls the user drives.
  const QWidget& child() {
    QWidget* shown = window().currentChild();
    EXPECT_NE(shown, nullptr) << "no window in the client area";
    return shown != nullptr ? *shown : window();
  }
  template <class Widget>
  Widget* control(const QString& name) { return test::Control<Widget>(child(), name); }
  void click(const QString& name) { test::Tick(child(), name); }
  void type(int id, const QString& text) { test::TypeInto(child(), ControlName("edit", id), text); }

  ScriptedPrompts prompts;
  std::unique_ptr<TermalisApp> app;
};

TEST_F(WindowManagerTest, TheWindowManagerShowsTheTitleOfEachActivity) {
  EXPECT_EQ(TitleShown(window(), "Termalis 1.5"), "Termalis 1.5");

  choose(BioclimaticCommand);
  EXPECT_EQ(TitleShown(window(), "Termalis 1.5 - [Análise Bioclimática]"),
            "Termalis 1.5 - [Análise Bioclimática]");
  const QString climate = QString::fromStdString(test::DataFile("SAO_PAULO.TRY"));
  prompts.answerOpenFile(climate);
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  choose(ClimateCommand);
  EXPECT_EQ(TitleShown(window(), climate), climate);
  choose(LeaveBioclimaticCommand);
  EXPECT_EQ(TitleShown(window(), "Termalis 1.5"), "Termalis 1.5");

  choose(ComfortCommand);
  const QString comfortTitle = QStringLiteral("Termalis 1.5 - [Avaliação de conforto térmico]");
  EXPECT_EQ(TitleShown(window(), comfortTitle), comfortTitle);
  type(93, "1");
  click(QStringLiteral("radio1204"));
  prompts.answerDialog([](QDialog& d) {
    auto* pressure = d.findChild<QLineEdit*>("edit2102");
    pressure->clear();
    test::TypeInto(d, "edit2101", "0.5");
    test::TypeInto(d, "edit2102", "101");
    return test::ClickButton(d, "button1");
  });
  click(QStringLiteral("button97"));
  QApplication::processEvents();
  EXPECT_EQ(window().activity(), MainWindow::Activity::ComfortZoneChart);
  const QString chartTitle = QStringLiteral("Termalis 1.5 - [Zona de Conforto - PMV]");
  EXPECT_EQ(TitleShown(window(), chartTitle), chartTitle);
  choose(LeaveComfortChartCommand);
  EXPECT_EQ(TitleShown(window(), comfortTitle), comfortTitle);
}

// Regression: opened from its menu with the keyboard, the comfort dialog had
// no focus, and the first keys typed were lost. They go to its first field.
TEST_F(WindowManagerTest, TheComfortDialogOpenedFromTheMenuTakesTheFirstKeys) {
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(&window(), Qt::Key_O, Qt::AltModifier);
  QTest::qWait(200);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr) << "Alt+O opened no menu";
  QTest::keyClick(menu, Qt::Key_M);
  QTest::qWait(300);
  ASSERT_EQ(window().activity(), MainWindow::Activity::ComfortDialog);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->objectName(), "edit93");
  QTest::keyClicks(focused, "1");
  EXPECT_EQ(control<QLineEdit>("edit93")->text(), "1");
}

// The nearest hour's details open in their own window beside the main one,
// over none of it.
TEST_F(WindowManagerTest, TheNearestHourOpensBesideTheMainWindow) {
  choose(BioclimaticCommand);
  prompts.answerOpenFile(QString::fromStdString(test::DataFile("SAO_PAULO.TRY")));
  prompts.answerDialog([](QDialog& d) { return test::ClickButton(d, "button1"); });
  choose(ClimateCommand);
  QWidget* chart = window().currentChild();
  ASSERT_NE(chart, nullptr);
  QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(240, 200));
  QTest::qWait(300);
  QWidget* panel = chart->findChild<QWidget*>("nearestHour");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
  QTest::qWait(200);
  EXPECT_FALSE(panel->frameGeometry().intersects(window().frameGeometry()))
      << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " beside "
      << window().frameGeometry().right();
}

// The sizes the window manager is given, from WM_NORMAL_HINTS: "program
// specified minimum size: 600 by 494".
QSize HintedSize(const QWidget& window, const QString& which) {
  const QString said = XProp({QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_NORMAL_HINTS")});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(which)).match(said);
  return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Regression: the bioclimatic activity's window was hinted at a minimum of
// 600 x 494 and a maximum of 600 x 475, which a window manager cannot meet.
TEST_F(WindowManagerTest, TheWindowIsHintedAtOneSizeInEachActivity) {
  for (const int command : {0, static_cast<int>(BioclimaticCommand)}) {
    SCOPED_TRACE(command);
    if (command != 0) choose(command);
    QTest::qWait(100);
    const QSize minimum = HintedSize(window(), QStringLiteral("minimum"));
    EXPECT_TRUE(minimum.isValid());
    EXPECT_EQ(minimum, HintedSize(window(), QStringLiteral("maximum")));
    EXPECT_EQ(minimum, window().size());
  }
}

TEST_F(WindowManagerTest, AComfortEvaluationWithTickedGarmentsUnderTheDesktopLocale) {
  // The window system took the desktop's locale; under pt_BR printf writes a comma.
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  EXPECT_STREQ(probe, "0,5") << "not run under pt_BR.UTF-8: the stage shows less than it should";

  choose(ComfortCommand);
  for (const char* garment : {"check1102", "check1108", "check1109", "check1118", "check1121"})
    click(garment);
  click(QStringLiteral("radio1204"));
  type(1311, "25");
  type(1312, "25");
  type(1313, "0,1");  // the decimal comma of the desktop, the point of the field
  EXPECT_EQ(control<QLineEdit>("edit1313")->text(), "0.1");
  click(QStringLiteral("radio1307"));
  type(1316, "50");
  ASSERT_NE(control<QLineEdit>("edit93"), nullptr);
  EXPECT_EQ(control<QLineEdit>("edit93")->text(), "0.619");

  std::map<int, QString> shown;
  prompts.answerDialog([&shown](QDialog& d) {
    for (int id = 3001; id <= 3012; ++id) {
      if (auto* label = d.findChild<QLabel*>(QStringLiteral("static%1").arg(id))) shown[id] = label->text();
    }
    return test::ClickButton(d, "button1");
  });
  click(QStringLiteral("button98"));
  QApplication::processEvents();
  // No question about the clothing: the garments were read back as 0.619 clo.
  EXPECT_TRUE(prompts.messages().empty());

  // The core's figures for 25 °C air and radiant, 50 % RH, 0.1 m/s, 70 W/m²
  // (1.2 met) and 0.619 clo: PMV 0.284, PPD 6.68 %, SET 25.14 °C and its PPD
  // 4.11 %, shown cut to tenths (ISO 7730's own algorithm: PMV 0.29, PPD 6.8 %).
  // The window must pass each field to the right slot.
  const QString results[] = {"0.2", "6.6", "25.1", "4.1"};
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(shown[3001 + slot], results[slot]) << 3001 + slot;
  EXPECT_EQ(shown[3011], "0.6");
  EXPECT_EQ(shown[3007], "0.1");
}

}  // namespace
}  // namespace termalis
