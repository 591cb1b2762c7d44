/*
 * Shows the comfort zone in a widget and answers the messages sent to the chart. A private copy of
 * the inputs feeds compute(), which fills the shared grid tables and this window's own grid;
 * painting, printing and exporting all draw from those results, so a repaint recalculates nothing.
 * A standard's zone, when there is one, is kept together with its inputs so that it can be
 * computed again at a new pressure.
 */
#include "comfortzone/qt/ComfortChartWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>


#include "comfort/ComfortCalculation.h"
#include "comfort/ResultsText.h"
#include "common/NumberText.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "comfortzone/qt/ComfortRegionDialog.h"
#include "comfort/qt/StandardComfortDialog.h"
#include "platform/ChartPrinting.h"
#include "platform/PainterSurface.h"
#include "platform/ChartState.h"
#include "platform/Prompts.h"
#include "platform/WaitCursor.h"
#include "platform/WindowExport.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"

namespace termalis {
namespace {

const QString ChartTitle = QStringLiteral("Termalis 1.5 - [Zona de Conforto - PMV]");

}  // namespace

ComfortChartWindow::ComfortChartWindow(QWidget* clientArea, MainWindowLink mainWindow,
                                       const ComfortValues& values, ChartState& charts, Prompts& prompts)
    : QWidget(clientArea),
      mainWindow_(mainWindow),
      charts_(charts),
      prompts_(prompts),
      readout_(*this, charts.readoutMarkRect,
               {{{10, 120, "Temp. Ar:"}, {10, 140, "Razão de Umidade:"}, {10, 180, "Carta de Temperatura:"}},
                80, 120, 135, 140}) {
  setWindowTitle(QStringLiteral("Carta Psicrométrica"));
  setGeometry(0, 0, 600, 475);
  setAutoFillBackground(true);
  // The tables are shared with another chart, so whatever they hold is marked as not ready before
  // compute() runs.
  charts_.gridTables.gridTablesReady = false;
  charts_.printing.chartPrinter = CreateChartPrinter();
  // Copied field by field: later changes to the comfort values do not reach this chart, and a new
  // region changes inputs_ alone.
  inputs_.metabolicRate = values.MetabolicRate;
  inputs_.clothingInsulation = values.ClothingInsulation;
  inputs_.airVelocity = values.AirVelocity;
  inputs_.pmvLimit = values.ComfortRegionPmvLimit;
  inputs_.pressureKPa = values.ComfortRegionPressure;
  compute();
  show();
}

ComfortChartWindow::~ComfortChartWindow() {
  // After closeChart() the printer is already released. Releasing it again here could take away
  // the printer that a newer chart has since put into the shared state.
  if (!closed_) releasePrinter();
}

// True means that the message was recognised, not that its action succeeded: a cancelled region
// dialog still returns true. After closeChart() the object lives on until its deferred deletion,
// and every message is turned down meanwhile.
bool ComfortChartWindow::receiveMessage(int message) {
  if (closed_) return false;
  switch (message) {
    case UM_EDIT_COMFORT_REGION: editComfortRegion(); return true;
    case UM_PRINT_CHART:
      PrintChart(this, charts_.printing, prompts_, QStringLiteral("Termalis"),
                 [this](DrawingSurface& surface) {
                   DrawComfortChart(surface, charts_.gridTables, grid_, inputs_, standardZone());
                 });
      return true;
    case UM_PRINTER_SETUP: RunPrinterSetup(this, charts_.printing, prompts_); return true;
    case UM_PRINT_SCALE: RunScaleDialog(this, charts_.printing, prompts_); return true;
    case UM_EXPORT_CHART:
      ExportChartFromWindow(this, prompts_, width(), height(), [this](DrawingSurface& surface) {
        DrawComfortChart(surface, charts_.gridTables, grid_, inputs_, standardZone());
      });
      return true;
    case UM_CLOSE_COMFORT_ZONE_CHART: closeChart(); return true;
    default: return false;
  }
}

void ComfortChartWindow::compute() {
  {
    WaitCursor busy;
    ComputeComfortChart(inputs_, charts_.gridTables, grid_);
    computeStandardZone();
  }
  // The point's texts were worked out with the earlier inputs, so they must not stay beside a new
  // grid.
  readout_.clear();
  update();
}

void ComfortChartWindow::computeStandardZone() {
  if (!overlay_) return;
  // The standard's zone uses the chart's pressure, converted from kPa to Pa: 101 becomes 101000.
  overlay_->drawn.grid =
      analysis::ComputeStandardComfortGrid(overlay_->standard, overlay_->zone, inputs_.pressureKPa * 1000.0);
  overlay_->drawn.legend = analysis::StandardZoneLegend(overlay_->standard, overlay_->zone);
}

void ComfortChartWindow::showStandardZone(analysis::ComfortStandard standard,
                                          const analysis::StandardZoneInputs& zone) {
  // The drawn part starts empty. overlay_ has to be set first, because computeStandardZone()
  // returns at once without it.
  overlay_ = StandardZone{standard, zone, {}};
  {
    WaitCursor busy;
    computeStandardZone();
  }
  update();
}

void ComfortChartWindow::clearStandardZone() {
  overlay_.reset();
  update();
}

void ComfortChartWindow::openStandardComfort() {
  ComfortValues values;
  values.MetabolicRate = inputs_.metabolicRate;
  values.ClothingInsulation = inputs_.clothingInsulation;
  values.AirVelocity = inputs_.airVelocity;
  std::optional<analysis::ComfortStandard> standard;
  // The starting limit when no standard's zone is drawn; the chart's own PMV limit is not passed
  // on.
  double zoneLimit = 0.5;
  if (overlay_) {
    // The zone holds met and clo, while the comfort values are in W/m² and m²·K/W: 1.2 met becomes
    // 69.78 and 0.5 clo becomes 0.0775.
    values.MetabolicRate = overlay_->zone.met * 58.15;
    values.ClothingInsulation = overlay_->zone.clo * 0.155;
    values.AirVelocity = overlay_->zone.va;
    standard = overlay_->standard;
    zoneLimit = overlay_->zone.pmvLimit;
  }
  // Both hooks capture this window, so they may be called only while it exists.
  StandardZoneHooks hooks{
      [this](analysis::ComfortStandard s, const analysis::StandardZoneInputs& zone) { showStandardZone(s, zone); },
      [this] { clearStandardZone(); }};
  ShowStandardComfort(this, values, prompts_, std::move(hooks), standard, zoneLimit);
}

void ComfortChartWindow::editComfortRegion() {
  ComfortRegionDialog dialog(this);
  if (prompts_.runDialog(dialog) != QDialog::Accepted) return;
  const std::string limitText = dialog.pmvLimitText().toStdString();
  const std::string pressureText = dialog.pressureText().toStdString();
  const ComfortRegionCheck check = CheckComfortRegion(limitText, pressureText);
  // The malformed-text refusal takes precedence over the range check: such a text is read as 0,
  // and 0 is a valid PMV limit, so the range check alone would accept it.
  std::optional<std::string> refusal = MalformedRegionRefusal(limitText, pressureText);
  if (!refusal) refusal = check.refusal;
  if (refusal) {
    prompts_.message(this, QString::fromStdString(*refusal), QStringLiteral("Termalis"),
                     MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  // Reached only when both fields pass, so a cancelled or refused dialog leaves the chart's inputs
  // as they were.
  inputs_.pmvLimit = check.region.pmvLimit;
  inputs_.pressureKPa = check.region.pressureKPa;
  // Paints at once, before the computation holds up the event loop. This pass still shows the
  // earlier grid; the new one appears with the update() that compute() schedules.
  repaint();
  compute();
}

void ComfortChartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterSurface surface(painter);
  paintChart(surface);
}

void ComfortChartWindow::paintChart(DrawingSurface& surface) const {
  DrawComfortChart(surface, charts_.gridTables, grid_, inputs_, standardZone());
  readout_.paint(surface);
  if (readout_.textsShown() && !pointTexts_.isEmpty()) {
    surface.save();
    surface.setFont(ChartFontF2);
    const QColor window = palette().color(QPalette::Window);
    surface.setTextBackground(true, Rgb{static_cast<std::uint8_t>(window.red()), static_cast<std::uint8_t>(window.green()),
                                        static_cast<std::uint8_t>(window.blue())});
    for (qsizetype k = 0; k < pointTexts_.size(); ++k) {
      surface.textOut(PointTextX, PointTextY + PointTextLine * static_cast<int>(k), pointTexts_[k].toStdString());
    }
    surface.restore();
  }
}

// What "Carta de Temperatura:" reads at the point clicked, on the lines
// under it (after it, the text would cross the wet-bulb label): the vote of
// the chart's person there and the air's relative humidity, both at the
// chart's pressure, truncated as every figure on the screen is.
QStringList ComfortChartWindow::pointTextsAt(int x, int y) const {
  // Turns pixels into chart values: 10 pixels per °C from x = 30, and 11 pixels per g/kg upwards
  // from y = 330. A click at (280, 220) gives 25 °C and 0.010 kg/kg.
  const double t = (x - 30) / 10.0;
  const double w = (330 - y) / 11000.0;
  const double pressurePa = inputs_.pressureKPa * 1000.0;
  const double pa = VapourPressureFromHumidityRatio(w, pressurePa);
  const double rh = pa / SaturationPressure(t) * 100.0;
  // The air temperature also stands in for the radiant one, as in the zone's own cells. Without
  // convergence the vote reads "---", while the humidity is still shown.
  const PmvResult pmv =
      ComputePmv(t, t, inputs_.airVelocity, pa, inputs_.clothingInsulation, inputs_.metabolicRate);
  const std::string vote = pmv.converged ? PmvText(pmv.pmv) : std::string("---");
  return {QString::fromStdString("PMV: " + vote + "  "),
          QString::fromStdString("UR: " + FormatTenths(rh) + " %  ")};
}

void ComfortChartWindow::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    // When click() returns false, the earlier texts stay as they are.
    if (readout_.click(at.x(), at.y())) {
      pointTexts_ = pointTextsAt(at.x(), at.y());
      // Repaints just the strip of the two text lines, from y = 199 and 42 pixels high.
      update(PointTextX, PointTextY - 1, width() - PointTextX, PointTextLine * 2 + 2);
    }
  } else if (event->button() == Qt::RightButton) {
    mainWindow_.setTitle(ChartTitle);
    // pointTexts_ keeps its contents, but paintChart() draws them only while the read-out shows
    // its texts.
    readout_.clear();
    update();
  }
}

void ComfortChartWindow::closeChart() {
  releasePrinter();
  closed_ = true;
  hide();
  // This runs inside receiveMessage(), which still has to return through this object, so the
  // deletion is left to the event loop.
  deleteLater();
}

void ComfortChartWindow::releasePrinter() { charts_.printing.chartPrinter.reset(); }

}  // namespace termalis
