#include "climate/qt/ClimateCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "climate/LoadClimate.h"
#include "climate/qt/PlotModeDialogs.h"
#include "platform/WaitCursor.h"
#include "climate/ClimatePoints.h"
#include "platform/Prompts.h"
#include "platform/WindowMessages.h"

namespace termalis {
namespace {

// Repaints the main window at once where a dialog has just closed, keeps the
// busy cursor up while the file is read and tells the chart at the end.
class WindowLoadObserver : public LoadObserver {
public:
  WindowLoadObserver(QWidget* mainWindow, WaitCursor& cursor)
      : mainWindow_(mainWindow), cursor_(cursor) {}
  void fileOpened() override { busy(); }
  void parametersConfirmed() override { busy(); }
  void climateLoadedNotice() override {
    SendWindowMessage(CurrentChildWindow(mainWindow_), UM_CLIMATE_LOADED);
  }

private:
  void busy() {
    mainWindow_->repaint();
    cursor_.show(true);
  }
  QWidget* mainWindow_;
  WaitCursor& cursor_;
};

// Asks as the dialogs do and keeps what the user confirmed.
class RecordingParameterSource : public PlotParameterSource {
public:
  explicit RecordingParameterSource(PlotParameterSource& dialogs) : dialogs_(dialogs) {}
  std::optional<DayHourWindow> askDayHourWindow() override {
    auto answer = dialogs_.askDayHourWindow();
    if (answer) window = *answer;
    cancelled = !answer;
    return answer;
  }
  std::optional<MonthRange> askMonthRange() override {
    auto answer = dialogs_.askMonthRange();
    if (answer) months = *answer;
    cancelled = !answer;
    return answer;
  }
  DayHourWindow window;
  MonthRange months;
  bool cancelled = false;

private:
  PlotParameterSource& dialogs_;
};

// The warning after a file has loaded with lines missing or misread, hours
// left out or values replaced, naming the file; nothing when all went well.
// A damaged fixed-column year is plotted by its rule (but for the hours it
// does not reach), and the user is told what that rule read.
QString HealthWarning(const QString& path, const LoadResult& result) {
  const auto lines = SummariseClimateHealth(result.health, result.kind);
  if (lines.empty()) return {};
  QString text = QStringLiteral("O arquivo ") + path + QStringLiteral(" tem problemas:\n");
  for (const std::string& line : lines) text += QStringLiteral("\n- ") + QString::fromStdString(line);
  if (result.health.hoursWithoutPoint > 0) {
    text += QStringLiteral("\n\n%1 das 8760 horas ficaram sem ponto: não aparecem na carta nem nas "
                           "porcentagens.")
                .arg(result.health.hoursWithoutPoint);
  }
  return text;
}

enum class LoadOutcome { Loaded, CannotOpen, Refused };

// Loads the file in the mode and tells the user what went wrong: Loaded when
// its points are the ones on the chart; Refused, a file read in full without
// a single usable hour (empty, or no climate at all), leaves the chart, and
// the last load, as they were.
LoadOutcome LoadChosenClimate(QWidget* mainWindow, ClimateChoice& choice, PlotMode mode, ClimateData& climate,
                              Prompts& prompts) {
  LoadResult result;
  std::optional<QString> refusal;
  {
    WaitCursor cursor(false);
    DialogParameterSource dialogs(mainWindow, prompts, &cursor);
    RecordingParameterSource source(dialogs);
    WindowLoadObserver observer(mainWindow, cursor);
    observer.fileOpened();
    // The digest names the file in a report of this load.
    const std::string path = QFile::encodeName(choice.climateFileName).toStdString();
    auto year = std::make_shared<const ClimateYear>(ReadClimateYear(path, {.digest = true}));
    // A station file of several years, or an archive of several EPWs, is
    // read as one of them: the user says which, where the tool takes
    // --year, and that one is read.
    if (year->refused && (!year->archiveMembers.empty() ||
                          (year->kind == ClimateFileKind::Station && year->stationYear == 0 &&
                           year->stationYears.size() > 1))) {
      ClimateYearReading reading;
      reading.digest = true;
      const bool station = year->archiveMembers.empty();
      QStringList parts;
      if (station) {
        for (const int y : year->stationYears) parts.push_back(QString::number(y));
      } else {
        for (const std::string& name : year->archiveMembers) parts.push_back(QString::fromStdString(name));
      }
      ClimatePartDialog which(
          mainWindow, station ? QStringLiteral("ANO") : QStringLiteral("ESTACAO"),
          station ? QStringLiteral("Ano da estação") : QStringLiteral("Estação do arquivo"),
          (station ? QStringLiteral("O arquivo traz horas de %1 anos. Qual deles analisar?")
                   : QStringLiteral("O arquivo .zip traz %1 EPW. Qual deles analisar?"))
              .arg(parts.size()),
          parts);
      cursor.show(false);
      const bool chosen = prompts.runDialog(which) == QDialog::Accepted;
      cursor.show(true);
      if (!chosen) return LoadOutcome::Refused;
      if (station) {
        reading.year = which.part().toInt();
      } else {
        reading.station = which.part().toStdString();
      }
      year = std::make_shared<const ClimateYear>(ReadClimateYear(path, reading));
    }
    if (year->status == LoadStatus::CannotOpen) {
      climate.points.pointCount = 0;
      result.status = LoadStatus::CannotOpen;
      result.message = year->message;
    } else if (year->status == LoadStatus::Ok && !year->readFailed && year->health.usableHours == 0) {
      LoadResult read;
      read.kind = year->kind;
      read.health = year->health;
      refusal = QString::fromStdString(NoUsableHourMessage(choice.climateFileName.toStdString(), read));
    } else {
      choice.lastLoad.reset();
      result = PlotClimateYear(std::move(year), mode, source, climate, &observer);
      if (result.status == LoadStatus::Ok && !source.cancelled) {
        choice.lastLoad = ClimateLoad{choice.climateFileName, mode, source.window, source.months, result};
      }
    }
  }
  if (refusal) {
    prompts.message(mainWindow, *refusal, QStringLiteral("Erro!"), MessageIcon::Exclamation, MessageButtons::Ok);
    return LoadOutcome::Refused;
  }
  if (result.status == LoadStatus::CannotOpen) {
    choice.lastLoad.reset();
    // The chart shows what is loaded now, not the points of the last load.
    if (QWidget* chart = CurrentChildWindow(mainWindow)) chart->update();
    prompts.message(mainWindow, QString::fromStdString(result.message), QStringLiteral("Erro!"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
    return LoadOutcome::CannotOpen;
  }
  choice.placeName = IsDatedKind(result.kind)
                         ? QString::fromStdString(result.location.placeName())
                         : QString();
  if (result.status != LoadStatus::Ok) {
    prompts.message(mainWindow, QString::fromStdString(result.message), QStringLiteral("Erro!"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
  } else if (const QString warning = HealthWarning(choice.climateFileName, result); !warning.isEmpty()) {
    prompts.message(mainWindow, warning, QStringLiteral("Termalis"), MessageIcon::Exclamation,
                    MessageButtons::Ok);
  }
  return LoadOutcome::Loaded;
}

}  // namespace

QString ClimateTitle(const ClimateChoice& choice) {
  if (choice.placeName.isEmpty()) return choice.climateFileName;
  return choice.climateFileName + QStringLiteral(" - ") + choice.placeName;
}

namespace {

// The file becomes the one chosen, named in the title until it has loaded.
void ChooseFile(QWidget* mainWindow, ClimateChoice& choice, ClimateData& climate, const QString& path) {
  choice.climateFileName = path;
  // The place of an EPW is known once its header has been read, in the load.
  choice.placeName.clear();
  mainWindow->setWindowTitle(choice.climateFileName);
  choice.climateChosen = true;
  climate.monthlyMeansPlotted = false;
}

// What the chart showed, under which name, before a file was chosen.
struct ChoiceBefore {
  ClimateChoice choice;
  QString title;
  bool monthlyMeansPlotted = false;
};

// Loads the file just chosen and names it in the title; a file refused for
// having no usable hour leaves the choice, the title and the chart as they were.
void LoadFileChosen(QWidget* mainWindow, ClimateChoice& choice, const ChoiceBefore& before, PlotMode mode,
                    ClimateData& climate, Prompts& prompts) {
  switch (LoadChosenClimate(mainWindow, choice, mode, climate, prompts)) {
    case LoadOutcome::Loaded:
      mainWindow->setWindowTitle(ClimateTitle(choice));
      break;
    case LoadOutcome::Refused:
      choice = before.choice;
      climate.monthlyMeansPlotted = before.monthlyMeansPlotted;
      mainWindow->setWindowTitle(before.title);
      break;
    case LoadOutcome::CannotOpen:
      break;
  }
}

}  // namespace

QStringList ClimateFileFilters() {
  return {QStringLiteral("Clima: colunas fixas e EPW (*.TRY *.try *.epw *.EPW *.zip *.ZIP *.CSV *.csv)"),
          QStringLiteral("Clima em colunas fixas (*.TRY *.try)"),
          QStringLiteral("Clima EnergyPlus (*.epw *.EPW)"),
          QStringLiteral("EPW compactado, TMYx (*.zip *.ZIP)"),
          QStringLiteral("Estação automática do INMET (*.CSV *.csv)"),
          QStringLiteral("Todos os arquivos (*)")};
}

void ChooseClimate(QWidget* mainWindow, ClimateChoice& choice, ClimateData& climate, Prompts& prompts) {
  // A cancelled dialog keeps the file chosen before, so "&Opções..." still
  // has a file to load.
  const auto path =
      prompts.openFileName(mainWindow, QStringLiteral("Abrir arquivo de clima"), ClimateFileFilters());
  if (!path) return;
  const ChoiceBefore before{choice, mainWindow->windowTitle(), climate.monthlyMeansPlotted};
  ChooseFile(mainWindow, choice, climate, *path);
  const auto mode = AskPlotMode(mainWindow, prompts);
  if (!mode) return;
  LoadFileChosen(mainWindow, choice, before, *mode, climate, prompts);
}

void OpenClimate(QWidget* mainWindow, ClimateChoice& choice, const QString& path, PlotMode mode,
                 ClimateData& climate, Prompts& prompts) {
  const ChoiceBefore before{choice, mainWindow->windowTitle(), climate.monthlyMeansPlotted};
  ChooseFile(mainWindow, choice, climate, QFileInfo(path).absoluteFilePath());
  LoadFileChosen(mainWindow, choice, before, mode, climate, prompts);
}

void ChoosePlotModeAgain(QWidget* mainWindow, ClimateChoice& choice, ClimateData& climate,
                         Prompts& prompts) {
  if (!choice.climateChosen) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  const auto mode = AskPlotMode(mainWindow, prompts);
  if (!mode) return;
  const bool loadedBefore = climate.climateLoaded;
  climate.climateLoaded = false;
  mainWindow->update();
  switch (LoadChosenClimate(mainWindow, choice, *mode, climate, prompts)) {
    case LoadOutcome::Loaded:
      mainWindow->setWindowTitle(ClimateTitle(choice));
      break;
    case LoadOutcome::Refused:
      climate.climateLoaded = loadedBefore;
      mainWindow->update();
      break;
    case LoadOutcome::CannotOpen:
      break;
  }
}

}  // namespace termalis
