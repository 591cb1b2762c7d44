/*
 * Drives the plot-mode dialog and two parameter dialogs with simulated clicks and keystrokes,
 * either on their own or through the climate-loading commands. In the command tests the answers
 * for the file, the mode, the parameters and the messages are queued first; ChooseClimate or
 * ChoosePlotModeAgain then uses them up, and each dialog script makes its checks while its dialog
 * is open. The climate data, the choice and the message log live on between the calls of one test,
 * so later counts build on earlier ones. The other tests construct the dialogs directly and look
 * at typing rules, layout and the record left by OK.
 */
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>

#include "ClimateQtFixture.h"
#include "climate/qt/PlotModeDialogs.h"
#include "platform/DialogWidgets.h"

namespace termalis::test {
namespace {

// What a user types into the parameter fields, by edit id, and the message
// that OK must then give.
struct Entry {
  const char* name;
  // Only the fields that change. Text from earlier entries stays in the dialog, so the outcome of
  // an entry depends on all those before it and their order matters.
  std::vector<std::pair<int, const char*>> fields;
  const char* message;
};

// Types each entry, presses OK and checks that the expected message came,
// that the dialog stayed open and that what was typed is still there.
void TypeEntriesExpectingMessages(QDialog& dialog, ScriptedPrompts& prompts, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    // Retype empties the field first; digits typed after a leftover "13" would be refused by the
    // two-digit limit.
    for (const auto& [id, text] : e.fields) Retype(dialog, id, QString::fromUtf8(text));
    // The log also holds the messages of earlier entries. Comparing its size before and after OK
    // shows that one press gives exactly one message, that is, the checks stop at the first
    // failure.
    const std::size_t before = prompts.messages().size();
    ClickButton(dialog, ControlName("button", 1));
    const auto messages = prompts.messages();
    // back() needs a non-empty list, hence ASSERT. It leaves only this helper: the calling script
    // still goes on to its own last steps.
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back().text, QString::fromUtf8(e.message));
    EXPECT_EQ(messages.back().caption, "Termalis");
    EXPECT_EQ(messages.back().icon, MessageIcon::None);
    EXPECT_EQ(messages.back().buttons, MessageButtons::Ok);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    for (const auto& [id, text] : e.fields) EXPECT_EQ(Edit(dialog, id)->text(), QString::fromUtf8(text)) << id;
  }
}

