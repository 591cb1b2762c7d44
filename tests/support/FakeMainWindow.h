#pragma once

#include <QWidget>

#include <vector>

#include "platform/WindowMessages.h"

namespace termalis::test {

// Stands in for the main window in tests of a child window: a top-level
// window of the class "Abertura" that hosts one child and records the
// messages it receives, acting on none of them.
class FakeMainWindow : public QWidget, public MessageReceiver, public ChildHost {
public:
  FakeMainWindow();
  ~FakeMainWindow() override;

  // The client area the child windows are created in.
  QWidget* clientArea() const { return client_; }
  void setChild(QWidget* child) { child_ = child; }
  QWidget* currentChild() const override { return child_; }
  bool receiveMessage(int message) override;

  const std::vector<int>& received() const { return received_; }
  // The link a child window created in the client area is given.
  MainWindowLink link() { return MainWindowLink(this); }

private:
  QWidget* client_;
  QWidget* child_ = nullptr;
  std::vector<int> received_;
};

}  // namespace termalis::test
