#pragma once

#include "comfort/ComfortCalculation.h"
#include "platform/WindowMessages.h"

namespace termalis {

class ComfortDialog;
class Prompts;

// Carta of the comfort dialog: checks the inputs, asks for the comfort region
// and, once both are accepted, stores the region in the comfort values, sets
// the chart's title and sends UM_OPEN_COMFORT_ZONE_CHART to the main window,
// which replaces the dialog by the chart. A refusal leaves the dialog open.
void RunComfortZoneButton(ComfortDialog& dialog, MainWindowLink mainWindow, ComfortValues& values,
                          Prompts& prompts);

// Gives the dialog's Carta that action.
void ConnectComfortZoneButton(ComfortDialog& dialog, MainWindowLink mainWindow, ComfortValues& values,
                              Prompts& prompts);

}  // namespace termalis
