/*
 * Puts questions to the user through modal Qt dialogs and hands back plain answers; each call
 * blocks until its dialog closes. A cancelled file dialog comes back as an empty optional, not as
 * an empty path. One piece of state links the calls: the folder of the last accepted save, where
 * later saves start and which opening a file neither reads nor changes.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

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
  // A box is as wide as its text; a window manager then cuts a caption
  // longer than that short ("Resultado... ao arquivo"). Wide enough for it.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
    // The window manager's buttons and margins beside the caption.
    constexpr int TitleBarExtras = 140;
    // The spacer takes a new row across all the columns and has no height, so it only sets a least
    // width: a caption 200 pixels wide asks for 340. The grid owns it from here.
    grid->addItem(new QSpacerItem(captionWidth + TitleBarExtras, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    // Any other result counts as Cancel, so the caller gets one of the four answers however the
    // box was closed.
    default: return MessageAnswer::Cancel;
  }
}

std::optional<QString> QtPrompts::openFileName(QWidget* owner, const QString& caption,
                                               const QStringList& filters) {
  const QString path = QFileDialog::getOpenFileName(owner, caption, QString(), filters.join(";;"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

QString DefaultSuffixOf(const QString& filter) {
  // The capture stops at a space, semicolon, closing bracket or asterisk and needs one character
  // at least: "Desenho SVG (*.svg)" gives "svg", while "*.*" does not match and gives an empty
  // suffix.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("\\*\\.([^ ;)*]+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QString> QtPrompts::saveFileName(QWidget* owner, const QString& caption,
                                               const QStringList& filters, const QString& suggested) {
  const QFileInfo offered(suggested);
  // The folder of an earlier save wins over the suggested one: after a save in /tmp,
  // "/dados/SAO_PAULO.pdf" is offered as SAO_PAULO.pdf in /tmp.
  const QString folder = !lastSaveFolder_.isEmpty() ? lastSaveFolder_
                         : suggested.isEmpty()      ? QString()
                                                    : offered.absolutePath();
  QFileDialog dialog(owner, caption, folder, filters.join(QStringLiteral(";;")));
  // Only the bare name is passed, since a full path would take the dialog back to the suggested
  // file's folder.
  if (!suggested.isEmpty()) dialog.selectFile(offered.fileName());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A bare name typed by the user gets the extension of the filter selected
  // (the first until another is chosen).
  dialog.setDefaultSuffix(DefaultSuffixOf(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(DefaultSuffixOf(filter)); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  // Set only once a file is accepted, so cancelling keeps the earlier folder.
  lastSaveFolder_ = QFileInfo(chosen.first()).absolutePath();
  return chosen.first();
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
