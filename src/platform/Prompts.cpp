#include "platform/Prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace termalis {

MessageAnswer QtPrompts::message(QWidget* owner, const QString& text, const QString& caption,
                                 MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
  }
  switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default: return MessageAnswer::Cancel;
  }
}

std::optional<QString> QtPrompts::openFileName(QWidget* owner, const QString& caption,
                                               const QStringList& filters) {
  const QString path = QFileDialog::getOpenFileName(owner, caption, QString(), filters.join(";;"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtPrompts::saveFileName(QWidget* owner, const QString& caption,
                                               const QStringList& filters) {
  const QString path = QFileDialog::getSaveFileName(owner, caption, QString(), filters.join(";;"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

int QtPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

bool QtPrompts::printDialog(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::printerSetup(QWidget* owner, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace termalis
