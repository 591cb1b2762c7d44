#include "comfortzone/qt/ComfortChartWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bioclimatic/ChartGrid.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "platform/ChartPrinting.h"
#include "platform/PainterSurface.h"
#include "platform/ProgramState.h"
#include "platform/Prompts.h"
#include "psychro/Psychro.h"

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

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

ComfortChartWindow::ComfortChartWindow(QWidget* clientArea, ProgramState& state, Prompts& prompts)
    : QWidget(clientArea), state_(state), prompts_(prompts) {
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
  clearReadOut();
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
  if (!markerShown_ && !readOutTexts_) return;
  surface.save();
  if (markerShown_) {
    surface.setBrush(Black);
    surface.fillRect(state_.readoutMarkRect);
  }
  if (readOutTexts_) {
    surface.setFont(ChartFontF2);
    // Opaque in the window's colour, so that a shorter value covers a longer one.
    surface.setTextBackground(true, ToRgb(palette().color(backgroundRole())));
    surface.textOut(10, 120, "Temp. Ar:");
    surface.textOut(80, 120, readOutTexts_->temperature);
    surface.textOut(10, 140, "Razão de Umidade:");
    surface.textOut(10, 180, "Carta de Temperatura:");
    surface.textOut(135, 140, readOutTexts_->humidity);
  }
  surface.restore();
}

void ComfortChartWindow::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    readOut(at.x(), at.y());
  } else if (event->button() == Qt::RightButton) {
    SetMainWindowTitle(ChartTitle);
    clearReadOut();
    update();
  }
}

void ComfortChartWindow::readOut(int x, int y) {
  // As 16-bit unsigned values, a point left of or above the window is far away.
  const unsigned ux = static_cast<std::uint16_t>(x);
  const unsigned uy = static_cast<std::uint16_t>(y);
  if (ux <= 30 || ux >= 530 || uy >= 330) return;

  update(ToQRect(state_.readoutMarkRect));
  markerShown_ = false;
  state_.readoutMarkRect = {x - 2, y - 2, x + 2, y + 2};

  const double t = (x - 30) / 10.0;
  const double w = (330 - y) / 11000.0;
  if (RelHumidityFromHumidityRatio(t, w, StandardPressurePa) >= 1.0) return;

  const double whole = std::trunc(t);
  char temperature[64];
  std::snprintf(temperature, sizeof temperature, "%ld.%ld [°C]  ", static_cast<long>(whole),
                std::lround((t - whole) * 10.0));
  char humidity[64];
  std::snprintf(humidity, sizeof humidity, "%ld [g/kg]  ", std::lround((330 - y) / 11.0));
  markerShown_ = true;
  readOutTexts_ = ReadOutTexts{temperature, humidity};
  update();
}

void ComfortChartWindow::clearReadOut() {
  markerShown_ = false;
  readOutTexts_.reset();
}

void ComfortChartWindow::closeChart() {
  releasePrinter();
  closed_ = true;
  hide();
  deleteLater();
}

void ComfortChartWindow::releasePrinter() { state_.printing.chartPrinter.reset(); }

}  // namespace termalis
