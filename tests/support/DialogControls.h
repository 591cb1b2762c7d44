#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

class QDialog;
class QLineEdit;

namespace termalis::test {

// A dialog's controls found by object name (the control id, "edit1311",
// "radio121", "button1") and driven as a user would, with real mouse and key
// events. A control that is not there fails the test, naming it.

// The control of that name among the widget's children; null when there is none.
template <class Widget = QWidget>
Widget* Control(const QWidget& parent, const QString& objectName) {
  auto* widget = parent.findChild<Widget*>(objectName);
  if (widget == nullptr) {
    ADD_FAILURE() << "no control " << objectName.toStdString() << " in " << parent.objectName().toStdString();
  }
  return widget;
}

// Clicks the check box or radio button on its indicator, 6 pixels in from
// its left edge, where a click lands whatever the length of its label.
void Tick(const QWidget& parent, const QString& objectName);
// Clicks the push button.
void Press(const QWidget& parent, const QString& objectName);
// Clicks the dialog's button and returns the dialog's result; for use inside
// a dialog script.
int ClickButton(QDialog& dialog, const QString& objectName);
// Types text into the edit key by key, after what it holds (the character
// filters apply).
void TypeInto(const QWidget& parent, const QString& objectName, const QString& text);

// How a text goes into a field: key by key, or pasted from the clipboard
// with Ctrl+V.
enum class Entry { Typed, Pasted };
// Replaces the field's text as a user would: Ctrl+A, then the text typed
// (after a backspace) or pasted; the field's filters apply either way.
void Enter(QLineEdit* edit, const QString& text, Entry how);

}  // namespace termalis::test
