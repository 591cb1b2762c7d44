#include "platform/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace termalis {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The dialog's base width is the mean advance of the 52 Latin letters, which
  // for proportional faces is wider than the font's own average character width.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  averageWidth_ = std::max(1, (metrics.horizontalAdvance(letters) + 26) / 52);
  height_ = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const { return (units * averageWidth_ + 2) / 4; }

int DialogUnits::y(int units) const { return (units * height_ + 4) / 8; }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  return QRect(x(left), y(top), x(width), y(height));
}

void DialogUnits::place(QWidget* widget, int left, int top, int width, int height) const {
  widget->setGeometry(rect(left, top, width, height));
}

QString ControlName(const char* kind, int id) { return QString::fromLatin1(kind) + QString::number(id); }

}  // namespace termalis
