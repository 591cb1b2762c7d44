/*
 * Answers message boxes, file dialogs, modal dialogs and print dialogs from a script, so that
 * tests run without a user. A test queues its answers before the code under test asks; each prompt
 * is logged in asked_ and then calls take(), which hands out the front of the queue if its kind
 * matches. Otherwise a standing answer serves, and without one the test fails and the prompt is
 * answered as if cancelled. Queued answers still unused at destruction fail the test too.
 */
#include "support/ScriptedPrompts.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace termalis::test {
namespace {

const char* KindName(ScriptedPrompts::Asked::Kind kind) {
  using Kind = ScriptedPrompts::Asked::Kind;
  switch (kind) {
    case Kind::Message: return "message box";
    case Kind::OpenFile: return "open dialog";
    case Kind::SaveFile: return "save dialog";
    case Kind::Dialog: return "modal dialog";
    case Kind::Print: return "print dialog";
    case Kind::PrinterSetup: return "printer set-up";
  }
  return "?";
}

}  // namespace

ScriptedPrompts::~ScriptedPrompts() {
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty queue. Standing answers may go unused without a failure.
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never used, the first for a "
                                << KindName(answers_.front().kind);
}

void ScriptedPrompts::answerMessage(MessageAnswer answer) {
  // Answer is filled by position: kind, message answer, path, dialog driver, yes. Slots that do
  // not belong to the kind hold fillers that its prompt does not read.
  answers_.push_back({Asked::Kind::Message, answer, std::nullopt, nullptr, false});
}
void ScriptedPrompts::answerOpenFile(std::optional<QString> path) {
  answers_.push_back({Asked::Kind::OpenFile, MessageAnswer::Ok, std::move(path), nullptr, false});
}
void ScriptedPrompts::answerSaveFile(std::optional<QString> path) {
  answers_.push_back({Asked::Kind::SaveFile, MessageAnswer::Ok, std::move(path), nullptr, false});
}
void ScriptedPrompts::answerDialog(std::function<int(QDialog&)> drive) {
  answers_.push_back({Asked::Kind::Dialog, MessageAnswer::Ok, std::nullopt, std::move(drive), false});
}
void ScriptedPrompts::answerPrint(bool print) {
  answers_.push_back({Asked::Kind::Print, MessageAnswer::Ok, std::nullopt, nullptr, print});
}
void ScriptedPrompts::answerPrinterSetup(bool accept) {
  answers_.push_back({Asked::Kind::PrinterSetup, MessageAnswer::Ok, std::nullopt, nullptr, accept});
}

std::vector<ScriptedPrompts::Asked> ScriptedPrompts::messages() const {
  std::vector<Asked> selected;
  for (const auto& a : asked_) {
    if (a.kind == Asked::Kind::Message) selected.push_back(a);
  }
  return selected;
}

// Looks at the queue alone; standing answers do not count. Lets a test check in midcourse what the
// destructor checks at the end.
bool ScriptedPrompts::allAnswered() const { return answers_.empty(); }

void ScriptedPrompts::answerEveryMessageAgreeing() {
  // The last field, agree, makes message() choose the answer by the box's buttons, so the Ok given
  // here is not read.
  standing_[Asked::Kind::Message] = {Asked::Kind::Message, MessageAnswer::Ok, std::nullopt, nullptr, false, true};
}
void ScriptedPrompts::answerEveryDialog(const QString& objectName, std::function<int(QDialog&)> drive) {
  // Keyed by object name: a second call for the same name replaces the driver, and dialogs of
  // other names are not covered.
  standingDialogs_[objectName] = std::move(drive);
}
void ScriptedPrompts::answerEveryOpenFile(std::optional<QString> path) {
  standing_[Asked::Kind::OpenFile] = {Asked::Kind::OpenFile, MessageAnswer::Ok, std::move(path), nullptr, false, false};
}
void ScriptedPrompts::answerEveryPrint(bool print) {
  standing_[Asked::Kind::Print] = {Asked::Kind::Print, MessageAnswer::Ok, std::nullopt, nullptr, print, false};
}

