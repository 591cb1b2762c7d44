#include "bioclimatic/qt/BioclimaticChartWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include "bioclimatic/ChartGrid.h"
#include "climate/qt/WaitCursor.h"
#include "platform/ChartPrinting.h"
#include "platform/PainterSurface.h"
#include "platform/ProgramState.h"
#include "platform/Prompts.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

const QString AnalysisTitle = QStringLiteral("Termalis 1.5 - [Análise Bioclimática]");
const QString StartTitle = QStringLiteral("Termalis 1.5");

void SetMainWindowTitle(const QString& title) {
  if (QWidget* mainWindow = FindWindowByClass(MainWindowClass)) mainWindow->setWindowTitle(title);
}

}  // namespace

BioclimaticChartWindow::BioclimaticChartWindow(QWidget* clientArea, ProgramState& state, Prompts& prompts)
    : QWidget(clientArea),
      state_(state),
      prompts_(prompts),
      readout_(*this, state.readoutMarkRect,
               {{{370, 380, "Temp. Ar:"}, {370, 400, "Razão de Umidade:"}}, 440, 380, 500, 400}) {
  setWindowTitle(QStringLiteral("Estratégias"));
  setGeometry(0, 0, 600, 480);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
  setAutoFillBackground(true);

  SetMainWindowTitle(AnalysisTitle);
  state_.gridTables.gridTablesReady = false;
  state_.zonesShown = false;
  state_.printing.chartPrinter = CreateChartPrinter();
  {
    WaitCursor busy;
    ComputeChartGridTables(state_.gridTables, StandardPressurePa);
  }
  repaintArea(rect());
  show();
}

BioclimaticChartWindow::~BioclimaticChartWindow() { runClosingSteps(); }

BioclimaticChartView BioclimaticChartWindow::view() const {
  return {state_.gridTables, state_.climate, state_.zonesShown};
}

bool BioclimaticChartWindow::receiveMessage(int message) {
  switch (message) {
    case UM_SHOW_ZONES:
      state_.zonesShown = true;
      repaintArea(rect());
      return true;
    case UM_CLIMATE_LOADED:
      repaintArea(rect());
      return true;
    case UM_PRINT_CHART:
      printChart();
      return true;
    case UM_PRINTER_SETUP:
      RunPrinterSetup(this, state_.printing, prompts_);
      return true;
    case UM_PRINT_SCALE:
      RunScaleDialog(this, state_.printing, prompts_);
      return true;
    case UM_CLOSE_CHART:
      runClosingSteps();
      hide();
      deleteLater();
      return true;
    default:
      return false;
  }
}

void BioclimaticChartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  {
    PainterSurface surface(painter);
    PaintBioclimaticChart(surface, view());
    readout_.paint(surface);
  }
}

void BioclimaticChartWindow::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    readOut(at.x(), at.y());
  } else if (event->button() == Qt::RightButton) {
    clearChart();
  }
}

void BioclimaticChartWindow::readOut(int x, int y) { readout_.click(x, y); }

void BioclimaticChartWindow::clearChart() {
  if (state_.climate.climateLoaded) state_.climate.points.pointCount = 0;
  SetMainWindowTitle(AnalysisTitle);
  state_.climate.climateLoaded = false;
  state_.zonesShown = false;
  repaintArea(rect());
}

void BioclimaticChartWindow::printChart() {
  if (!state_.printing.chartPrinter) return;
  const BioclimaticChartView chart = view();
  PrintChart(this, state_.printing, prompts_, QStringLiteral("TERMALIS"),
             [&chart](DrawingSurface& surface) { PaintBioclimaticChart(surface, chart); });
}

void BioclimaticChartWindow::runClosingSteps() {
  if (closed_) return;
  closed_ = true;
  state_.printing.chartPrinter.reset();
  if (state_.climate.climateLoaded) {
    state_.climate.points.pointCount = 0;
    state_.climate.climateLoaded = false;
  }
  SetMainWindowTitle(StartTitle);
}

}  // namespace termalis
