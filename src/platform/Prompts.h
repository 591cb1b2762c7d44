#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace termalis {

enum class MessageIcon { None, Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Everything that waits for the user: message boxes, file dialogs, the print
// dialogs and every modal dialog. The windows call it instead of the Qt
// classes, so that tests answer from a script.
class Prompts {
public:
  virtual ~Prompts() = default;

  virtual MessageAnswer message(QWidget* owner, const QString& text, const QString& caption,
                                MessageIcon icon, MessageButtons buttons) = 0;
  // The full path of the file chosen to open, or nothing when cancelled. The
  // filters are in Qt's form, "Clima (*.TRY)", the first selected.
  virtual std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                              const QStringList& filters) = 0;
  // The full path of the file to write, or nothing when cancelled; a bare
  // name gets the extension of the filter selected. `suggested` is the file
  // offered (a name from the climate, in its folder), empty for none.
  virtual std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                              const QStringList& filters, const QString& suggested = {}) = 0;
  // Runs the dialog modally and returns its result code.
  virtual int runDialog(QDialog& dialog) = 0;
  // The print dialog: true when the user asked to print.
  virtual bool printDialog(QWidget* owner, QPrinter& printer) = 0;
  // The printer set-up dialog: true when accepted.
  virtual bool printerSetup(QWidget* owner, QPrinter& printer) = 0;
};

// The extension of the first pattern of a filter in Qt's form: "PMV" for
// "Resultados (*.PMV *.pmv)"; empty when it names none.
QString DefaultSuffixOf(const QString& filter);

// The real dialogs of Qt.
class QtPrompts : public Prompts {
public:
  MessageAnswer message(QWidget* owner, const QString& text, const QString& caption,
                        MessageIcon icon, MessageButtons buttons) override;
  std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                      const QStringList& filters) override;
  // Opens in the folder of the last file saved through it, if any, else in
  // the suggested file's, with the suggested name.
  std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                      const QStringList& filters, const QString& suggested = {}) override;
  int runDialog(QDialog& dialog) override;
  bool printDialog(QWidget* owner, QPrinter& printer) override;
  bool printerSetup(QWidget* owner, QPrinter& printer) override;

private:
  QString lastSaveFolder_;
};

}  // namespace termalis
