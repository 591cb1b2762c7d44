/*
 * Drives widgets through QTest events, so their own handlers and filters run. Most helpers look
 * the control up with Control, which records the failure when it is missing, and then send
 * nothing; Enter takes the edit itself.
 */
#include "support/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace termalis::test {

void Tick(const QWidget& parent, const QString& objectName) {
  if (auto* button = Control<QAbstractButton>(parent, objectName)) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
  }
}

void Press(const QWidget& parent, const QString& objectName) {
  if (auto* button = Control<QAbstractButton>(parent, objectName)) QTest::mouseClick(button, Qt::LeftButton);
}

int ClickButton(QDialog& dialog, const QString& objectName) {
  auto* button = Control<QAbstractButton>(dialog, objectName);
  // Looks like a cancelled dialog to the caller; only the failure recorded by Control tells them
  // apart.
  if (button == nullptr) return QDialog::Rejected;
  QTest::mouseClick(button, Qt::LeftButton);
  return dialog.result();
}

void TypeInto(const QWidget& parent, const QString& objectName, const QString& text) {
  if (auto* edit = Control<QLineEdit>(parent, objectName)) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
}

void Enter(QLineEdit* edit, const QString& text, Entry how) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // With everything selected, the paste replaces the old text, and the backspace clears it even
  // when the new text is empty.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (how == Entry::Typed) {
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  } else {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
}

}  // namespace termalis::test
