#pragma once

#include <memory>

#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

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

// What both chart windows share for the whole run: the grid tables of the
// last chart drawn, the printing settings and the read-out marker.
struct ChartState {
  ChartGridTables gridTables;
  PrintSettings printing;
  Rect readoutMarkRect{0, 0, 1, 1};
};

}  // namespace termalis
