#pragma once

// What the tests of the chart windows and dialogs look at: the sample year
// loaded as a user loads it, and the colours of a chart's pixels.

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "climate/LoadClimate.h"
#include "draw/RecordingSurface.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis::test {

// Loads the sample year in all-hours mode straight through the core.
inline void LoadSaoPaulo(ClimateData& climate) {
  FixedPlotParameters none;
  const LoadResult result = LoadClimate(DataFile("SAO_PAULO.TRY"), PlotMode::AllHours, none, climate);
  ASSERT_EQ(result.status, LoadStatus::Ok) << result.message;
  EXPECT_EQ(none.questions, 0);
}

inline QColor PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// True when a pixel of the colour lies within `reach` pixels of (x, y):
// lines wider than one pixel may fall on either side of their coordinate.
inline bool ColourNear(const QImage& image, int x, int y, QColor colour, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (image.pixelColor(x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

inline int CountColour(const QImage& image, QColor colour, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

// The outline of a drawn text from its font's cell, turned by its
// escapement: its characters' count times their average width along its
// line, and the cell's height below its top sixth, the internal leading
// (the zone legend's rows of a 12-unit font stand 10 apart). Trailing blanks
// draw nothing; half a unit off each side, so that texts side by side do
// not count as overlapping.
inline QPolygonF TextOutline(const RecordingSurface::Operation& op) {
  std::string text = op.text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const double length = QString::fromStdString(text).size() * op.font.averageWidth - 1.0;
  const double leading = op.font.height / 6 + 0.5;
  const double height = op.font.height - leading - 0.5;
  const double angle = op.font.escapement / 10.0 * M_PI / 180.0;
  // Along the line and down from it, with y growing downward.
  const QPointF along(std::cos(angle), -std::sin(angle));
  const QPointF down(std::sin(angle), std::cos(angle));
  const QPointF origin = QPointF(op.x, op.y) + along * 0.5 + down * leading;
  return QPolygonF({origin, origin + along * length, origin + along * length + down * height, origin + down * height,
                    origin});
}

// Each pair of drawn texts whose outlines overlap, as "a" / "b".
inline std::vector<std::string> OverlappingTexts(const RecordingSurface& drawn) {
  const auto texts = drawn.ofKind(RecordingSurface::Kind::Text);
  std::vector<std::string> overlaps;
  for (std::size_t a = 0; a < texts.size(); ++a) {
    const QPolygonF first = TextOutline(texts[a]);
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      if (first.intersects(TextOutline(texts[b]))) overlaps.push_back('"' + texts[a].text + "\" / \"" + texts[b].text + '"');
    }
  }
  return overlaps;
}

}  // namespace termalis::test
