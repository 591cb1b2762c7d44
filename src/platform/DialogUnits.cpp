#include "platform/DialogUnits.h"

#include <QFontMetrics>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "platform/DialogWidgets.h"
#include "platform/PainterSurface.h"

namespace termalis {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The dialog's base width is the mean advance of the Latin letters.
  averageWidth_ = std::max(1, (metrics.horizontalAdvance(LatinLetters) + 26) / 52);
  height_ = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const { return (units * averageWidth_ + 2) / 4; }

int DialogUnits::y(int units) const { return (units * height_ + 4) / 8; }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
  return QRect(x(left), y(top), x(width), y(height));
}

void DialogUnits::place(QWidget* widget, int left, int top, int width, int height) const {
  QRect area = rect(left, top, width, height);
  // Texts drawn in today's fonts and styles can need a little more room than
  // the layout gave them; a label or a check or radio button grows to the
  // right rather than cut its text off.
  const bool textControl = qobject_cast<QLabel*>(widget) != nullptr ||
                           qobject_cast<QCheckBox*>(widget) != nullptr ||
                           qobject_cast<QRadioButton*>(widget) != nullptr;
  if (textControl) area.setWidth(std::max(area.width(), widget->sizeHint().width()));
  if (const auto* frame = qobject_cast<ShadedFrame*>(widget)) area = frame->geometryFor(area);
  widget->setGeometry(area);
}

QString ControlName(const char* kind, int id) { return QString::fromLatin1(kind) + QString::number(id); }

}  // namespace termalis
