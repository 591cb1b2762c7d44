#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "climate/ClimatePoints.h"
#include "climate/qt/ClimateCommands.h"
#include "platform/DialogUnits.h"
#include "platform/WindowMessages.h"
#include "support/DialogControls.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace termalis::test {

// Stands in for the chart window: records the messages that reach the child.
class MessageLog : public QWidget, public MessageReceiver {
public:
  explicit MessageLog(QWidget* parent) : QWidget(parent) {}
  bool receiveMessage(int message) override {
    received.push_back(message);
    return message == UM_CLIMATE_LOADED;
  }
  std::vector<int> received;
};

// A main window with a child that logs its messages, the program state and
// scripted prompts; members go in reverse order, the prompts last, so they
// check for unused answers after the windows have gone.
class ClimateCommandsTest : public ::testing::Test {
protected:
  ClimateCommandsTest() : child(new MessageLog(main.clientArea())) { main.setChild(child); }

  int climateLoadedNotices() const {
    int n = 0;
    for (int m : child->received) n += m == UM_CLIMATE_LOADED;
    return n;
  }

  ClimateData climate;
  ScriptedPrompts prompts;
  FakeMainWindow main;
  MessageLog* child;
  ClimateChoice choice;
};

inline QLineEdit* Edit(QDialog& dialog, int id) { return Control<QLineEdit>(dialog, ControlName("edit", id)); }
inline QRadioButton* Radio(QDialog& dialog, int id) { return Control<QRadioButton>(dialog, ControlName("radio", id)); }

// Empties the field as a user would (to its end, then backspace) and types the text.
inline void Retype(QDialog& dialog, int id, const QString& text) {
  QLineEdit* edit = Edit(dialog, id);
  if (edit == nullptr) return;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  while (!edit->text().isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  TypeInto(dialog, ControlName("edit", id), text);
}

// A script for "CLIMA": click the radio button of the mode, then OK.
inline std::function<int(QDialog&)> ChooseMode(int radioId) {
  return [radioId](QDialog& dialog) {
    Tick(dialog, ControlName("radio", radioId));
    return ClickButton(dialog, ControlName("button", 1));
  };
}

inline std::function<int(QDialog&)> CancelDialog() {
  return [](QDialog& dialog) { return ClickButton(dialog, ControlName("button", 2)); };
}

inline QString SaoPaulo() { return QString::fromStdString(DataFile("SAO_PAULO.TRY")); }

}  // namespace termalis::test
