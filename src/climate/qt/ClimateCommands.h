#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "climate/LoadClimate.h"

class QWidget;

namespace termalis {

class Prompts;
struct ClimateData;

// A load that gave the chart its points: the file, the mode with the
// parameters the user confirmed, and what the load found, for the report.
struct ClimateLoad {
  QString fileName;
  PlotMode mode = PlotMode::AllHours;
  DayHourWindow window;  // of mode 2
  MonthRange months;     // of mode 3
  LoadResult result;
};

// The climate file of the bioclimatic activity, held by the main window.
struct ClimateChoice {
  bool climateChosen = false;
  QString climateFileName;  // full path as the open dialog gave it
  QString placeName;        // of an EPW once loaded, shown beside the path in the title
  // The last load read to its end (none after a file that did not open, a
  // failed read or cancelled parameters); it stays while a new file's mode
  // dialog is cancelled, as the chart keeps its points.
  std::optional<ClimateLoad> lastLoad;
};

// The main window's title for the chosen file: the path, and beside it the
// place of an EPW ("/dados/SAO_PAULO.epw - Sao.Paulo-Congonhas.AP, SP, BRA").
QString ClimateTitle(const ClimateChoice& choice);

// The open dialog's filters: both kinds of climate file together, then the
// fixed-column files, the EPW files and every file.
QStringList ClimateFileFilters();

// Command 202 "Clima": asks for a climate file (of either kind, through the
// filters above) and a plot mode, then loads it. An EPW with hours left out or
// values replaced is loaded, and what was wrong is told in a message box.
void ChooseClimate(QWidget* mainWindow, ClimateChoice& choice, ClimateData& climate, Prompts& prompts);

// Loads the file given (a relative path is taken from the current folder)
// in the mode, with the messages and the title of a file chosen in "Clima".
void OpenClimate(QWidget* mainWindow, ClimateChoice& choice, const QString& path, PlotMode mode,
                 ClimateData& climate, Prompts& prompts);

// Command 205 "&Opções...": a new plot mode for the file already chosen.
void ChoosePlotModeAgain(QWidget* mainWindow, ClimateChoice& choice, ClimateData& climate,
                         Prompts& prompts);

}  // namespace termalis
