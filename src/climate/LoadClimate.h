#pragma once

#include "climate/ClimatePoints.h"
#include "climate/PlotModes.h"

#include <optional>
#include <string>

namespace termalis {

// Asks for the parameters of modes 2 and 3 once the file is open: the
// dialogs implement it, and the command-line tool from its arguments.
class PlotParameterSource {
public:
  virtual ~PlotParameterSource() = default;
  // nullopt: the user cancelled.
  virtual std::optional<DayHourWindow> askDayHourWindow() = 0;
  virtual std::optional<MonthRange> askMonthRange() = 0;
};

// Window-system hooks of a load: repaint and wait cursor after the file has
// opened and after a parameter dialog has been confirmed; UM_CLIMATE_LOADED
// to the chart at the end.
class LoadObserver {
public:
  virtual ~LoadObserver() = default;
  virtual void fileOpened() {}
  virtual void parametersConfirmed() {}
  virtual void climateLoadedNotice() {}
};

enum class LoadStatus { Ok, CannotOpen, ReadError };

// The outcome of a load; message is the Portuguese text to show, empty when Ok.
struct LoadResult {
  LoadStatus status = LoadStatus::Ok;
  std::string message;
};

// Opens the climate file, replaces the points with those the mode selects and
// marks the climate loaded. A file that cannot be opened changes nothing but
// the point count (0); a read that fails later keeps the points read so far.
LoadResult LoadClimate(const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer = nullptr);

}  // namespace termalis
