#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "bioclimatic/qt/BioclimaticChartWindow.h"
#include "climate/ClimatePoints.h"
#include "climate/LoadClimate.h"
#include "platform/ChartState.h"
#include "psychro/ChartReadout.h"
#include "support/CoreFakes.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"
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

// A main window holding a freshly created chart window. The prompts outlive
// the windows, so that they check for unused answers last.
class ChartWindowTest : public ::testing::Test {
protected:
  ChartWindowTest() : main(std::make_unique<FakeMainWindow>()) {
    zonesShown = true;  // creation must clear it
    chart = new BioclimaticChartWindow(main->clientArea(), main->link(), climate, zonesShown, charts, prompts);
    main->setChild(chart);
    main->show();
  }

  QImage shot() const { return chart->grab().toImage(); }
  void click(Qt::MouseButton button, int x, int y) { QTest::mouseClick(chart, button, {}, QPoint(x, y)); }
  // Closes the chart as command 104 does and lets its deferred deletion run.
  void closeChart() {
    EXPECT_TRUE(SendWindowMessage(chart, UM_CLOSE_CHART));
    main->setChild(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ClimateData climate;
  bool zonesShown = false;
  ChartState charts;
  ScriptedPrompts prompts;
  std::unique_ptr<FakeMainWindow> main;
  QPointer<BioclimaticChartWindow> chart;
};

}  // namespace termalis::test
