#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

#include "analysis/StandardComfort.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortGrid.h"
#include "draw/DrawingSurface.h"
#include "platform/ChartReadout.h"
#include "platform/WindowMessages.h"

namespace termalis {

class Prompts;
struct ChartState;
struct ComfortValues;

// The comfort zone on the psychrometric chart, in the main window's client
// area: computed at creation from the five comfort values, redrawn for a new
// region, read out under a left click, cleared by a right click, printed with
// the print scale.
class ComfortChartWindow : public QWidget, public MessageReceiver {
  Q_OBJECT
public:
  // Takes its inputs from the comfort values; shares the grid tables, the
  // printer and the read-out marker with the other chart.
  ComfortChartWindow(QWidget* clientArea, MainWindowLink mainWindow, const ComfortValues& values,
                     ChartState& charts, Prompts& prompts);
  ~ComfortChartWindow() override;

  bool receiveMessage(int message) override;

  // The chart with the read-out marker and texts when they are shown, as the
  // window paints it.
  void paintChart(DrawingSurface& surface) const;

  const ComfortZoneInputs& inputs() const { return inputs_; }
  const ComfortGrid& grid() const { return grid_; }

  // A standard's zone over the chart's, for its met, clo and air speed at
  // the chart's pressure (computed again with a new region), on the screen,
  // the printout and the export, until taken off or the chart closes.
  void showStandardZone(analysis::ComfortStandard standard, const analysis::StandardZoneInputs& zone);
  void clearStandardZone();
  // The zone drawn over the chart's; null when there is none.
  const ComfortChartOverlay* standardZone() const { return overlay_ ? &overlay_->drawn : nullptr; }
  // "Conforto pelas Normas...": the dialog with the chart's met, clo and air
  // speed (or those of the standard's zone drawn), drawing here.
  void openStandardComfort();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void compute();
  void editComfortRegion();
  void closeChart();
  void releasePrinter();

  MainWindowLink mainWindow_;
  ChartState& charts_;
  Prompts& prompts_;
  ComfortZoneInputs inputs_;
  ComfortGrid grid_;
  struct StandardZone {
    analysis::ComfortStandard standard;
    analysis::StandardZoneInputs zone;
    ComfortChartOverlay drawn;
  };
  std::optional<StandardZone> overlay_;
  void computeStandardZone();

  // Drawn over the chart until the chart is drawn afresh: a new region, a right click.
  ChartReadout readout_;
  // Under "Carta de Temperatura:", the PMV and relative humidity of the point read out.
  static constexpr int PointTextX = 10, PointTextY = 200, PointTextLine = 20;
  QStringList pointTexts_;
  QStringList pointTextsAt(int x, int y) const;
  bool closed_ = false;
};

}  // namespace termalis
