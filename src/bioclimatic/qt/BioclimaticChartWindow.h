#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/HourReadout.h"
#include "climate/ClimatePoints.h"
#include "draw/DrawingSurface.h"
#include "platform/ChartReadout.h"
#include "platform/WindowMessages.h"


namespace termalis {

class NearestHourPanel;
class Prompts;
struct ChartState;
struct ClimateData;

// The child window of the bioclimatic activity: the chart with its points
// and zones, the read-out under a left click, the clear under a right click
// (told to the main window as UM_CLIMATE_CLEARED), and the commands the main window forwards as messages.
// A left click also rings the plotted point nearest it and reads it out
// (HourReadout) in a panel of its own: its date and hour, air and zone, and
// on request, through the button "Por que esta zona?", the classifier's tests.
class BioclimaticChartWindow : public QWidget, public MessageReceiver {
  Q_OBJECT
public:
  // Sets the main window's title, creates the chart printer and computes the
  // grid tables at standard pressure; the window shows at (0, 0) of clientArea.
  // Shows the loaded climate and whether the zones are shown; shares the grid
  // tables, the printer and the read-out marker with the other chart.
  BioclimaticChartWindow(QWidget* clientArea, MainWindowLink mainWindow, ClimateData& climate,
                         bool& zonesShown, ChartState& charts, Prompts& prompts);
  ~BioclimaticChartWindow() override;

  // UM_SHOW_ZONES, UM_CLIMATE_LOADED, UM_PRINT_CHART, UM_PRINTER_SETUP,
  // UM_PRINT_SCALE, UM_EXPORT_CHART, UM_CLOSE_CHART and UM_TOGGLE_DENSITY
  // (dots or hours per cell, for the window's life, printed and exported as
  // shown); false for any other message.
  bool receiveMessage(int message) override;

  const ChartReadout& readout() const { return readout_; }
  // The plotted point the read-out's details are of, while they are shown.
  const std::optional<HourReadout>& nearestHour() const { return nearest_; }
  // The panel of the nearest hour's details, shown while they are.
  NearestHourPanel* nearestHourPanel() const { return panel_; }
  bool densityShown() const { return densityShown_; }
  // A second climate drawn over the loaded one in its own colour, until a
  // right click, a new climate or the chart's closing takes it away.
  void showComparedClimate(std::unique_ptr<ClimateData> compared);
  const ClimateData* comparedClimate() const { return compared_.get(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  BioclimaticChartView view() const;
  void readOut(int x, int y);
  void showNearestHour(int x, int y);
  void explainZone();
  void updatePanel();
  void clearChart();
  void printChart();
  // The title line of an exported or printed chart: the climate's file and place; none without a climate.
  QString chartTitle() const;
  void runClosingSteps();
  void repaintArea(const QRect& area) {
    readout_.repaintArea(area);
    updatePanel();
  }

  MainWindowLink mainWindow_;
  ClimateData& climate_;
  bool& zonesShown_;
  ChartState& charts_;
  Prompts& prompts_;
  ChartReadout readout_;
  std::optional<HourReadout> nearest_;
  NearestHourPanel* panel_ = nullptr;
  std::unique_ptr<ClimateData> compared_;
  bool densityShown_ = false;
  bool closed_ = false;
};

}  // namespace termalis
