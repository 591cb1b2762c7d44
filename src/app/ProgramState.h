#pragma once

#include "climate/ClimatePoints.h"
#include "comfort/ComfortCalculation.h"
#include "platform/ChartState.h"

namespace termalis {

// Everything that lives for the whole run, owned by the application; each
// window is handed the parts it uses.
struct ProgramState {
  ClimateData climate;  // the points with climateLoaded and monthlyMeansPlotted
  bool zonesShown = false;
  ComfortValues comfort;  // the five comfort values
  ChartState charts;
};

}  // namespace termalis
