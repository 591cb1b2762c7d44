/*
 * Keeps what is shown over a chart after a click: a marker with temperature and humidity texts,
 * and a ring with detail texts. click(), showDetails() and dropDetails() change the stored items
 * and ask the window to update just the areas touched; paint() later draws whatever is still
 * flagged as shown. The area functions must match what paint() draws, with the same fonts and
 * offsets, or traces would stay on screen.
 */
#include "platform/ChartReadout.h"

#include <QFontMetrics>
#include <QWidget>

#include <cstdint>

#include "platform/PainterSurface.h"
#include "psychro/ChartGrid.h"
#include "psychro/PointReadout.h"

namespace termalis {
namespace {

// The right and bottom of a Rect lie outside it, so the differences are the size: 10 to 13 gives a
// width of 3.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

ChartReadout::ChartReadout(QWidget& window, Rect& markRect, ReadoutLayout layout)
    : window_(window), markRect_(markRect), layout_(std::move(layout)) {}

bool ChartReadout::click(int x, int y) {
  const auto point = ReadOutChartPoint(x, y);
  if (!point) return false;
  // This runs while markRect_ still holds the previous mark, and drops any item that touches it. A
  // point not below saturation then moves markRect_ but shows no new marker or texts.
  repaintArea(ToQRect(markRect_));
  markRect_ = point->marker;
  if (!point->belowSaturation) return false;

  // The new texts replace the old ones, whose longer tail must go as well.
  QRegion changed(ToQRect(markRect_));
  // The text area is measured from the stored strings, so it is taken once before they change and
  // once after.
  if (textsShown_) changed += textArea();
  markerShown_ = true;
  marker_ = markRect_;
  textsShown_ = true;
  temperature_ = QString::fromStdString(point->temperature);
  humidity_ = QString::fromStdString(point->humidity);
  changed += textArea();
  window_.update(changed);
  return true;
}

void ChartReadout::showDetails(Rect pointSquare, std::vector<PlacedText> texts) {
  // The old ring and details must be dropped first, while their positions are still stored to be
  // repainted.
  dropDetails();
  ringShown_ = true;
  ring_ = pointSquare;
  detailsShown_ = true;
  details_ = std::move(texts);
  window_.update(QRegion(ringArea()) + detailsArea());
}

void ChartReadout::dropDetails() {
  QRegion changed;
  if (ringShown_) changed += ringArea();
  if (detailsShown_) changed += detailsArea();
  ringShown_ = false;
  detailsShown_ = false;
  if (!changed.isEmpty()) window_.update(changed);
}

void ChartReadout::repaintArea(const QRect& area) {
  // An item that touches the area at all is dropped whole, and later paints leave it out.
  if (markerShown_ && ToQRect(marker_).intersects(area)) markerShown_ = false;
  if (textsShown_ && textArea().intersects(area)) textsShown_ = false;
  if (ringShown_ && ringArea().intersects(area)) ringShown_ = false;
  if (detailsShown_ && detailsArea().intersects(area)) detailsShown_ = false;
  window_.update(area);
}

// Only the flags change; no repaint is asked for here.
void ChartReadout::clear() {
  markerShown_ = false;
  textsShown_ = false;
  ringShown_ = false;
  detailsShown_ = false;
}

QRect ChartReadout::textArea() const {
  const QFontMetrics metrics(PainterSurface::FittedFont(ChartFontF2));
  QRect area(layout_.temperatureX, layout_.temperatureY, metrics.horizontalAdvance(temperature_),
             metrics.height());
  area |= QRect(layout_.humidityX, layout_.humidityY, metrics.horizontalAdvance(humidity_), metrics.height());
  for (const ReadoutLayout::Label& label : layout_.labels) {
    area |=
        QRect(label.x, label.y, metrics.horizontalAdvance(QString::fromUtf8(label.text)), metrics.height());
  }
  // A pixel of margin all round for the glyphs' overhang.
  return area.adjusted(-1, -1, 1, 1);
}

// The ring stands three units off the point's square; a unit of margin.
QRect ChartReadout::ringArea() const { return ToQRect(ring_).adjusted(-4, -4, 4, 4); }

QRect ChartReadout::detailsArea() const {
  const QFontMetrics metrics(PainterSurface::FittedFont(DetailsFont));
  // A null rectangle adds nothing to a union, so the area does not stretch to the origin.
  QRect area;
  for (const PlacedText& text : details_) {
    area |= QRect(text.x, text.y, metrics.horizontalAdvance(text.text), metrics.height());
  }
  return area.adjusted(-1, -1, 1, 1);
}

void ChartReadout::paint(DrawingSurface& surface) const {
  if (!markerShown_ && !textsShown_ && !ringShown_ && !detailsShown_) return;
  surface.save();
  if (markerShown_) {
    surface.setBrush(Black);
    surface.fillRect(marker_);
  }
  if (ringShown_) {
    // An open square, so that the point inside stays seen.
    const Rect r{ring_.left - 3, ring_.top - 3, ring_.right + 3, ring_.bottom + 3};
    surface.setPen(Black, 1);
    surface.moveTo(r.left, r.top);
    surface.lineTo(r.right, r.top);
    surface.lineTo(r.right, r.bottom);
    surface.lineTo(r.left, r.bottom);
    surface.lineTo(r.left, r.top);
  }
  // The texts are opaque in the window's own background colour, so they cover the chart lines
  // beneath them.
  const QColor background = window_.palette().color(window_.backgroundRole());
  surface.setTextBackground(
      true, {static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
             static_cast<std::uint8_t>(background.blue())});
  if (textsShown_) {
    surface.setFont(ChartFontF2);
    for (const ReadoutLayout::Label& label : layout_.labels) surface.textOut(label.x, label.y, label.text);
    surface.textOut(layout_.temperatureX, layout_.temperatureY, temperature_.toStdString());
    surface.textOut(layout_.humidityX, layout_.humidityY, humidity_.toStdString());
  }
  if (detailsShown_) {
    surface.setFont(DetailsFont);
    for (const PlacedText& text : details_) surface.textOut(text.x, text.y, text.text.toStdString());
  }
  // Pen, brush, font and text background go back to what the caller had set.
  surface.restore();
}

}  // namespace termalis
