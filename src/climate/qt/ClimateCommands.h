#pragma once

#include <QString>

class QWidget;

namespace termalis {

class Prompts;
struct ProgramState;

// The climate file of the bioclimatic activity, held by the main window.
struct ClimateChoice {
  bool climateChosen = false;
  QString climateFileName;  // full path as the open dialog gave it
};

// Command 202 "Clima": asks for a climate file and a plot mode, then loads it.
void ChooseClimate(QWidget* mainWindow, ClimateChoice& choice, ProgramState& state, Prompts& prompts);

// Command 205 "&Opções...": a new plot mode for the file already chosen.
void ChoosePlotModeAgain(QWidget* mainWindow, ClimateChoice& choice, ProgramState& state,
                         Prompts& prompts);

}  // namespace termalis
