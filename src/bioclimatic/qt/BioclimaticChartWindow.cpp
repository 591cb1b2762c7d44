#include "bioclimatic/qt/BioclimaticChartWindow.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bioclimatic/ChartGrid.h"
#include "climate/qt/WaitCursor.h"
#include "common/NumberText.h"
#include "platform/ChartPrinting.h"
#include "platform/PainterSurface.h"
#include "platform/ProgramState.h"
#include "platform/Prompts.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

const QString AnalysisTitle = QStringLiteral("Termalis 1.5 - [Análise Bioclimática]");
const QString StartTitle = QStringLiteral("Termalis 1.5");

// Where the read-out writes, in window pixels.
constexpr int ReadoutLabelX = 370;
constexpr int TemperatureValueX = 440;
constexpr int HumidityValueX = 500;
constexpr int TemperatureRowY = 380;
constexpr int HumidityRowY = 400;
const char* const TemperatureLabel = "Temp. Ar:";
const char* const HumidityLabel = "Razão de Umidade:";

void SetMainWindowTitle(const QString& title) {
  if (QWidget* mainWindow = FindWindowByClass(MainWindowClass)) mainWindow->setWindowTitle(title);
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

std::string FormatReadoutTemperature(double t) {
  const double whole = std::trunc(t);
  auto wholePart = static_cast<long>(whole);
  auto tenth = static_cast<long>(RoundHalfEven((t - whole) * 10.0));
  // 0.97 would give a tenth of 10: show 1.0, never "0.10".
  if (tenth >= 10) {
    ++wholePart;
    tenth -= 10;
  } else if (tenth <= -10) {
    --wholePart;
    tenth += 10;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%ld.%ld [°C]  ", wholePart, tenth);
  return text;
}

std::string FormatReadoutHumidity(double gramsPerKg) {
  char text[64];
  std::snprintf(text, sizeof text, "%i [g/kg]  ", static_cast<int>(RoundHalfEven(gramsPerKg)));
  return text;
}

BioclimaticChartWindow::BioclimaticChartWindow(QWidget* clientArea, ProgramState& state, Prompts& prompts)
    : QWidget(clientArea), state_(state), prompts_(prompts) {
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
  }
  drawReadout(painter);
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
  // As unsigned 16-bit window coordinates: a point above or left of the
  // window counts as far beyond the chart.
  const auto ux = static_cast<std::uint16_t>(x);
  const auto uy = static_cast<std::uint16_t>(y);
  if (ux <= 30 || ux >= 530 || uy >= 330) return;

  repaintArea(ToQRect(state_.readoutMarkRect));
  state_.readoutMarkRect = {x - 2, y - 2, x + 2, y + 2};

  const double t = (x - 30) / 10.0;
  const double w = (330 - y) / 11000.0;
  if (RelHumidityFromHumidityRatio(t, w, StandardPressurePa) >= 1.0) return;

  // The new texts replace the old ones, whose longer tail must go as well.
  QRegion changed(ToQRect(state_.readoutMarkRect));
  if (readout_.textsShown) changed += readoutTextArea();
  readout_.markerShown = true;
  readout_.marker = state_.readoutMarkRect;
  readout_.textsShown = true;
  readout_.temperature = QString::fromStdString(FormatReadoutTemperature(t));
  readout_.humidity = QString::fromStdString(FormatReadoutHumidity((330 - y) / 11.0));
  changed += readoutTextArea();
  update(changed);
}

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

void BioclimaticChartWindow::repaintArea(const QRect& area) {
  if (readout_.markerShown && ToQRect(readout_.marker).intersects(area)) readout_.markerShown = false;
  if (readout_.textsShown && readoutTextArea().intersects(area)) readout_.textsShown = false;
  update(area);
}

QRect BioclimaticChartWindow::readoutTextArea() const {
  const QFontMetrics metrics(PainterSurface::FittedFont(ChartFontF2));
  const int right = std::max({ReadoutLabelX + metrics.horizontalAdvance(QString::fromUtf8(HumidityLabel)),
                              TemperatureValueX + metrics.horizontalAdvance(readout_.temperature),
                              HumidityValueX + metrics.horizontalAdvance(readout_.humidity)});
  // A pixel of margin all round for the glyphs' overhang.
  return QRect(QPoint(ReadoutLabelX - 1, TemperatureRowY - 1),
               QPoint(right + 1, HumidityRowY + metrics.height() + 1));
}

void BioclimaticChartWindow::drawReadout(QPainter& painter) const {
  if (!readout_.markerShown && !readout_.textsShown) return;
  PainterSurface surface(painter);
  surface.save();
  if (readout_.markerShown) {
    surface.setBrush(Black);
    surface.fillRect(readout_.marker);
  }
  if (readout_.textsShown) {
    surface.setFont(ChartFontF2);
    surface.setTextBackground(true, ToRgb(palette().color(backgroundRole())));
    surface.textOut(ReadoutLabelX, TemperatureRowY, TemperatureLabel);
    surface.textOut(TemperatureValueX, TemperatureRowY, readout_.temperature.toStdString());
    surface.textOut(ReadoutLabelX, HumidityRowY, HumidityLabel);
    surface.textOut(HumidityValueX, HumidityRowY, readout_.humidity.toStdString());
  }
  surface.restore();
}

}  // namespace termalis
