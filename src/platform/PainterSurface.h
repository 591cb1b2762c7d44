#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <utility>
#include <vector>

#include "draw/DrawingSurface.h"

namespace termalis {

// The 52 Latin letters, whose mean advance is the width labels are measured
// against (wider, for proportional faces, than the font's average character width).
inline const QString LatinLetters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The drawing surface on a QPainter: the chart windows, the printed page and
// every image export. The caller sets the painter's transform (the page
// scale); pens and fonts are in chart units and scale with it.
class PainterSurface : public DrawingSurface {
public:
  explicit PainterSurface(QPainter& painter);

  void save() override;
  void restore() override;
  void setPen(Rgb colour, int width) override;
  void setBrush(Rgb colour) override;
  void setFont(const FontRequest& font) override;
  void setTextBackground(bool opaque, Rgb colour) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(Rect r) override;
  void fillRect(Rect r) override;
  void textOut(int x, int y, std::string_view utf8) override;

  // A serif font whose cell height and average character width are those asked for.
  static QFont FittedFont(const FontRequest& request);

private:
  QPainter& painter_;
  QPointF position_;
  int escapement_ = 0;
  std::vector<std::pair<QPointF, int>> saved_;
  std::map<std::pair<int, int>, QFont> fonts_;  // fitted fonts by cell height and average width
};

inline QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace termalis
