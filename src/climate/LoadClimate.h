#pragma once

#include "climate/ClimateHealth.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "climate/EpwRecords.h"
#include "climate/PlotModes.h"

#include <memory>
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

// The outcome of a load; message is the Portuguese text to show, empty when
// Ok. The health covers every line of the file (up to MaxClimateFileLines),
// whatever the mode read, but for hoursWithoutPoint: the hours of the mode.
struct LoadResult {
  LoadStatus status = LoadStatus::Ok;
  std::string message;
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;  // of an EPW
  ClimateHealth health;
  // A read failed: while the mode read (status is ReadError) or after it,
  // reading the rest for the health (the points are whole, status is Ok).
  bool readFailed = false;
  // The year the points were plotted from, for every other analysis of the
  // same climate; none when the file could not be opened.
  std::shared_ptr<const ClimateYear> year;
};

// Reads the climate file once (ReadClimateYear), replaces the points with
// those the mode selects from its year and marks the climate loaded. A file
// that cannot be opened changes nothing but the point count (0); a read that
// fails later keeps the points read so far. An EPW (first line "LOCATION,")
// gives its hours as a fixed-column year would; the hours it lacks or cannot
// give are left out, never plotted at 0 °C, and are listed in the health
// with their line numbers. A fixed-column file is read by its rule whatever
// is wrong with it: a damaged year still loads, and its health tells what
// the rule read as 0; the hours after its last line are left out too.
LoadResult LoadClimate(const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer = nullptr, ClimateYearReading reading = {});
// The same from a file already open (standard input), called `name` in the
// messages.
LoadResult LoadClimate(ClimateFile& file, const std::string& name, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer = nullptr, ClimateYearReading reading = {});
// The points of a year already read: the same as a load of its file.
LoadResult PlotClimateYear(std::shared_ptr<const ClimateYear> year, PlotMode mode, PlotParameterSource& source,
                           ClimateData& climate, LoadObserver* observer = nullptr);

// Why a file that was read gives no hour with values (its health counts no
// usable hour), naming it as `path`: "Arquivo PATH: nenhuma hora utilizável:
// o arquivo está vazio". The window and the tool refuse such a file with it.
std::string NoUsableHourMessage(const std::string& path, const LoadResult& load);

// What reading the year found, as a load gives it (kind, place, the whole
// file's health, a failed read), for the analyses that take every hour.
LoadResult ResultOfReading(const ClimateYear& year);

}  // namespace termalis