TEST_F(ClimateCommandsTest, SpecifiedDaysAreCheckedInOrderAndTheAcceptedWindowIsLoaded) {
  // Each entry changes some fields of the one before; the checks come in
  // the dialog's order, so each entry fails at the next check.
  const std::vector<Entry> entries = {
      {"nothing typed", {}, "Mês inicial entre 1 e 12"},
      {"initial month 13", {{301, "13"}}, "Mês inicial entre 1 e 12"},
      {"final month missing", {{301, "1"}}, "Mês final entre 1 e 12"},
      {"final month 13", {{302, "13"}}, "Mês final entre 1 e 12"},
      {"months 10 to 9", {{301, "10"}, {302, "9"}}, "Mês inicial maior que mês final"},
      {"30 February", {{301, "2"}, {302, "2"}, {303, "30"}}, "Dia inicial entre 1 e 28/30/31 dependendo do mês"},
      {"final day 0", {{301, "1"}, {302, "1"}, {303, "31"}, {304, "0"}},
       "Dia final entre 1 e 28/30/31 dependendo do mês"},
      {"days 31 to 30", {{304, "30"}}, "Dia inicial maior que dia final"},
      {"31 to 31 January passes the days", {{304, "31"}}, "Hora inicial entre 1 e 24"},
      {"final hour 25", {{303, "30"}, {305, "8"}, {306, "25"}}, "Hora final entre 1 e 24"},
      {"hours 20 to 15", {{305, "20"}, {306, "15"}}, "Hora inicial maior que hora final"},
  };
  // ChooseClimate returns only after its prompts have been answered, so the whole script has to be
  // queued before the call.
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(121));
  // Capturing by reference is enough, as the script runs inside ChooseClimate, while the entries
  // and prompts still exist.
  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Dias e  horas especificados");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the dialog waits under the arrow";
    for (int id = 301; id <= 306; ++id) EXPECT_TRUE(Edit(dialog, id)->text().isEmpty()) << id;
    TypeEntriesExpectingMessages(dialog, prompts, entries);
    // 30 and 31 January, hours 9 to 18: lines 705 to 714 and 729 to 738.
    Retype(dialog, 305, "8");
    // The entries left months 1 to 1, days 30 to 31 and hours 20 to 15, so only the two hours must
    // change before OK can accept.
    Retype(dialog, 306, "18");
    return ClickButton(dialog, ControlName("button", 1));
  });
  // One answer for each entry, since each gives one message; a surplus answer would be reported as
  // unused.
  for (std::size_t k = 0; k < entries.size(); ++k) prompts.answerMessage(MessageAnswer::Ok);
  ChooseClimate(&main, choice, climate, prompts);

  EXPECT_TRUE(climate.climateLoaded);
  // Typing 8 to 18 gives ten hours a day, the 9th to the 18th, so 2 days x 10 hours = 20 points.
  EXPECT_EQ(climate.points.pointCount, 20);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(climateLoadedNotices(), 1);

  // Shown again, the dialog starts empty.
  prompts.answerDialog(ChooseMode(121));
  prompts.answerDialog([](QDialog& dialog) {
    for (int id = 301; id <= 306; ++id) EXPECT_TRUE(Edit(dialog, id)->text().isEmpty()) << id;
    return ClickButton(dialog, ControlName("button", 2));
  });
  // No file answer is queued here: the command asks for the mode again and works on the climate
  // and choice left by the first call.
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  // A cancelled parameter dialog still completes the load, with no points.
  EXPECT_TRUE(climate.climateLoaded);
  // The 20 points of the first load must not survive the cancelled dialog.
  EXPECT_EQ(climate.points.pointCount, 0);
  // The log is not cleared between the commands: one notice from the first and one from this.
  EXPECT_EQ(climateLoadedNotices(), 2);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ClimateCommandsTest, MonthRangeIsCheckedInOrderAndTheAcceptedRangeIsLoaded) {
  // The second entry has a valid final month, so only the initial one can be at fault; in the
  // first both are empty and the initial month is the one reported.
  const std::vector<Entry> entries = {
      {"nothing typed", {}, "Mês inicial entre 1 e 12"},
      {"initial month 13", {{500, "13"}, {501, "12"}}, "Mês inicial entre 1 e 12"},
      {"final month 0", {{500, "1"}, {501, "0"}}, "Mês final entre 1 e 12"},
      {"months 10 to 9", {{500, "10"}, {501, "9"}}, "Mês inicial maior que mês final"},
  };
  prompts.answerOpenFile(SaoPaulo());
  prompts.answerDialog(ChooseMode(122));
  prompts.answerDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "MaxMin");
    EXPECT_EQ(dialog.windowTitle(), "Máxima e Mínima Diária");
    TypeEntriesExpectingMessages(dialog, prompts, entries);
    Retype(dialog, 500, "9");
    Retype(dialog, 501, "10");
    return ClickButton(dialog, ControlName("button", 1));
  });
  for (std::size_t k = 0; k < entries.size(); ++k) prompts.answerMessage(MessageAnswer::Ok);
  ChooseClimate(&main, choice, climate, prompts);
  // September and October: 30 + 31 days, a maximum and a minimum each.
  EXPECT_EQ(climate.points.pointCount, 122);

  prompts.answerDialog(ChooseMode(122));
  prompts.answerDialog([](QDialog& dialog) {
    EXPECT_TRUE(Edit(dialog, 500)->text().isEmpty());
    EXPECT_TRUE(Edit(dialog, 501)->text().isEmpty());
    Retype(dialog, 500, "12");
    // Equal months make a valid range; only an initial month greater than the final one is
    // refused.
    Retype(dialog, 501, "12");
    return ClickButton(dialog, ControlName("button", 1));
  });
  ChoosePlotModeAgain(&main, choice, climate, prompts);
  // December has 31 days with two points each. A total of 184 would mean that they had been added
  // to the earlier 122.
  EXPECT_EQ(climate.points.pointCount, 62);
}

