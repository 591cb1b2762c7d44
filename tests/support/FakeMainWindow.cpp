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
  switch (message) {
    case UM_GARMENT_CLICKED: return SendWindowMessage(child_, UM_CLOTHING_FROM_CHECKLIST);
    case UM_CLOTHING_TYPED: return SendWindowMessage(child_, UM_CLOTHING_FROM_TEXT);
    case UM_ACTIVITY_CLICKED: return SendWindowMessage(child_, UM_ACTIVITY_FROM_LIST);
    case UM_ACTIVITY_TYPED: return SendWindowMessage(child_, UM_ACTIVITY_FROM_TEXT);
    default: return true;
  }
}

}  // namespace termalis::test
