#pragma once

#include <QRect>
#include <QRegion>
#include <QString>

#include <vector>

#include "draw/DrawingSurface.h"

class QWidget;

namespace termalis {

// Where a chart window writes its read-out: fixed labels and the two values,
// in window units.
struct ReadoutLayout {
  struct Label {
    int x = 0;
    int y = 0;
    const char* text = "";
  };
  std::vector<Label> labels;
  int temperatureX = 0, temperatureY = 0;
  int humidityX = 0, humidityY = 0;
};

// A text of a point's details, placed in window units.
struct PlacedText {
  int x = 0;
  int y = 0;
  QString text;
};

// The read-out of a psychrometric chart window: a left click marks the point
// with a black square (the program-wide mark rectangle) and writes its dry
// bulb and humidity ratio. A window may add details of a plotted point: a
// ring around its square and texts of their own. The marks lie over the
// chart until a repaint of their area takes them away, as marks drawn
// straight on a window would.
class ChartReadout {
 public:
  // The font of the details' texts.
  static constexpr FontRequest DetailsFont{13, 6, 0};

  ChartReadout(QWidget& window, Rect& markRect, ReadoutLayout layout);

  // A left click at (x, y) of the window; true when it wrote new texts (the
  // click was in the chart area, below saturation).
  bool click(int x, int y);
  // Rings the square of a plotted point and writes the details' texts in
  // place of those shown before.
  void showDetails(Rect pointSquare, std::vector<PlacedText> texts);
  // Takes the ring and the details' texts away.
  void dropDetails();
  // Asks for a repaint of the area; the marks it covers are not drawn again.
  void repaintArea(const QRect& area);
  // Drops every mark; the caller repaints the window.
  void clear();
  // Draws the marks that are shown, the texts opaque in the window's
  // background colour, so that a shorter value covers a longer one.
  void paint(DrawingSurface& surface) const;

  bool markerShown() const { return markerShown_; }
  bool textsShown() const { return textsShown_; }
  bool ringShown() const { return ringShown_; }
  bool detailsShown() const { return detailsShown_; }
  Rect ring() const { return ring_; }                            // the ringed point's square
  const std::vector<PlacedText>& details() const { return details_; }
  Rect marker() const { return marker_; }
  const QString& temperature() const { return temperature_; }  // "25.0 [°C]  "
  const QString& humidity() const { return humidity_; }        // "10 [g/kg]  "

 private:
  QRect textArea() const;
  QRect ringArea() const;
  QRect detailsArea() const;

  QWidget& window_;
  Rect& markRect_;
  ReadoutLayout layout_;
  bool markerShown_ = false;
  Rect marker_;
  bool textsShown_ = false;
  QString temperature_;
  QString humidity_;
  bool ringShown_ = false;
  Rect ring_;
  bool detailsShown_ = false;
  std::vector<PlacedText> details_;
};

}  // namespace termalis
