/*
 * Runs the bioclimatic chart's window: it paints the chart, answers mouse clicks and carries out
 * the main window's commands. Painting, printing and exporting all draw from the same view(), so
 * paper and file follow what is shown. The climate, the zones flag and the chart state are
 * references to objects owned elsewhere, which must outlive the window and which it changes. The
 * ring, nearest_ and the panel are kept in step by updatePanel, which runs after each click
 * read-out and each repaintArea. Closing empties the climate and releases the printer once.
 */
#include "bioclimatic/qt/BioclimaticChartWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include <array>

#include "bioclimatic/qt/NearestHourPanel.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "platform/ChartPrinting.h"
#include "platform/ChartState.h"
#include "platform/PainterSurface.h"
#include "platform/Prompts.h"
#include "platform/WindowExport.h"
#include "platform/WaitCursor.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

const QString AnalysisTitle = QStringLiteral("Termalis 1.5 - [Análise Bioclimática]");
const QString StartTitle = QStringLiteral("Termalis 1.5");
const QString WhyCaption = QStringLiteral("Por que esta zona?");

}  // namespace

BioclimaticChartWindow::BioclimaticChartWindow(QWidget* clientArea, MainWindowLink mainWindow,
                                               ClimateData& climate, bool& zonesShown, ChartState& charts,
                                               Prompts& prompts)
    : QWidget(clientArea),
      mainWindow_(mainWindow),
      climate_(climate),
      zonesShown_(zonesShown),
      charts_(charts),
      prompts_(prompts),
      readout_(*this, charts.readoutMarkRect,
               {{{370, 380, "Temp. Ar:"}, {370, 400, "Razão de Umidade:"}}, 440, 380, 500, 400}) {
  setWindowTitle(QStringLiteral("Estratégias"));
  setGeometry(0, 0, 600, 480);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
  setAutoFillBackground(true);

  panel_ = new NearestHourPanel(this);
  connect(panel_->whyButton(), &QPushButton::clicked, this, [this] { explainZone(); });

  mainWindow_.setTitle(AnalysisTitle);
  // The tables are shared with the other chart, so whatever they hold is marked not ready before
  // they are computed anew at standard pressure.
  charts_.gridTables.gridTablesReady = false;
  zonesShown_ = false;
  charts_.printing.chartPrinter = CreateChartPrinter();
  {
    // The inner block ends the WaitCursor before the window is repainted and shown.
    WaitCursor busy;
    ComputeChartGridTables(charts_.gridTables, StandardPressurePa);
  }
  repaintArea(rect());
  show();
}

// Covers a window destroyed without UM_CLOSE_CHART. The panel is still alive here, since Qt
// deletes child widgets later, in the base class destructor.
BioclimaticChartWindow::~BioclimaticChartWindow() { runClosingSteps(); }

// Lends compared_ as a plain pointer, so a view is built for each use and must not be kept beyond
// a reset of compared_.
BioclimaticChartView BioclimaticChartWindow::view() const {
  return {charts_.gridTables, climate_, zonesShown_, densityShown_, compared_.get()};
}

void BioclimaticChartWindow::showComparedClimate(std::unique_ptr<ClimateData> compared) {
  compared_ = std::move(compared);
  repaintArea(rect());
}

