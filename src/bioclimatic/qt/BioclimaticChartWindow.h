#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <string>

#include "bioclimatic/BioclimaticChart.h"
#include "draw/DrawingSurface.h"
#include "platform/WindowMessages.h"

namespace termalis {

class Prompts;
struct ProgramState;

// The marks of the last read-out, drawn over the chart until a repaint
// request for their area takes them away.
struct ChartReadout {
  bool markerShown = false;
  Rect marker;           // the black square of the read-out point
  bool textsShown = false;
  QString temperature;   // "25.0 [°C]  "
  QString humidity;      // "10 [g/kg]  "
};

// The value text of a read-out temperature t [°C]: its whole part and its
// tenth, "25.0 [°C]  "; a tenth that rounds to 10 carries into the whole part.
std::string FormatReadoutTemperature(double t);
// The value text of a read-out humidity ratio [g/kg], rounded to whole g/kg.
std::string FormatReadoutHumidity(double gramsPerKg);

// The child window of the bioclimatic activity: the chart with its points
// and zones, the read-out under a left click, the clear under a right click,
// and the commands the main window forwards as messages.
class BioclimaticChartWindow : public QWidget, public MessageReceiver {
  Q_OBJECT
public:
  // Sets the main window's title, creates the chart printer and computes the
  // grid tables at standard pressure; the window shows at (0, 0) of clientArea.
  BioclimaticChartWindow(QWidget* clientArea, ProgramState& state, Prompts& prompts);
  ~BioclimaticChartWindow() override;

  // UM_SHOW_ZONES, UM_CLIMATE_LOADED, UM_PRINT_CHART, UM_PRINTER_SETUP,
  // UM_PRINT_SCALE and UM_CLOSE_CHART; false for any other message.
  bool receiveMessage(int message) override;

  const ChartReadout& readout() const { return readout_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  BioclimaticChartView view() const;
  void readOut(int x, int y);
  void clearChart();
  void printChart();
  void runClosingSteps();
  // Asks for a repaint of the area with its background erased; the read-out
  // marks it covers are not drawn again.
  void repaintArea(const QRect& area);
  QRect readoutTextArea() const;
  void drawReadout(QPainter& painter) const;

  ProgramState& state_;
  Prompts& prompts_;
  ChartReadout readout_;
  bool closed_ = false;
};

}  // namespace termalis
