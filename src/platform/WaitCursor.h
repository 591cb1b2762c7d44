#pragma once

#include <QApplication>
#include <QCursor>

namespace termalis {

// The busy cursor over the whole program while a long step runs. It is
// taken back when the object goes, however the step ends, so an early return
// cannot leave the program showing the hourglass.
class WaitCursor {
public:
  explicit WaitCursor(bool busy = true) { show(busy); }
  ~WaitCursor() { show(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // Busy or the arrow again; asking twice for the same is harmless.
  void show(bool busy) {
    if (busy == shown_) return;
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
    shown_ = busy;
  }
  bool busy() const { return shown_; }

private:
  bool shown_ = false;
};

}  // namespace termalis
