/*
 * Windows reach one another through plain QWidget pointers, cast at run time to the interface
 * needed. A widget without that interface is answered like a missing one, with false or nullptr.
 */
#include "platform/WindowMessages.h"

#include <QApplication>
#include <QVariant>

namespace termalis {
namespace {
constexpr const char* WindowClassProperty = "termalisWindowClass";
}

bool SendWindowMessage(QWidget* target, int message) {
  auto* receiver = dynamic_cast<MessageReceiver*>(target);
  return receiver != nullptr && receiver->receiveMessage(message);
}

QWidget* CurrentChildWindow(QWidget* mainWindow) {
  auto* host = dynamic_cast<ChildHost*>(mainWindow);
  return host != nullptr ? host->currentChild() : nullptr;
}

void SetWindowClass(QWidget* window, const QString& className) {
  window->setProperty(WindowClassProperty, className);
}

QWidget* FindWindowByClass(const QString& className) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const QString own = window->property(WindowClassProperty).toString();
    // A window that was never given a class reads back an empty string, so an empty className
    // matches nothing instead of the first unmarked window.
    if (!own.isEmpty() && own.compare(className, Qt::CaseInsensitive) == 0) return window;
  }
  return nullptr;
}

void MainWindowLink::setTitle(const QString& title) const {
  if (mainWindow_ != nullptr) mainWindow_->setWindowTitle(title);
}

bool MainWindowLink::send(int message) const { return SendWindowMessage(mainWindow_, message); }

}  // namespace termalis
