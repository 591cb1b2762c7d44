#pragma once

#include <memory>

#include "bioclimatic/ChartGrid.h"
#include "climate/ClimatePoints.h"
#include "comfort/ComfortCalculation.h"
#include "draw/DrawingSurface.h"

class QPrinter;

namespace termalis {

// The printer shared by both chart windows, and the print scale of the scale dialog.
struct PrintSettings {
  std::unique_ptr<QPrinter> chartPrinter;  // created with each chart window, destroyed with it
  int printScaleX = 0;  // device units per chart unit across; 0: not set
  int printScaleY = 0;
  PrintSettings();
  ~PrintSettings();
};

// Everything that lives for the whole run, owned by the application and
// handed to the windows by reference.
struct ProgramState {
  ClimateData climate;  // the points with climateLoaded and monthlyMeansPlotted
  ChartGridTables gridTables;
  bool zonesShown = false;
  ComfortValues comfort;  // the five comfort values
  PrintSettings printing;
  Rect readoutMarkRect{0, 0, 1, 1};
};

}  // namespace termalis
