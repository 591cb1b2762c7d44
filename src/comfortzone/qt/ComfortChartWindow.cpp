#include "comfortzone/qt/ComfortChartWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>


#include "bioclimatic/ChartGrid.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "platform/ChartPrinting.h"
#include "platform/PainterSurface.h"
#include "platform/ProgramState.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

const QString ChartTitle = QStringLiteral("Termalis 1.5 - [Zona de Conforto - PMV]");

void SetMainWindowTitle(const QString& title) {
  if (QWidget* main = FindWindowByClass(MainWindowClass)) main->setWindowTitle(title);
}

// The hourglass for the length of a computation.
class BusyCursor {
public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ComfortChartWindow::ComfortChartWindow(QWidget* clientArea, ProgramState& state, Prompts& prompts)
    : QWidget(clientArea),
      state_(state),
      prompts_(prompts),
      readout_(*this, state.readoutMarkRect,
               {{{10, 120, "Temp. Ar:"}, {10, 140, "Razão de Umidade:"}, {10, 180, "Carta de Temperatura:"}},
                80, 120, 135, 140}) {
  setWindowTitle(QStringLiteral("Carta Psicrométrica"));
  setGeometry(0, 0, 600, 475);
  setAutoFillBackground(true);
  state_.gridTables.gridTablesReady = false;
  state_.printing.chartPrinter = CreateChartPrinter();
  const ComfortValues& values = state_.comfort;
  inputs_.metabolicRate = values.MetabolicRate;
  inputs_.clothingInsulation = values.ClothingInsulation;
  inputs_.airVelocity = values.AirVelocity;
  inputs_.pmvLimit = values.ComfortRegionPmvLimit;
  inputs_.pressureKPa = values.ComfortRegionPressure;
  compute();
  show();
}

ComfortChartWindow::~ComfortChartWindow() {
  if (!closed_) releasePrinter();
}

bool ComfortChartWindow::receiveMessage(int message) {
  if (closed_) return false;
  switch (message) {
    case UM_EDIT_COMFORT_REGION: editComfortRegion(); return true;
    case UM_PRINT_CHART:
      PrintChart(this, state_.printing, prompts_, QStringLiteral("Termalis"),
                 [this](DrawingSurface& surface) {
                   DrawComfortChart(surface, state_.gridTables, grid_, inputs_);
                 });
      return true;
    case UM_PRINTER_SETUP: RunPrinterSetup(this, state_.printing, prompts_); return true;
    case UM_PRINT_SCALE: RunScaleDialog(this, state_.printing, prompts_); return true;
    case UM_CLOSE_COMFORT_ZONE_CHART: closeChart(); return true;
    default: return false;
  }
}

void ComfortChartWindow::compute() {
  {
    BusyCursor busy;
    ComputeComfortChart(inputs_, state_.gridTables, grid_);
  }
  readout_.clear();
  update();
}

void ComfortChartWindow::editComfortRegion() {
  ComfortRegionDialog dialog(this);
  if (prompts_.runDialog(dialog) != QDialog::Accepted) return;
  const ComfortRegionCheck check =
      CheckComfortRegion(dialog.pmvLimitText().toStdString(), dialog.pressureText().toStdString());
  if (check.refusal) {
    prompts_.message(this, QString::fromStdString(*check.refusal), QStringLiteral("Termalis"),
                     MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  inputs_.pmvLimit = check.region.pmvLimit;
  inputs_.pressureKPa = check.region.pressureKPa;
  repaint();
  compute();
}

void ComfortChartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterSurface surface(painter);
  paintChart(surface);
}

void ComfortChartWindow::paintChart(DrawingSurface& surface) const {
  DrawComfortChart(surface, state_.gridTables, grid_, inputs_);
  readout_.paint(surface);
}

void ComfortChartWindow::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    readout_.click(at.x(), at.y());
  } else if (event->button() == Qt::RightButton) {
    SetMainWindowTitle(ChartTitle);
    readout_.clear();
    update();
  }
}

void ComfortChartWindow::closeChart() {
  releasePrinter();
  closed_ = true;
  hide();
  deleteLater();
}

void ComfortChartWindow::releasePrinter() { state_.printing.chartPrinter.reset(); }

}  // namespace termalis
