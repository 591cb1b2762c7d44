#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace termalis {

// Dialog units turned into pixels with the dialog's font: x units are a
// quarter of the average character width, y units an eighth of its height.
class DialogUnits {
public:
  explicit DialogUnits(const QFont& font);
  int x(int units) const;
  int y(int units) const;
  QRect rect(int x, int y, int width, int height) const;
  // Places the widget at a dialog-unit rectangle of its parent.
  void place(QWidget* widget, int x, int y, int width, int height) const;

private:
  int averageWidth_;
  int height_;
};

// The object name that finds a control by its id: "edit301", "radio120",
// "button1", "static4000", "check1101", "frame101".
QString ControlName(const char* kind, int id);

}  // namespace termalis
