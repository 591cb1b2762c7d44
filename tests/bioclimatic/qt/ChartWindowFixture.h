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
#include "psychro/PointReadout.h"
#include "support/CoreFakes.h"
#include "support/ChartProbes.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

namespace termalis::test {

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