TEST(PlotModeDialogs, ParameterFieldsTakeTwoDigits) {
  ScriptedPrompts prompts;
  SpecifiedDaysRecord days{};
  SpecifiedDaysDialog specified(nullptr, days, prompts);
  MonthRangeRecord months{};
  MonthRangeDialog range(nullptr, months, prompts);
  struct Field {
    QDialog* dialog;
    int id;
  };
  const Field fields[] = {{&specified, 301}, {&specified, 302}, {&specified, 303}, {&specified, 304},
                          {&specified, 305}, {&specified, 306}, {&range, 500},     {&range, 501}};
  specified.show();
  range.show();
  for (const Field& f : fields) {
    SCOPED_TRACE(f.id);
    // The letters, blank and minus are dropped one by one, 1 and 2 are taken, and 3 and 4 find the
    // field full.
    TypeInto(*f.dialog, ControlName("edit", f.id), "a1 -b2x34");
    EXPECT_EQ(Edit(*f.dialog, f.id)->text(), "12");
  }
  // Digits only: neither a comma nor a point is taken.
  Retype(specified, 305, "8,");
  // One digit leaves room for a second, so the comma is refused for what it is and not for the
  // length.
  EXPECT_EQ(Edit(specified, 305)->text(), "8");
  // Pasted text (the edit's context menu) is held to the same rule.
  QLineEdit* edit = Edit(specified, 301);
  // The "12" typed above would fill the field and block any paste.
  edit->clear();
  // A paste is taken or refused as a whole: "x7" leaves nothing, whereas typing the same keys
  // would leave the 7.
  QApplication::clipboard()->setText("x7");
  edit->paste();
  EXPECT_EQ(edit->text(), "");
  QApplication::clipboard()->setText("7");
  edit->paste();
  EXPECT_EQ(edit->text(), "7");
}

TEST(PlotModeDialogs, TemplatesHaveTheirCaptionsTextsAndPlaces) {
  PlotModeRecord record = FreshPlotModeRecord;
  PlotModeDialog dialog(nullptr, record);
  // Converts template units to pixels by the dialog's own font, so the expected places hold
  // whatever font the machine has.
  const DialogUnits du(dialog.font());
  EXPECT_EQ(dialog.objectName(), "CLIMA");
  EXPECT_EQ(dialog.windowTitle(), "Opções");
  auto* frame = dialog.findChild<ShadedFrame*>(ControlName("frame", 101));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), "Dados Climáticos");
  EXPECT_EQ(frame->borderRect(), du.rect(8, 8, 198, 111));
  struct RadioPlace {
    int id, y;
    const char* text;
  };
  // Captions are compared exactly, so the blank at the end of the text of 122 counts.
  const RadioPlace radios[] = {
      {120, 29, "Todas 8760 horas plotadas"},
      {121, 46, "Dias e horas especificados"},
      {122, 62, "Máxima e mínima diária para meses especificados "},
      {123, 81, "Médias mensais plotadas para o ano inteiro"},
      {124, 98, "Máx e Min dos dias 7,11,21,28 de cada mês"},
  };
  for (const RadioPlace& r : radios) {
    SCOPED_TRACE(r.id);
    QRadioButton* radio = Radio(dialog, r.id);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->text(), QString::fromUtf8(r.text));
    EXPECT_EQ(radio->pos(), QPoint(du.x(17), du.y(r.y)));
  }
  auto* ok = dialog.findChild<QAbstractButton*>(ControlName("button", 1));
  auto* cancel = dialog.findChild<QAbstractButton*>(ControlName("button", 2));
  ASSERT_TRUE(ok != nullptr && cancel != nullptr);
  EXPECT_EQ(ok->geometry(), du.rect(61, 128, 32, 20));
  EXPECT_EQ(cancel->geometry(), du.rect(114, 128, 32, 20));

  ScriptedPrompts prompts;
  SpecifiedDaysRecord days{};
  SpecifiedDaysDialog specified(nullptr, days, prompts);
  const int editY[] = {15, 30, 46, 62, 78, 94};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Edit(specified, 301 + k)->geometry(), du.rect(61, editY[k], 16, 12));
  QStringList labels;
  // The list is compared as a whole, so a missing, extra or reordered label fails too.
  for (QLabel* label : specified.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, QStringList({"mês inicial", "mês final", "dia inicial", "dia final", "hora inicial",
                                 "hora final"}));
}

TEST(PlotModeDialogs, TheRecordHoldsTheChosenModeAfterOk) {
  PlotModeRecord record = FreshPlotModeRecord;
  // OK writes the choice into this record, which is declared before the dialog and so outlives it.
  PlotModeDialog dialog(nullptr, record);
  dialog.show();
  Tick(dialog, ControlName("radio", 123));
  ClickButton(dialog, ControlName("button", 1));
  // Button 123 is the fourth from 120, so the fourth member alone is 1. The outer parentheses keep
  // the macro from splitting its arguments at the commas.
  EXPECT_EQ(record, (PlotModeRecord{0, 0, 0, 1, 0}));
  EXPECT_EQ(PlotModeOfRecord(record), PlotMode::MonthlyMeans);
}

}  // namespace
}  // namespace termalis::test
