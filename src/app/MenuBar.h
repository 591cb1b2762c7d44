#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenuBar;

namespace termalis {

// The menu commands by their numbers: the start ("Primeiro"), help, the
// bioclimatic activity, the comfort-zone chart and the comfort entry menus.
enum MenuCommandNumber : int {
  ComfortCommand = 20,
  BioclimaticCommand = 21,
  ExitCommand = 22,
  AboutCommand = 1099,
  ClimateCommand = 202,
  BioclimaticPrinterSetupCommand = 105,
  BioclimaticPrintScaleCommand = 106,
  BioclimaticPrintCommand = 103,
  LeaveBioclimaticCommand = 104,
  BioclimaticExportCommand = 208,
  PlotOptionsCommand = 205,
  ZonesCommand = 203,
  PercentageCommand = 204,
  ReportCommand = 206,
  AdaptiveComfortCommand = 207,
  DensityCommand = 209,
  ZoneTablesCommand = 210,
  ZoningCommand = 211,
  CompareClimatesCommand = 212,
  StandardComfortCommand = 213,
  ComfortChartStandardCommand = 214,
  ComfortRegionCommand = 111,
  ComfortPrinterSetupCommand = 109,
  ComfortPrintScaleCommand = 110,
  ComfortPrintCommand = 107,
  LeaveComfortChartCommand = 108,
  ComfortExportCommand = 112,
  ManualEntryCommand = 2001,
  SelectionEntryCommand = 2002,
};

// One item of a popup: a command with its number, or a separator.
struct MenuCommand {
  QString text;  // with "&" before the mnemonic letter; empty for a separator
  int command = 0;
  bool enabled = true;  // false: shown greyed out, not chosen
  bool checkable = false;  // a choice that is on or off, shown with a tick; off at first
};

struct MenuPopup {
  QString title;
  std::vector<MenuCommand> items;
  bool rightAligned = false;  // set apart at the right edge of the bar
};

// The main window's menu bar as a row of popups changed by position, as the
// activities build it, shown on a QMainWindow. A popup set apart at the
// right edge stands in a bar of its own in the window's top-right corner.
class MenuBarModel {
public:
  void clear() { popups_.clear(); }
  void append(MenuPopup popup) { popups_.push_back(std::move(popup)); }
  // Deletes the popup at position (0 is the first); nothing when there is none.
  void deleteAt(std::size_t position);
  const std::vector<MenuPopup>& popups() const { return popups_; }
  QStringList titles() const;
  // Enables or greys out the items of that command, in the model and on the
  // bar the window shows.
  void setEnabled(QMainWindow& window, int command, bool enabled);

  // Rebuilds the window's menu bar; each command triggers `onCommand(number)`.
  void show(QMainWindow& window, const std::function<void(int)>& onCommand) const;

private:
  std::vector<MenuPopup> popups_;
};

// The start menu "Primeiro".
MenuPopup StartOptionsPopup();
MenuPopup HelpPopup();
MenuPopup BioclimaticFilePopup();
MenuPopup BioclimaticAnalysisPopup();
MenuPopup BioclimaticResultsPopup();
MenuPopup ComfortChartFilePopup();
MenuPopup ComfortEntryPopup();

}  // namespace termalis
