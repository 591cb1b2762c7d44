#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/Prompts.h"
#include "support/DialogControls.h"  // what the dialog scripts drive the controls with

namespace termalis::test {

// Answers every prompt from a script written by the test, in order, and
// records what was asked. A prompt nobody expected fails the test.
//
// Tests whose inputs decide whether a prompt comes at all (hostile entries:
// a refusal or a result) give standing answers instead: a prompt that no
// scripted answer waits for is answered by the standing answer of its kind,
// or of its object name for a modal dialog, any number of times, and is
// recorded like the others. A prompt with neither still fails the test.
class ScriptedPrompts : public Prompts {
public:
  struct Asked {
    enum class Kind { Message, OpenFile, SaveFile, Dialog, Print, PrinterSetup } kind;
    QString text;     // message text, the dialog's object name, or the file a save dialog offers
    QString caption;  // message caption, or file dialog caption / window title
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QStringList filters;
  };

  ~ScriptedPrompts() override;

  // The next message box is answered with `answer`.
  void answerMessage(MessageAnswer answer);
  // The next open or save dialog returns `path` (nothing: cancelled).
  void answerOpenFile(std::optional<QString> path);
  void answerSaveFile(std::optional<QString> path);
  // The next modal dialog is driven by `drive`, which fills it, presses its
  // buttons as a user would and returns its result (dialog.result() after a
  // button has closed it).
  void answerDialog(std::function<int(QDialog&)> drive);
  // The next print dialog: true prints.
  void answerPrint(bool print);
  void answerPrinterSetup(bool accept);

  // Everything asked so far, in order.
  const std::vector<Asked>& asked() const { return asked_; }
  // The messages asked so far.
  std::vector<Asked> messages() const;
  // True when every scripted answer has been used.
  bool allAnswered() const;

  // Standing answers. Every message box: Yes to a question, OK to a notice.
  void answerEveryMessageAgreeing();
  // Every modal dialog of that object name, driven as answerDialog does;
  // replaces that name's standing driver.
  void answerEveryDialog(const QString& objectName, std::function<int(QDialog&)> drive);
  // Every open dialog returns `path`; every print dialog prints or not.
  void answerEveryOpenFile(std::optional<QString> path);
  void answerEveryPrint(bool print);
  // The texts of the messages asked so far.
  std::vector<QString> messageTexts() const;
  // Forgets what was asked so far (the answers stay).
  void forgetAsked();

  MessageAnswer message(QWidget* owner, const QString& text, const QString& caption,
                        MessageIcon icon, MessageButtons buttons) override;
  std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                      const QStringList& filters) override;
  std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                      const QStringList& filters, const QString& suggested = {}) override;
  int runDialog(QDialog& dialog) override;
  bool printDialog(QWidget* owner, QPrinter& printer) override;
  bool printerSetup(QWidget* owner, QPrinter& printer) override;

private:
  struct Answer {
    Asked::Kind kind;
    MessageAnswer message = MessageAnswer::Ok;
    std::optional<QString> path;
    std::function<int(QDialog&)> drive;
    bool yes = false;
    bool agree = false;  // a standing message answer: Yes to a question, OK to a notice
  };
  Answer take(Asked::Kind kind, const QString& what);

  std::deque<Answer> answers_;
  std::map<Asked::Kind, Answer> standing_;
  std::map<QString, std::function<int(QDialog&)>> standingDialogs_;
  std::vector<Asked> asked_;
};

}  // namespace termalis::test
