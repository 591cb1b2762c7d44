#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "comfort/ComfortCalculation.h"
#include "comfort/qt/ComfortDialog.h"
#include "platform/DialogUnits.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"

namespace termalis::test {

// Scripted prompts that also let a test look at the world when a message box
// comes up (what a file holds at that moment, say).
class WatchedPrompts : public ScriptedPrompts {
public:
  std::function<void(const QString& text, const QString& caption)> onMessage;
  MessageAnswer message(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                        MessageButtons buttons) override {
    if (onMessage) onMessage(text, caption);
    return ScriptedPrompts::message(owner, text, caption, icon, buttons);
  }
};

// A comfort dialog in a stand-in main window, driven as a user would.
class ComfortDialogFixture : public ::testing::Test {
public:
  void SetUp() override {
    main.show();
    QApplication::setActiveWindow(&main);
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
  }

  // The dialog's controls, by name or by id.
  template <class Widget = QWidget>
  Widget* control(const QString& name) const { return Control<Widget>(*dialog, name); }
  QLineEdit* edit(int id) const { return control<QLineEdit>(ControlName("edit", id)); }
  void tick(const QString& name) { Tick(*dialog, name); }
  void press(int id) { Press(*dialog, ControlName("button", id)); }
  void type(int id, const QString& text) { TypeInto(*dialog, ControlName("edit", id), text); }

  // A valid set of entries: five garments, office work, 25 °C, 0.1 m/s, 50 %.
  void fillValidEntries() {
    for (const char* name : {"check1102", "check1108", "check1109", "check1118", "check1121"}) tick(name);
    tick("radio1204");
    type(1311, "25");
    type(1312, "25");
    type(1313, "0.1");
    tick("radio1307");
    type(1316, "50");
  }

  // The texts of the results dialog's statics 3001 to 3012, by id.
  static std::map<int, QString> StaticTexts(QDialog& results) {
    std::map<int, QString> texts;
    for (int id = 3001; id <= 3012; ++id) {
      if (auto* label = results.findChild<QLabel*>("static" + QString::number(id))) texts[id] = label->text();
    }
    return texts;
  }

  // Scripts the results dialog: notes its texts and closes it with the button.
  void closeResultsWith(const QString& button, std::map<int, QString>* texts = nullptr) {
    prompts.answerDialog([button, texts](QDialog& d) {
      EXPECT_EQ(d.objectName(), "RESULTA");
      EXPECT_EQ(d.windowTitle(), "Resultados");
      if (texts != nullptr) *texts = StaticTexts(d);
      if (button == "Esc") {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
      }
      return ClickButton(d, button);
    });
  }

  ComfortValues comfort;
  WatchedPrompts prompts;  // outlives the windows, which may still ask on the way out
  FakeMainWindow main;
  QPointer<ComfortDialog> dialog;
};

}  // namespace termalis::test
