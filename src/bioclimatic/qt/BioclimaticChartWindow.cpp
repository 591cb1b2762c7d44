#include "bioclimatic/qt/BioclimaticChartWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <array>

#include "climate/ClimatePoints.h"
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

// The nearest point's details, under the chart's own texts (which end at
// y = 415): when and zone on a line with the button at its right, then the
// air in three columns on two lines, and at a site with a station pressure
// its humidity ratio there, above the foot of the client area (475).
constexpr int DetailsTop = 420;
constexpr int DetailsLine = 13;
constexpr std::array<int, 3> PropertyColumns = {10, 170, 370};
constexpr int WhyButtonRight = 594, WhyButtonTop = 417, WhyButtonHeight = 20;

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

  whyButton_ = new QPushButton(WhyCaption, this);
  whyButton_->setObjectName(QStringLiteral("whyZone"));
  const int whyWidth = whyButton_->sizeHint().width();
  whyButton_->setGeometry(WhyButtonRight - whyWidth, WhyButtonTop, whyWidth, WhyButtonHeight);
  whyButton_->setFocusPolicy(Qt::NoFocus);
  whyButton_->hide();
  connect(whyButton_, &QPushButton::clicked, this, [this] { explainZone(); });

  mainWindow_.setTitle(AnalysisTitle);
  charts_.gridTables.gridTablesReady = false;
  zonesShown_ = false;
  charts_.printing.chartPrinter = CreateChartPrinter();
  {
    WaitCursor busy;
    ComputeChartGridTables(charts_.gridTables, StandardPressurePa);
  }
  repaintArea(rect());
  show();
}

BioclimaticChartWindow::~BioclimaticChartWindow() { runClosingSteps(); }

BioclimaticChartView BioclimaticChartWindow::view() const {
  return {charts_.gridTables, climate_, zonesShown_, densityShown_};
}

bool BioclimaticChartWindow::receiveMessage(int message) {
  switch (message) {
    case UM_SHOW_ZONES:
      zonesShown_ = true;
      repaintArea(rect());
      return true;
    case UM_CLIMATE_LOADED:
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
      ExportChartFromWindow(this, prompts_, width(), height(),
                            [&chart](DrawingSurface& surface) { PaintBioclimaticChart(surface, chart); });
      return true;
    }
    case UM_PRINT_SCALE:
      RunScaleDialog(this, charts_.printing, prompts_);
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

void BioclimaticChartWindow::readOut(int x, int y) {
  if (readout_.click(x, y)) showNearestHour(x, y);
  updateWhyButton();
}

void BioclimaticChartWindow::showNearestHour(int x, int y) {
  const std::optional<int> index =
      climate_.climateLoaded ? NearestPlottedPoint(climate_.points, x, y) : std::nullopt;
  if (!index) {
    readout_.dropDetails();
    return;
  }
  nearest_ = ReadOutPlottedPoint(climate_.points, *index);
  const HourReadoutTexts texts = HourReadoutTextsOf(
      *nearest_, climate_.stationPressurePa, HourOfPlottedPoint(climate_.points, *index, climate_.year.get()));
  std::vector<PlacedText> placed = {
      {PropertyColumns[0], DetailsTop, QString::fromStdString(texts.when + " — " + texts.zone)}};
  for (std::size_t i = 0; i < texts.properties.size(); ++i) {
    placed.push_back({PropertyColumns[i % 3], DetailsTop + DetailsLine * static_cast<int>(1 + i / 3),
                      QString::fromStdString(texts.properties[i])});
  }
  if (!texts.site.empty()) {
    placed.push_back({PropertyColumns[0], DetailsTop + DetailsLine * 3, QString::fromStdString(texts.site)});
  }
  readout_.showDetails(nearest_->square, std::move(placed));
}

void BioclimaticChartWindow::updateWhyButton() {
  if (!readout_.detailsShown()) nearest_.reset();
  whyButton_->setVisible(nearest_.has_value());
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
  repaintArea(rect());
  // What needs a climate in the main window's menus goes grey.
  mainWindow_.send(UM_CLIMATE_CLEARED);
}

void BioclimaticChartWindow::printChart() {
  if (!charts_.printing.chartPrinter) return;
  const BioclimaticChartView chart = view();
  PrintChart(this, charts_.printing, prompts_, QStringLiteral("TERMALIS"),
             [&chart](DrawingSurface& surface) { PaintBioclimaticChart(surface, chart); });
}

void BioclimaticChartWindow::runClosingSteps() {
  if (closed_) return;
  closed_ = true;
  charts_.printing.chartPrinter.reset();
  if (climate_.climateLoaded) {
    climate_.points.pointCount = 0;
    climate_.climateLoaded = false;
  }
  mainWindow_.setTitle(StartTitle);
}

}  // namespace termalis
