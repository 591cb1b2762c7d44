#pragma once

// What the tests of the chart windows and dialogs look at: the sample year
// loaded as a user loads it, and the colours of a chart's pixels.

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include "climate/LoadClimate.h"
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

}  // namespace termalis::test
