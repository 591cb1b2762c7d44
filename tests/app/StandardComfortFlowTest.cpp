// "Conforto pelas Normas..." from the program's menus: from the start, a
// room checked against ASHRAE 55 as a Brazilian types it; from the comfort
// chart, the standard's zone drawn over the chart's.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "analysis/StandardComfort.h"
#include "app/MainWindow.h"
#include "app/ProgramState.h"
#include "app/TermalisApp.h"
#include "common/NumberText.h"
#include "comfortzone/qt/ComfortChartWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis {
namespace {

using test::Control;
using test::Enter;
using test::Entry;
using test::Press;

// Each test builds a whole program of its own and drives it through the menu actions. A dialog's
// answer has to be queued in `prompts` before the command that opens the dialog, because the
// dialog is answered while `choose` is still running.
class StandardComfortFlowTest : public ::testing::Test {
protected:
  StandardComfortFlowTest() : app(std::make_unique<TermalisApp>(prompts)) { window().show(); }
  // The program goes first, while `prompts` still exists, and the events its teardown leaves
  // queued are then delivered here instead of in the next test.
  ~StandardComfortFlowTest() override {
    app.reset();
    QApplication::processEvents();
  }
  MainWindow& window() { return app->mainWindow(); }
  // Finds the action by its object name, "command" plus the number. A failed ASSERT returns from
  // this helper only, so the calling test runs on with its dialog unopened.
  void choose(int command) {
    auto* action = window().findChild<QAction*>(QStringLiteral("command%1").arg(command));
    ASSERT_NE(action, nullptr) << "no menu item for command " << command;
    action->trigger();
    QApplication::processEvents();
  }

  // Declared before `app`, which receives it on construction: members are built in this order and
  // destroyed in reverse.
  test::ScriptedPrompts prompts;
  std::unique_ptr<TermalisApp> app;
};

TEST_F(StandardComfortFlowTest, FromTheStartARoomIsCheckedAgainstAshraeAsTyped) {
  // Set inside the dialog's answer. Without it, a dialog that never opened would skip the
  // expectations in there unnoticed.
  bool shown = false;
  prompts.answerDialog([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.objectName(), "ConfortoNormas");
    EXPECT_EQ(d.windowTitle(), "Conforto pelas Normas");
    // No chart to draw on from the start.
    EXPECT_FALSE(Control<QPushButton>(d, "drawOnChart")->isEnabled());
    for (const auto& [name, text] : {std::pair{"ta", "26,5"}, std::pair{"tr", "27"}, std::pair{"va", "-0,15"},
                                     std::pair{"rh", "55"}, std::pair{"met", "1,2"}, std::pair{"clo", "0,6"}}) {
      Enter(Control<QLineEdit>(d, name), text, Entry::Typed);
    }
    auto* standard = Control<QComboBox>(d, "standard");
    standard->setFocus();
    // One step down the list has to land on ASHRAE 55, the standard that `expected` is evaluated
    // with below.
    QTest::keyClick(standard, Qt::Key_Down);
    // A negative speed is named, and nothing is shown.
    prompts.answerMessage(MessageAnswer::Ok);
    Press(d, "calculate");
    EXPECT_EQ(prompts.messages().back().text, "Velocidade do ar deve ser um número de 0 para cima");
    EXPECT_TRUE(Control<QLabel>(d, "verdict")->text().isEmpty());

    Enter(Control<QLineEdit>(d, "va"), "0,15", Entry::Typed);
    Press(d, "calculate");
    analysis::StandardComfortInput in;
    // The values typed above, with the corrected speed. The expected figures come from the
    // analysis itself, so the test covers the way from fields to table, not the formulas.
    in.ta = 26.5, in.tr = 27, in.va = 0.15, in.rh = 55, in.met = 1.2, in.clo = 0.6;
    const auto expected = analysis::EvaluateStandardComfort(analysis::ComfortStandard::Ashrae55_2023, in);
    auto* results = Control<QTableWidget>(d, "results");
    EXPECT_EQ(results->item(0, 1)->text(), QString::fromStdString(FormatFixed(expected.pmv, 0, 2)));
    EXPECT_EQ(results->item(1, 1)->text(), QString::fromStdString(FormatFixed(expected.ppd, 0, 1)));
    // 0.15 m/s at 1.2 met moves 0.21 m/s past the body: the air cools.
    EXPECT_GT(expected.coolingEffect.value_or(0), 0.5);
    // The 0.21 m/s is 0.15 + 0.3 × (1.2 − 1). A missing effect counts as 0 and already fails the
    // 0.5 bound, so it cannot pass as a displayed zero.
    EXPECT_EQ(results->item(4, 1)->text(),
              QString::fromStdString(FormatFixed(expected.coolingEffect.value_or(0), 0, 2)));
    const QString verdict = Control<QLabel>(d, "verdict")->text();
    // Either outcome is accepted as long as it agrees with the analysis. The label's text includes
    // its markup, hence the bold tag.
    EXPECT_TRUE(verdict.startsWith(expected.compliant ? "<b>Atende à ASHRAE 55-2023" : "<b>Não atende à ASHRAE 55-2023"))
        << verdict.toStdString();
    return test::ClickButton(d, "close");
  });
  choose(StandardComfortCommand);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(prompts.allAnswered());
  EXPECT_EQ(window().activity(), MainWindow::Activity::Start);
  EXPECT_EQ(window().menuBarModel().titles(), (QStringList{"&Opções", "&Help"}));
  EXPECT_TRUE(window().showsStartPicture());
}

TEST_F(StandardComfortFlowTest, FromTheComfortChartTheStandardsZoneIsDrawnOverTheCharts) {
  choose(ComfortCommand);
  ProgramState& state = app->state();
  // Clothing and activity are stored in SI units: 0.5 clo × 0.155 = 0.0775 m²K/W and 1.1 met ×
  // 58.15 = 63.965 W/m². The dialog has to turn them back into 1.1 and 0.5.
  state.comfort = {0.5 * 0.155, 1.1 * 58.15, 0.1, 0.5, 101};
  ASSERT_TRUE(SendWindowMessage(&window(), UM_OPEN_COMFORT_ZONE_CHART));
  QApplication::processEvents();
  // The cast gives null for any other kind of window, so the check below also proves that the
  // chart opened.
  auto* chart = qobject_cast<ComfortChartWindow*>(window().currentChild());
  ASSERT_NE(chart, nullptr);
  prompts.answerDialog([](QDialog& d) {
    EXPECT_EQ(Control<QLineEdit>(d, "met")->text(), "1.1");
    EXPECT_EQ(Control<QLineEdit>(d, "clo")->text(), "0.5");
    auto* standard = Control<QComboBox>(d, "standard");
    standard->setFocus();
    QTest::keyClick(standard, Qt::Key_Down);
    // Differs from the design's 0.1 m/s, so that the two zones can be told apart afterwards.
    Enter(Control<QLineEdit>(d, "va"), "0,8", Entry::Typed);
    Press(d, "drawOnChart");
    return test::ClickButton(d, "close");
  });
  choose(ComfortChartStandardCommand);
  // Read after the dialog has closed: the drawn zone has to outlast it.
  ASSERT_NE(chart->standardZone(), nullptr);
  EXPECT_EQ(chart->standardZone()->legend.at(1), "1.1 met, 0.5 clo, 0.8 m/s (com efeito de resfriamento)");
  // The design's zone stays the design's.
  EXPECT_EQ(chart->inputs().airVelocity, 0.1);
  EXPECT_EQ(state.comfort.AirVelocity, 0.1);
}

}  // namespace
}  // namespace termalis
