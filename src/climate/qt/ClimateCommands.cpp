#include "climate/qt/ClimateCommands.h"

#include <QFile>
#include <QWidget>

#include "climate/LoadClimate.h"
#include "climate/qt/PlotModeDialogs.h"
#include "climate/qt/WaitCursor.h"
#include "platform/ProgramState.h"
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

// Loads the file in the mode and tells the user what went wrong; true when
// the file could be opened, so that its points are the ones on the chart.
bool LoadChosenClimate(QWidget* mainWindow, const QString& path, PlotMode mode, ProgramState& state,
                       Prompts& prompts) {
  LoadResult result;
  {
    WaitCursor cursor(false);
    DialogParameterSource source(mainWindow, prompts, &cursor);
    WindowLoadObserver observer(mainWindow, cursor);
    result = LoadClimate(QFile::encodeName(path).toStdString(), mode, source, state.climate, &observer);
  }
  if (result.status != LoadStatus::Ok) {
    prompts.message(mainWindow, QString::fromStdString(result.message), QStringLiteral("Erro!"),
                    MessageIcon::Exclamation, MessageButtons::Ok);
  }
  return result.status != LoadStatus::CannotOpen;
}

}  // namespace

void ChooseClimate(QWidget* mainWindow, ClimateChoice& choice, ProgramState& state, Prompts& prompts) {
  // A cancelled dialog keeps the file chosen before, so "&Opções..." still
  // has a file to load.
  const auto path = prompts.openFileName(mainWindow, QStringLiteral("Abrir arquivo de clima"),
                                         {QStringLiteral("Clima (*.TRY *.try)"),
                                          QStringLiteral("Todos os arquivos (*)")});
  if (!path) return;
  choice.climateFileName = *path;
  mainWindow->setWindowTitle(choice.climateFileName);
  choice.climateChosen = true;

  state.climate.monthlyMeansPlotted = false;
  const auto mode = AskPlotMode(mainWindow, prompts);
  if (!mode) return;
  LoadChosenClimate(mainWindow, choice.climateFileName, *mode, state, prompts);
}

void ChoosePlotModeAgain(QWidget* mainWindow, ClimateChoice& choice, ProgramState& state,
                         Prompts& prompts) {
  if (!choice.climateChosen) {
    prompts.message(mainWindow, QStringLiteral("Você deve selecionar o clima !"), QStringLiteral("Termalis"),
                    MessageIcon::Question, MessageButtons::Ok);
    return;
  }
  const auto mode = AskPlotMode(mainWindow, prompts);
  if (!mode) return;
  state.climate.climateLoaded = false;
  mainWindow->update();
  if (LoadChosenClimate(mainWindow, choice.climateFileName, *mode, state, prompts)) {
    mainWindow->setWindowTitle(choice.climateFileName);
  }
}

}  // namespace termalis
