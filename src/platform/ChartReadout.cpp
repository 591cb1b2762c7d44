#include "platform/ChartReadout.h"

#include <QFontMetrics>
#include <QWidget>

#include <cstdint>

#include "platform/PainterSurface.h"
#include "psychro/ChartGrid.h"
#include "psychro/PointReadout.h"

namespace termalis {
namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

ChartReadout::ChartReadout(QWidget& window, Rect& markRect, ReadoutLayout layout)
    : window_(window), markRect_(markRect), layout_(std::move(layout)) {}

void ChartReadout::click(int x, int y) {
  const auto point = ReadOutChartPoint(x, y);
  if (!point) return;
  repaintArea(ToQRect(markRect_));
  markRect_ = point->marker;
  if (!point->belowSaturation) return;

  // The new texts replace the old ones, whose longer tail must go as well.
  QRegion changed(ToQRect(markRect_));
  if (textsShown_) changed += textArea();
  markerShown_ = true;
  marker_ = markRect_;
  textsShown_ = true;
  temperature_ = QString::fromStdString(point->temperature);
  humidity_ = QString::fromStdString(point->humidity);
  changed += textArea();
  window_.update(changed);
}

void ChartReadout::repaintArea(const QRect& area) {
  if (markerShown_ && ToQRect(marker_).intersects(area)) markerShown_ = false;
  if (textsShown_ && textArea().intersects(area)) textsShown_ = false;
  window_.update(area);
}

void ChartReadout::clear() {
  markerShown_ = false;
  textsShown_ = false;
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

void ChartReadout::paint(DrawingSurface& surface) const {
  if (!markerShown_ && !textsShown_) return;
  surface.save();
  if (markerShown_) {
    surface.setBrush(Black);
    surface.fillRect(marker_);
  }
  if (textsShown_) {
    surface.setFont(ChartFontF2);
    const QColor background = window_.palette().color(window_.backgroundRole());
    surface.setTextBackground(
        true, {static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
               static_cast<std::uint8_t>(background.blue())});
    for (const ReadoutLayout::Label& label : layout_.labels) surface.textOut(label.x, label.y, label.text);
    surface.textOut(layout_.temperatureX, layout_.temperatureY, temperature_.toStdString());
    surface.textOut(layout_.humidityX, layout_.humidityY, humidity_.toStdString());
  }
  surface.restore();
}

}  // namespace termalis
