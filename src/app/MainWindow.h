#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <functional>

#include "app/MenuBar.h"
#include "climate/qt/ClimateCommands.h"
#include "platform/WindowMessages.h"

namespace termalis {

class Prompts;
struct ProgramState;

// The one top-level window, of the window class "Abertura": it owns the menu
// bar, shows the start picture while no activity is open and hosts the
// current activity's child window.
class MainWindow : public QMainWindow, public MessageReceiver, public ChildHost {
  Q_OBJECT
public:
  // The activities, each with its menu bar.
  enum class Activity { Start, ComfortDialog, ComfortZoneChart, ComfortDialogAfterChart, Bioclimatic };

  MainWindow(ProgramState& state, Prompts& prompts);
  ~MainWindow() override;

  // Runs a menu command by its number, as choosing the menu item does.
  void command(int number);
  // From the start, a file given to the program (a relative path is taken
  // from the current folder): a results file ("*.PMV") opens the comfort
  // evaluation adding its results to it, any other file the bioclimatic
  // chart with that climate in plot mode 1.
  void openFile(const QString& path);
  bool receiveMessage(int message) override;
  QWidget* currentChild() const override { return child_; }

  Activity activity() const { return activity_; }
  const MenuBarModel& menuBarModel() const { return menu_; }
  bool showsStartPicture() const { return showStartPicture_; }
  const ClimateChoice& climateChoice() const { return climateChoice_; }
  // The area the child windows are created in.
  QWidget* clientArea() const { return client_; }
  // The time a report is made at, in seconds since 1970: the system clock
  // unless replaced (tests make two reports at one time).
  void setReportClock(std::function<long long()> clock) { reportClock_ = std::move(clock); }

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showMenu();
  void startMenu();
  void openComfortDialog();
  void enterComfortActivity();
  void enterBioclimaticActivity();
  void openComfortZoneChart();
  void leaveComfortZoneChart();
  void returnToStart();
  void forward(int message);
  void dropChild();
  bool askToExit();
  void updateClimateItems();
  void writeReport();
  void compareClimates();

  ProgramState& state_;
  Prompts& prompts_;
  MenuBarModel menu_;
  QWidget* client_;
  QPixmap startPicture_;
  bool showStartPicture_ = true;
  bool exitConfirmed_ = false;
  bool framePlaced_ = false;  // the frame has been put at (10, 0) once
  Activity activity_ = Activity::Start;
  ClimateChoice climateChoice_;
  std::function<long long()> reportClock_;
  QPointer<QWidget> child_;
};

}  // namespace termalis
