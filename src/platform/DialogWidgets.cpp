/*
 * Provides widgets and helpers for the dialogs: a grooved frame, buttons with a picture above
 * their word, entry fields limited to a set of characters, a label shrinker and a row of copy and
 * close buttons. An entry field has two gates: the key handler refuses a typed character before
 * QLineEdit sees it, and the validator judges the whole resulting text, which also covers pasting
 * and dropping. A button's picture is painted once into an icon, which its paintEvent then places
 * itself.
 */
#include "platform/DialogWidgets.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QValidator>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace termalis {

ShadedFrame::ShadedFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  setFlat(false);
}

// Half the title's text height, so that the groove's top edge runs through the middle of the
// title; 0 without a title.
int ShadedFrame::titleRise() const { return title().isEmpty() ? 0 : fontMetrics().height() / 2; }

// The inverse of borderRect(): turns the rectangle wanted for the border into the widget's larger
// geometry. A border top of 20 with a rise of 8 puts the widget's top at 12 - BorderWidth. Change
// both methods and the drawing in paintEvent together.
QRect ShadedFrame::geometryFor(const QRect& border) const {
  return border.adjusted(-BorderWidth, -BorderWidth - titleRise(), BorderWidth, BorderWidth);
}

QRect ShadedFrame::borderRect() const {
  return geometry().adjusted(BorderWidth, BorderWidth + titleRise(), -BorderWidth, -BorderWidth);
}

void ShrinkToFit(QLabel* label, int widthPx) {
  QFont font = label->font();
  // The loop stops at the first size not above 70 % of the start, so it can end just below that: 9
  // pt has the limit 6.3 and goes down to 6.25. A text still too wide then stays so. A font sized
  // in pixels reports a point size of -1, which ends the loop at once and keeps the font.
  const qreal smallest = font.pointSizeF() * 0.7;
  while (QFontMetrics(font).horizontalAdvance(label->text()) > widthPx && font.pointSizeF() > smallest) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  label->setFont(font);
  label->resize(widthPx, label->height());
}

void ShadedFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A groove: a dark line with a light one inside it, then the reverse.
  const QRect outer = rect().adjusted(0, titleRise(), -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  // drawRect with a one-pixel pen covers one column and row more than the rectangle's size. In a
  // frame 100 pixels wide the dark line thus spans columns 0 to 98 and the light one 1 to 99, both
  // inside the widget.
  painter.drawRect(outer.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(outer.adjusted(1, 1, 0, 0));
  if (title().isEmpty()) return;
  const QFontMetrics metrics = fontMetrics();
  const QRect titleArea(BorderWidth + 6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  // Painted after the groove: the fill in the background colour opens the gap in its top line, two
  // pixels wider than the title on each side.
  painter.fillRect(titleArea, palette().color(backgroundRole()));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(titleArea, Qt::AlignCenter, title());
}

namespace {

// All coordinates are for the 48 x 48 pixmap of PictureIcon; another pixmap size needs a scale
// here.
void DrawPicture(QPainter& p, ButtonPicture picture) {
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(40, 40, 40), 1.5);
  p.setPen(outline);
  switch (picture) {
    case ButtonPicture::Calculator: {
      p.setBrush(QColor(200, 200, 190));
      p.drawRoundedRect(QRectF(12, 4, 24, 40), 3, 3);
      p.setBrush(QColor(150, 190, 150));
      p.drawRect(QRectF(15, 8, 18, 8));
      p.setBrush(QColor(90, 90, 90));
      for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) p.drawRect(QRectF(15.5 + col * 6, 20 + row * 6, 4, 4));
      }
      break;
    }
    case ButtonPicture::Chart: {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 6, 36, 36));
      p.setPen(QPen(QColor(0, 160, 0), 1));
      for (int k = 1; k < 6; ++k) p.drawLine(QPointF(6 + 6 * k, 42), QPointF(6 + 6 * k, 6));
      p.setPen(QPen(Qt::black, 1.5));
      QPainterPath saturation(QPointF(6, 36));
      saturation.cubicTo(QPointF(24, 32), QPointF(32, 20), QPointF(40, 6));
      // Without this the white brush of the chart's ground would fill the area between the curve
      // and its chord.
      p.setBrush(Qt::NoBrush);
      p.drawPath(saturation);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(127, 127, 0));
      p.drawRect(QRectF(20, 26, 8, 10));
      break;
    }
    case ButtonPicture::Door: {
      p.setBrush(QColor(150, 100, 60));
      p.drawRect(QRectF(14, 4, 20, 40));
      p.setBrush(QColor(230, 200, 60));
      p.drawEllipse(QPointF(30, 25), 2, 2);
      p.setPen(QPen(QColor(40, 40, 40), 2));
      p.drawLine(QPointF(38, 24), QPointF(46, 24));
      p.drawLine(QPointF(42, 20), QPointF(46, 24));
      p.drawLine(QPointF(42, 28), QPointF(46, 24));
      break;
    }
    case ButtonPicture::Diskette: {
      p.setBrush(QColor(40, 60, 140));
      p.drawRect(QRectF(8, 6, 32, 36));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(15, 6, 18, 12));
      p.setBrush(QColor(40, 60, 140));
      p.drawRect(QRectF(27, 8, 4, 8));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(12, 24, 24, 16));
      break;
    }
    case ButtonPicture::Ok: {
      p.setPen(QPen(QColor(0, 140, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(10, 26), QPointF(20, 36), QPointF(38, 12)}));
      break;
    }
    case ButtonPicture::Cancel: {
      p.setPen(QPen(QColor(190, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 12), QPointF(36, 36));
      p.drawLine(QPointF(36, 12), QPointF(12, 36));
      break;
    }
  }
}

}  // namespace

