/*
 * Builds a 600 by 480 window whose client widget fills it, and answers true to any message after
 * logging it in arrival order.
 */
#include "support/FakeMainWindow.h"

namespace termalis::test {

FakeMainWindow::FakeMainWindow() : client_(new QWidget(this)) {
  SetWindowClass(this, MainWindowClass);
  setWindowTitle(QStringLiteral("Termalis 1.5"));
  client_->setGeometry(0, 0, 600, 480);
  resize(600, 480);
}

FakeMainWindow::~FakeMainWindow() = default;

bool FakeMainWindow::receiveMessage(int message) {
  received_.push_back(message);
  return true;
}

}  // namespace termalis::test
