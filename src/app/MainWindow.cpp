#include "app/MainWindow.h"

#include <QShowEvent>
#include <QTimer>

#include <QLayout>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <ctime>
#include <memory>
#include <optional>

#include "app/AboutDialog.h"
#include "app/StartPicture.h"
#include "bioclimatic/qt/BioclimaticChartWindow.h"
#include "bioclimatic/qt/ClimateComparisonDialog.h"
#include "analysis/ClimateRequest.h"
#include "adaptive/qt/AdaptiveComfortDialog.h"
#include "bioclimatic/qt/PercentDialog.h"
#include "bioclimatic/qt/ZoneTablesDialog.h"
#include "bioclimatic/qt/ZoningDialog.h"
#include "comfort/qt/ComfortDialog.h"
#include "comfort/qt/StandardComfortDialog.h"
#include "comfortzone/qt/ComfortChartWindow.h"
#include "app/ProgramState.h"
#include "comfortzone/qt/ComfortZoneButton.h"
#include "platform/Prompts.h"
#include "platform/WindowExport.h"
#include "platform/WaitCursor.h"
#include "report/qt/ReportExport.h"

namespace termalis {

MainWindow::MainWindow(ProgramState& state, Prompts& prompts)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompts_(prompts),
      client_(new QWidget(this)),
      startPicture_(StartPicture()),
      reportClock_([] { return static_cast<long long>(std::time(nullptr)); }) {
  SetWindowClass(this, MainWindowClass);
  setObjectName(QStringLiteral("Abertura"));
  setWindowTitle(QStringLiteral("Termalis 1.5"));
  setWindowIcon(ProgramIcon());
  state_.charts.readoutMarkRect = {0, 0, 1, 1};
  state_.climate.monthlyMeansPlotted = false;
  climateChoice_ = {};

  client_->setObjectName(QStringLiteral("clientArea"));
  client_->setFixedSize(600, 475);
  client_->installEventFilter(this);
  setCentralWidget(client_);
  startMenu();
  // A fixed size: no sizing border, no maximize button. The layout keeps it
  // whenever the menu bar changes, so that the minimum and the maximum the
  // window system is given stay one size, menu bar included.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  move(10, 0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // (10, 0) is where the window's frame goes, caption included: once the
  // window manager has framed it, a window placed by its client area would
  // have its caption above the screen.
  if (framePlaced_) return;
  framePlaced_ = true;
  QTimer::singleShot(100, this, [this] {
    if (frameGeometry().topLeft() != QPoint(10, 0)) move(10, 0);
  });
}

MainWindow::~MainWindow() {
  // The child's own closing steps run as it goes.
  delete child_.data();
}

void MainWindow::showMenu() {
  menu_.show(*this, [this](int number) { command(number); });
  adjustSize();
}

void MainWindow::startMenu() {
  menu_.clear();
  menu_.append(StartOptionsPopup());
  menu_.append(HelpPopup());
  showMenu();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Paint && showStartPicture_) {
    QPainter painter(client_);
    painter.drawPixmap(0, 0, startPicture_);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::command(int number) {
  switch (number) {
    case ComfortCommand: enterComfortActivity(); break;
    case BioclimaticCommand: enterBioclimaticActivity(); break;
    case ExitCommand: close(); break;  // the exit question comes with the close request
    case AboutCommand: {
      AboutDialog about(this);
      prompts_.runDialog(about);
      break;
    }
    case ComfortRegionCommand: forward(UM_EDIT_COMFORT_REGION); break;
    case BioclimaticPrinterSetupCommand:
    case ComfortPrinterSetupCommand: forward(UM_PRINTER_SETUP); break;
    case BioclimaticPrintScaleCommand:
    case ComfortPrintScaleCommand: forward(UM_PRINT_SCALE); break;
    case BioclimaticPrintCommand:
    case ComfortPrintCommand: forward(UM_PRINT_CHART); break;
    case BioclimaticExportCommand:
    case ComfortExportCommand: forward(UM_EXPORT_CHART); break;
    case LeaveComfortChartCommand: leaveComfortZoneChart(); break;
    case ManualEntryCommand: forward(UM_ENTRY_MANUAL); break;
    case SelectionEntryCommand: forward(UM_ENTRY_SELECTION); break;
    case ClimateCommand:
      ChooseClimate(this, climateChoice_, state_.climate, prompts_);
      updateClimateItems();
      break;
    case PlotOptionsCommand:
      ChoosePlotModeAgain(this, climateChoice_, state_.climate, prompts_);
      updateClimateItems();
      break;
    case ZonesCommand: forward(UM_SHOW_ZONES); break;
    case DensityCommand: forward(UM_TOGGLE_DENSITY); break;
    case PercentageCommand: ShowPercentageReport(this, state_.climate, prompts_); break;
    case ReportCommand: writeReport(); break;
    case AdaptiveComfortCommand:
      if (const auto& load = climateChoice_.lastLoad) {
        ShowAdaptiveComfort(this, load->fileName, load->result.year.get(), state_.climate, prompts_);
      } else {
        ShowAdaptiveComfort(this, climateChoice_.climateFileName, nullptr, state_.climate, prompts_);
      }
      break;
    case ZoneTablesCommand: ShowZoneTables(this, state_.climate, prompts_); break;
    case ZoningCommand:
      if (const auto& load = climateChoice_.lastLoad) {
        ShowZoning(this, state_.climate, load->result.year.get(), QFile::encodeName(load->fileName).toStdString(),
                   prompts_);
      }
      break;
    case CompareClimatesCommand: compareClimates(); break;
    case StandardComfortCommand: ShowStandardComfort(this, state_.comfort, prompts_); break;
    case ComfortChartStandardCommand:
      if (auto* chart = qobject_cast<ComfortChartWindow*>(child_.data())) chart->openStandardComfort();
      break;
    case LeaveBioclimaticCommand:
      forward(UM_CLOSE_CHART);
      dropChild();
      returnToStart();
      break;
    default: break;
  }
}

bool MainWindow::receiveMessage(int message) {
  switch (message) {
    case UM_OPEN_COMFORT_ZONE_CHART: openComfortZoneChart(); return true;
    case UM_RETURN_TO_START:
      dropChild();
      returnToStart();
      return true;
    case UM_CLIMATE_CLEARED: updateClimateItems(); return true;
    default: return false;
  }
}

void MainWindow::forward(int message) { SendWindowMessage(child_, message); }

// The child has closed itself (it goes with the next turn of the event
// loop); from here on the main window has none.
void MainWindow::dropChild() { child_ = nullptr; }

void MainWindow::openComfortDialog() {
  auto* dialog = new ComfortDialog(client_, MainWindowLink(this), state_.comfort, prompts_);
  ConnectComfortZoneButton(*dialog, MainWindowLink(this), state_.comfort, prompts_);
  child_ = dialog;
  dialog->show();
  dialog->setFocus();
}

void MainWindow::enterComfortActivity() {
  showStartPicture_ = false;
  menu_.deleteAt(0);  // "&Opções": only "&Help" remains
  showMenu();
  openComfortDialog();
  activity_ = Activity::ComfortDialog;
}

void MainWindow::enterBioclimaticActivity() {
  showStartPicture_ = false;
  menu_.deleteAt(1);  // "&Help"
  menu_.append(BioclimaticFilePopup());
  menu_.append(BioclimaticAnalysisPopup());
  menu_.deleteAt(0);  // "&Opções"
  menu_.append(BioclimaticResultsPopup());
  showMenu();
  auto* chart = new BioclimaticChartWindow(client_, MainWindowLink(this), state_.climate, state_.zonesShown,
                                           state_.charts, prompts_);
  chart->setWindowTitle(QStringLiteral("Estratégias"));
  child_ = chart;
  chart->show();
  activity_ = Activity::Bioclimatic;
}

void MainWindow::openComfortZoneChart() {
  menu_.append(ComfortChartFilePopup());
  menu_.deleteAt(0);  // "&Help" or "&Entrada"
  showMenu();
  if (child_) {
    child_->hide();
    child_->deleteLater();
  }
  auto* chart = new ComfortChartWindow(client_, MainWindowLink(this), state_.comfort, state_.charts, prompts_);
  chart->setWindowTitle(QStringLiteral("Carta Psicrométrica"));
  child_ = chart;
  chart->show();
  activity_ = Activity::ComfortZoneChart;
}

void MainWindow::leaveComfortZoneChart() {
  forward(UM_CLOSE_COMFORT_ZONE_CHART);
  dropChild();
  menu_.append(ComfortEntryPopup());
  menu_.deleteAt(0);  // the chart's "&Arquivo"
  showMenu();
  openComfortDialog();
  activity_ = Activity::ComfortDialogAfterChart;
}

void MainWindow::returnToStart() {
  startMenu();
  climateChoice_.climateChosen = false;
  climateChoice_.lastLoad.reset();
  state_.climate.climateLoaded = false;
  showStartPicture_ = true;
  activity_ = Activity::Start;
  client_->update();
}

// "Relatório...", "Conforto Adaptativo..." and "Zoneamento Bioclimático..."
// can be chosen while the chart shows a climate read whole: they take the
// year that load read. "Tabelas..."
// while it shows points: it takes those.
void MainWindow::updateClimateItems() {
  const bool onTheChart = state_.climate.climateLoaded && climateChoice_.lastLoad.has_value();
  menu_.setEnabled(*this, ReportCommand, onTheChart);
  menu_.setEnabled(*this, AdaptiveComfortCommand, onTheChart);
  menu_.setEnabled(*this, ZoningCommand, onTheChart);
  menu_.setEnabled(*this, CompareClimatesCommand, onTheChart);
  menu_.setEnabled(*this, ZoneTablesCommand, state_.climate.climateLoaded);
}

// Command 206 "Relatório...": the report of the climate on the chart, in the
// mode it was loaded with, as termalis-cli report writes it.
void MainWindow::writeReport() {
  if (!state_.climate.climateLoaded || !climateChoice_.lastLoad) return;
  const ClimateLoad& load = *climateChoice_.lastLoad;
  const auto target = prompts_.saveFileName(this, QStringLiteral("Salvar Relatório"),
                                            {QStringLiteral("Relatório (*.pdf)")},
                                            SuggestedFileName(load.fileName, QStringLiteral("pdf")));
  if (!target) return;
  ExportResult written;
  {
    WaitCursor busy;
    const ReportFacts facts =
        MakeReportFacts(QFile::encodeName(load.fileName).toStdString(), static_cast<int>(load.mode), load.window,
                        load.months, load.result, ReportTimeText(reportClock_()));
    const auto adaptive = AdaptiveForReport(load.result.year.get());
    written = ExportReport(QFile::encodeName(*target).toStdString(), state_.charts.gridTables, state_.climate, facts,
                           adaptive.get());
  }
  if (!written.ok) {
    prompts_.message(this, QString::fromStdString(written.message), QStringLiteral("Termalis"),
                     MessageIcon::Exclamation, MessageButtons::Ok);
    return;
  }
  prompts_.message(this, QStringLiteral("O relatório foi gravado no arquivo %1.").arg(*target),
                   QStringLiteral("Termalis"), MessageIcon::Information, MessageButtons::Ok);
}

// Command 212 "Comparar Climas...": a second climate, read as the first and
// in its mode with its parameters, drawn over it on the chart, and the
// fifteen figures of both side by side.
void MainWindow::compareClimates() {
  auto* chart = qobject_cast<BioclimaticChartWindow*>(child_.data());
  if (chart == nullptr || !state_.climate.climateLoaded || !climateChoice_.lastLoad) return;
  const auto path = prompts_.openFileName(this, QStringLiteral("Abrir arquivo de clima"), ClimateFileFilters());
  if (!path) return;
  const ClimateLoad& first = *climateChoice_.lastLoad;
  auto compared = std::make_unique<ClimateData>();
  FixedParameters parameters(first.window, first.months);
  LoadResult result;
  {
    WaitCursor busy;
    result = LoadClimate(QFile::encodeName(*path).toStdString(), first.mode, parameters, *compared);
  }
  std::optional<std::string> refusal;
  if (result.status != LoadStatus::Ok) {
    refusal = result.message;
  } else if (result.health.usableHours == 0) {
    refusal = NoUsableHourMessage(QFile::encodeName(*path).toStdString(), result);
  }
  if (refusal) {
    prompts_.message(this, QString::fromStdString(*refusal), QStringLiteral("Erro!"), MessageIcon::Exclamation,
                     MessageButtons::Ok);
    return;
  }
  const ClimateData& shown = *compared;
  chart->showComparedClimate(std::move(compared));
  ShowClimateComparison(this, state_.climate, shown, first.fileName, *path, prompts_);
}

// A file given to the program: the activity its menu command opens, with
// the climate loaded as "Clima" loads it, or the results file chosen as a
// first save chooses it.
void MainWindow::openFile(const QString& path) {
  if (activity_ != Activity::Start) return;
  const QFileInfo file(path);
  if (file.suffix().compare(QStringLiteral("pmv"), Qt::CaseInsensitive) == 0) {
    enterComfortActivity();
    // A file not there yet is created by the first save, which asks for it.
    auto* dialog = qobject_cast<ComfortDialog*>(child_.data());
    if (dialog != nullptr && file.exists()) dialog->setResultsFile(file.absoluteFilePath());
    return;
  }
  enterBioclimaticActivity();
  OpenClimate(this, climateChoice_, path, PlotMode::AllHours, state_.climate, prompts_);
  updateClimateItems();
}

bool MainWindow::askToExit() {
  return prompts_.message(this, QStringLiteral("Você deseja sair?"), QStringLiteral("Termalis"),
                          MessageIcon::Question, MessageButtons::YesNoCancel) == MessageAnswer::Yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Every close request goes through the question; only Yes ends the program.
  if (!exitConfirmed_ && !askToExit()) {
    event->ignore();
    return;
  }
  exitConfirmed_ = true;
  delete child_.data();
  event->accept();
}

}  // namespace termalis
