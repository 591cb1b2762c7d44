#include "platform/PainterSurface.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>

#include <map>
#include <tuple>

namespace termalis {

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setBackgroundMode(Qt::TransparentMode);
}

void PainterSurface::save() {
  painter_.save();
  saved_.emplace_back(position_, escapement_);
}

void PainterSurface::restore() {
  painter_.restore();
  if (!saved_.empty()) {
    std::tie(position_, escapement_) = saved_.back();
    saved_.pop_back();
  }
}

void PainterSurface::setPen(Rgb colour, int width) {
  QPen pen(ToQColor(colour));
  pen.setWidth(width);  // 0 is Qt's cosmetic hairline, the thinnest line the device draws
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void PainterSurface::setBrush(Rgb colour) {
  painter_.setBrush(ToQColor(colour));
}

QFont PainterSurface::FittedFont(const FontRequest& request) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setStyleHint(QFont::Serif, QFont::PreferMatch);
  font.setWeight(QFont::Normal);
  font.setHintingPreference(QFont::PreferNoHinting);
  // A letter spacing given, even the font's own 100 %, turns the ligatures
  // off and nothing else: "ff" and "fi" stay two letters instead of one
  // glyph, so that a digest copied out of a PDF is the digest.
  font.setLetterSpacing(QFont::PercentageSpacing, 100.0);
  // The request gives the character cell (ascent and descent); Qt sizes by
  // the em, so scale the em until the cell height matches.
  font.setPixelSize(request.height);
  const double cell = QFontMetricsF(font).height();
  if (cell > 0) font.setPixelSize(std::max(1, qRound(request.height * request.height / cell)));
  // The average width is that of running text: the mean advance of the 52
  // Latin letters, which is what labels are measured against.
  const double average = QFontMetricsF(font).horizontalAdvance(LatinLetters) / 52.0;
  if (average > 0 && request.averageWidth > 0) {
    font.setStretch(std::clamp(qRound(100.0 * request.averageWidth / average), 1, 4000));
  }
  return font;
}

void PainterSurface::setFont(const FontRequest& font) {
  // A drawing asks for the same few fonts again and again; each is fitted once.
  const std::pair<int, int> key{font.height, font.averageWidth};
  auto fitted = fonts_.find(key);
  if (fitted == fonts_.end()) fitted = fonts_.emplace(key, FittedFont(font)).first;
  painter_.setFont(fitted->second);
  escapement_ = font.escapement;
}

void PainterSurface::setTextBackground(bool opaque, Rgb colour) {
  painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(ToQColor(colour));
}

void PainterSurface::moveTo(int x, int y) { position_ = QPointF(x, y); }

void PainterSurface::lineTo(int x, int y) {
  const QPointF to(x, y);
  painter_.drawLine(position_, to);
  position_ = to;
}

void PainterSurface::rectangle(Rect r) {
  // The outline covers left..right-1 and top..bottom-1, white inside. A full
  // year draws 8760 of these, so a thin outline is laid down as two solid
  // fills, the frame's colour and then the white inside, which the raster
  // engine does far faster than stroking the outline.
  const QPen pen = painter_.pen();
  if (pen.widthF() > 1.0) {
    const QBrush brush = painter_.brush();
    painter_.setBrush(Qt::white);
    painter_.drawRect(QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    painter_.setBrush(brush);
    return;
  }
  const QRectF outer(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // Width 1 is one chart unit; width 0 one device pixel, whatever the scale.
  const QTransform& transform = painter_.worldTransform();
  const double across = pen.widthF() > 0 ? 1.0 : 1.0 / std::max(std::abs(transform.m11()), 1e-9);
  const double down = pen.widthF() > 0 ? 1.0 : 1.0 / std::max(std::abs(transform.m22()), 1e-9);
  painter_.fillRect(outer, pen.color());
  const QRectF inner = outer.adjusted(across, down, -across, -down);
  if (inner.width() > 0 && inner.height() > 0) painter_.fillRect(inner, Qt::white);
}

void PainterSurface::fillRect(Rect r) {
  painter_.fillRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top), painter_.brush());
}

void PainterSurface::textOut(int x, int y, std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  painter_.save();
  painter_.setPen(Qt::black);  // text has its own colour, whatever pen draws the lines
  painter_.translate(x, y);
  if (escapement_ != 0) painter_.rotate(-escapement_ / 10.0);
  const QFontMetricsF metrics(painter_.font());
  painter_.drawText(QPointF(0, metrics.ascent()), text);
  painter_.restore();
}

}  // namespace termalis