QIcon PictureIcon(ButtonPicture picture) {
  QPixmap pixmap(48, 48);
  // A new pixmap's pixels are undefined until filled; the transparent ground lets the button's
  // face show around the picture.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  DrawPicture(painter, picture);
  painter.end();
  return QIcon(pixmap);
}

PictureButton::PictureButton(ButtonPicture picture, const QString& word, QWidget* parent)
    : QPushButton(PictureIcon(picture), word, parent) {
  // Counts for the button's size hint; paintEvent works out the picture's side from the face
  // instead.
  setIconSize(QSize(20, 20));
}

void PictureButton::paintEvent(QPaintEvent*) {
  // The bevel and focus as the style draws a push button, then the picture
  // above its word, which fits the buttons' small faces.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const int textHeight = fontMetrics().height();
  // The picture is a square in the height left above the word: a face of 60 x 40 with a text
  // height of 16 gives 24. On a very small face the minimum of 8 wins, and picture and word may
  // overlap.
  const int side = std::max(8, std::min(face.width(), face.height() - textHeight));
  const QRect pictureArea(face.center().x() - side / 2, face.top(), side, side);
  const QPoint pressedShift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
  icon().paint(&painter, pictureArea.translated(pressedShift), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled);
  // QRect::bottom() is the last row inside, hence the + 1: in rows 0 to 39, a word 16 high takes
  // 24 to 39.
  const QRect wordArea(face.left(), face.bottom() - textHeight + 1, face.width(), textHeight);
  painter.drawItemText(wordArea.translated(pressedShift), Qt::AlignHCenter | Qt::AlignVCenter,
                       palette(), isEnabled(), text(), QPalette::ButtonText);
}

namespace {

// A field of digits only (a month, a day, an hour) takes neither a point
// nor a comma; every other field takes the comma as its decimal point.
bool TakesDecimals(const QString& allowed) { return allowed.isEmpty() || allowed.contains(QLatin1Char('.')); }

// Every change of the field's text passes here, typed, pasted, dropped or
// chosen from the context menu: a comma becomes the decimal point, then a
// text holding a character the field does not take is refused whole, so
// that "1e308" or "NaN" never gets into a field of digits and ".".
class NumberFieldValidator : public QValidator {
public:
  NumberFieldValidator(const QString& allowed, QObject* parent) : QValidator(parent), allowed_(allowed) {}
  State validate(QString& input, int&) const override {
    // The line edit takes over the changed input, so "12,5" shows as "12.5"; one character
    // replaces one, which leaves the cursor position valid.
    if (TakesDecimals(allowed_)) input.replace(QLatin1Char(','), QLatin1Char('.'));
    if (allowed_.isEmpty()) return Acceptable;
    for (const QChar c : input) {
      // Invalid, not Intermediate, makes the line edit drop the change and keep its former text.
      // Only the characters are judged: "1.2.3" passes where digits and the point are allowed, so
      // whether the text is a number is for its reader to check.
      if (!allowed_.contains(c)) return Invalid;
    }
    return Acceptable;
  }

private:
  QString allowed_;
};

QString AllowedCharacters(const EntryField& field) {
  return QString::fromLatin1(field.characters.data(), static_cast<qsizetype>(field.characters.size()));
}

}  // namespace

FilteredEdit::FilteredEdit(const EntryField& field, QWidget* parent)
    : QLineEdit(parent), allowed_(AllowedCharacters(field)) {
  setMaxLength(static_cast<int>(field.maxLength));
  // setValidator takes no ownership; the field as parent deletes the validator.
  setValidator(new NumberFieldValidator(allowed_, this));
}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Shortcuts such as Ctrl+A or Ctrl+V are not typed characters.
  const bool shortcut =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Backspace, Enter and the arrow keys give no printable text, so they skip the filter and never
  // emit characterTyped().
  const bool printable = !shortcut && !text.isEmpty() && text.at(0).isPrint();
  if (printable && !allowed_.isEmpty()) {
    for (const QChar c : text) {
      // The comma is the decimal point; the validator writes it as one.
      const bool decimalComma = c == QLatin1Char(',') && TakesDecimals(allowed_);
      if (!allowed_.contains(decimalComma ? QLatin1Char('.') : c)) return;  // refused as typed
    }
  }
  // Compared afterwards because an accepted key may still change nothing, as in a field already at
  // its maximum length; characterTyped() then stays silent.
  const QString before = this->text();
  QLineEdit::keyPressEvent(event);
  if (printable && this->text() != before) emit characterTyped();
}

QPushButton* AddCopyAndCloseButtons(QDialog& dialog, QBoxLayout& layout, QLabel* copied) {
  auto* buttons = new QDialogButtonBox(&dialog);
  // The action role does not close the dialog; the button is returned so that the caller can
  // connect the copying.
  QPushButton* copy = buttons->addButton(QStringLiteral("Copiar"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("copy"));
  // Keeps the copy button from becoming the default when it gets the focus, so that Enter stays
  // with the close button.
  copy->setAutoDefault(false);
  QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (copied == nullptr) {
    layout.addWidget(buttons);
    return copy;
  }
  copied->setObjectName(QStringLiteral("copied"));
  auto* foot = new QHBoxLayout;
  // The stretch of 1 gives the label all the spare width and keeps the buttons at the right.
  foot->addWidget(copied, 1);
  foot->addWidget(buttons);
  layout.addLayout(foot);
  return copy;
}

}  // namespace termalis