std::vector<QString> ScriptedPrompts::messageTexts() const {
  std::vector<QString> texts;
  for (const auto& a : asked_) {
    if (a.kind == Asked::Kind::Message) texts.push_back(a.text);
  }
  return texts;
}

// Clears the log only; queued and standing answers stay in force.
void ScriptedPrompts::forgetAsked() { asked_.clear(); }

ScriptedPrompts::Answer ScriptedPrompts::take(Asked::Kind kind, const QString& what) {
  // A front answer of another kind is left in place. With a save answer queued and a standing
  // message answer, a message box gets the standing one and the save answer still waits for its
  // dialog.
  if (answers_.empty() || answers_.front().kind != kind) {
    if (kind == Asked::Kind::Dialog) {
      const auto driver = standingDialogs_.find(what);
      if (driver != standingDialogs_.end()) return {kind, MessageAnswer::Ok, std::nullopt, driver->second, false, false};
    } else if (const auto answer = standing_.find(kind); answer != standing_.end()) {
      // Returned as a copy, so the same answer serves any number of prompts.
      return answer->second;
    }
    ADD_FAILURE() << "unexpected " << KindName(kind) << ": " << what.toStdString()
                  << (answers_.empty() ? std::string(" (no answer left)")
                                       : std::string(" (expected a ") + KindName(answers_.front().kind) + ")");
    // The failure does not stop the test, so the caller still needs an answer: Cancel for a
    // message, no path for a file, Rejected for a dialog (no driver), false for printing.
    Answer cancel{kind, kind == Asked::Kind::Message ? MessageAnswer::Cancel : MessageAnswer::Ok,
                  std::nullopt, nullptr, false};
    return cancel;
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

MessageAnswer ScriptedPrompts::message(QWidget*, const QString& text, const QString& caption,
                                       MessageIcon icon, MessageButtons buttons) {
  // Logged before take(), so that an unexpected prompt appears in the log as well.
  asked_.push_back({Asked::Kind::Message, text, caption, icon, buttons, {}});
  const Answer answer = take(Asked::Kind::Message, text);
  if (answer.agree) return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  return answer.message;
}

std::optional<QString> ScriptedPrompts::openFileName(QWidget*, const QString& caption,
                                                     const QStringList& filters) {
  asked_.push_back({Asked::Kind::OpenFile, QString(), caption, MessageIcon::None, MessageButtons::Ok, filters});
  return take(Asked::Kind::OpenFile, caption).path;
}

std::optional<QString> ScriptedPrompts::saveFileName(QWidget*, const QString& caption,
                                                     const QStringList& filters, const QString& suggested) {
  // The suggested file name is kept in the text field, where a test can read it back.
  asked_.push_back({Asked::Kind::SaveFile, suggested, caption, MessageIcon::None, MessageButtons::Ok, filters});
  return take(Asked::Kind::SaveFile, caption).path;
}

int ScriptedPrompts::runDialog(QDialog& dialog) {
  asked_.push_back({Asked::Kind::Dialog, dialog.objectName(), dialog.windowTitle(),
                    MessageIcon::None, MessageButtons::Ok, {}});
  // The answer has left the queue before the driver runs, so a prompt raised from inside the
  // driver draws the next one.
  Answer answer = take(Asked::Kind::Dialog, dialog.objectName());
  if (!answer.drive) return QDialog::Rejected;
  // The dialog is shown and driven directly, without exec(). The result is what the driver
  // returns, so a driver must return the dialog's own result if the caller is to see it.
  dialog.show();
  const int result = answer.drive(dialog);
  dialog.hide();
  return result;
}

bool ScriptedPrompts::printDialog(QWidget*, QPrinter&) {
  asked_.push_back({Asked::Kind::Print, QString(), QString(), MessageIcon::None, MessageButtons::Ok, {}});
  // The printer is left as it was; only the yes or no is scripted.
  return take(Asked::Kind::Print, "print").yes;
}

bool ScriptedPrompts::printerSetup(QWidget*, QPrinter&) {
  asked_.push_back({Asked::Kind::PrinterSetup, QString(), QString(), MessageIcon::None, MessageButtons::Ok, {}});
  return take(Asked::Kind::PrinterSetup, "printer set-up").yes;
}

}  // namespace termalis::test