bool BioclimaticChartWindow::receiveMessage(int message) {
  switch (message) {
    case UM_SHOW_ZONES:
      zonesShown_ = true;
      repaintArea(rect());
      return true;
    case UM_CLIMATE_LOADED:
      compared_.reset();
      repaintArea(rect());
      return true;
    case UM_TOGGLE_DENSITY:
      densityShown_ = !densityShown_;
      repaintArea(rect());
      return true;
    case UM_PRINT_CHART:
      printChart();
      return true;
    case UM_PRINTER_SETUP:
      RunPrinterSetup(this, charts_.printing, prompts_);
      return true;
    case UM_EXPORT_CHART: {
      // The chart as printed, without the read-out, as the tool draws it.
      const BioclimaticChartView chart = view();
      const QString climatePath =
          climate_.climateLoaded && climate_.year ? QString::fromStdString(climate_.year->name) : QString();
      // The lambda refers to the local chart, so all drawing has to be finished when this call
      // returns.
      ExportChartFromWindow(this, prompts_, width(), height(),
                            [&chart](DrawingSurface& surface) { PaintBioclimaticChart(surface, chart); },
                            SuggestedFileName(climatePath, QStringLiteral("png")), chartTitle());
      return true;
    }
    case UM_PRINT_SCALE:
      RunScaleDialog(this, charts_.printing, prompts_);
      return true;
    case UM_CLOSE_CHART:
      runClosingSteps();
      hide();
      // Deletion waits for the event loop, because this object's own method is still running.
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
    // Painted after the chart so that the read-out lies on top; the surface is destroyed before
    // the painter it draws through.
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

void BioclimaticChartWindow::readOut(int x, int y) {
  if (readout_.click(x, y)) {
    showNearestHour(x, y);
  } else if (nearest_) {
    // Nothing new read out (above saturation): the details stay, ringed still.
    readout_.showDetails(nearest_->square, {});
  }
  // Must come last: the steps above may have drawn or dropped the ring, and the panel follows what
  // they left.
  updatePanel();
}

void BioclimaticChartWindow::showNearestHour(int x, int y) {
  const std::optional<int> index =
      climate_.climateLoaded ? NearestPlottedPoint(climate_.points, x, y) : std::nullopt;
  // No climate, or no point near enough. Only the ring is dropped here; nearest_ keeps its old
  // value until readOut calls updatePanel, which clears it and hides the panel.
  if (!index) {
    readout_.dropDetails();
    return;
  }
  nearest_ = ReadOutPlottedPoint(climate_.points, *index);
  const HourReadoutTexts texts = HourReadoutTextsOf(
      *nearest_, climate_.stationPressurePa, HourOfPlottedPoint(climate_.points, *index, climate_.year.get()));
  QStringList lines = {QString::fromStdString(texts.when + " — " + texts.zone)};
  for (const std::string& property : texts.properties) lines.push_back(QString::fromStdString(property));
  if (!texts.site.empty()) lines.push_back(QString::fromStdString(texts.site));
  // On the chart only the ring: the texts go in the panel.
  readout_.showDetails(nearest_->square, {});
  panel_->showLines(lines);
}

// The panel goes with the ring, when a click far from every point or a
// repaint of the whole chart takes it away.
void BioclimaticChartWindow::updatePanel() {
  // nearest_ is cleared first because the next line decides from it whether the panel stays.
  if (!readout_.ringShown()) nearest_.reset();
  if (!nearest_) panel_->hide();
}

void BioclimaticChartWindow::explainZone() {
  if (!nearest_) return;
  prompts_.message(this, QString::fromStdString(ZoneExplanationText(*nearest_)), WhyCaption,
                   MessageIcon::Information, MessageButtons::Ok);
}

void BioclimaticChartWindow::clearChart() {
  if (climate_.climateLoaded) climate_.points.pointCount = 0;
  mainWindow_.setTitle(AnalysisTitle);
  climate_.climateLoaded = false;
  zonesShown_ = false;
  compared_.reset();
  repaintArea(rect());
  // What needs a climate in the main window's menus goes grey.
  mainWindow_.send(UM_CLIMATE_CLEARED);
}

void BioclimaticChartWindow::printChart() {
  // Without a printer, for instance after the closing steps have released it, the command does
  // nothing.
  if (!charts_.printing.chartPrinter) return;
  const BioclimaticChartView chart = view();
  PrintChart(this, charts_.printing, prompts_, QStringLiteral("TERMALIS"),
             [&chart](DrawingSurface& surface) { PaintBioclimaticChart(surface, chart); }, chartTitle());
}

QString BioclimaticChartWindow::chartTitle() const {
  // Both checks are needed: clearChart leaves year set while climateLoaded is false, and a null
  // year could not be dereferenced below.
  if (!climate_.climateLoaded || !climate_.year) return {};
  return QString::fromStdString(ClimateChartTitle(*climate_.year));
}

void BioclimaticChartWindow::runClosingSteps() {
  // After UM_CLOSE_CHART the destructor calls this again, at some later time. The printer, points
  // and title are shared, so a second run could take them from a chart window opened in between.
  if (closed_) return;
  closed_ = true;
  panel_->hide();
  compared_.reset();
  charts_.printing.chartPrinter.reset();
  if (climate_.climateLoaded) {
    climate_.points.pointCount = 0;
    climate_.climateLoaded = false;
  }
  mainWindow_.setTitle(StartTitle);
}

}  // namespace termalis
