#include "climate/LoadClimate.h"

#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"
#include "climate/EpwRecords.h"

namespace termalis {
namespace {

void RunPlotMode(ClimateRecordSource& hours, PlotMode mode, PlotParameterSource& source,
                 ClimateData& climate, LoadObserver* observer) {
  switch (mode) {
    case PlotMode::AllHours:
      PlotAllHours(hours, climate.points);
      break;
    case PlotMode::SpecifiedDaysAndHours:
      if (const auto window = source.askDayHourWindow()) {
        if (observer != nullptr) observer->parametersConfirmed();
        PlotSpecifiedDaysAndHours(hours, *window, climate.points);
      }
      break;
    case PlotMode::DailyMaxMinForMonths:
      if (const auto months = source.askMonthRange()) {
        if (observer != nullptr) observer->parametersConfirmed();
        PlotDailyMaxMinForMonths(hours, *months, climate.points);
      }
      break;
    case PlotMode::MonthlyMeans:
      PlotMonthlyMeans(hours, climate.points);
      climate.monthlyMeansPlotted = true;
      break;
    case PlotMode::MaxMinOfFixedDays:
      PlotMaxMinOfFixedDays(hours, climate.points);
      break;
  }
}

// Runs the mode, then reads the rest of the file (up to the line limit) for
// the health, so that one reading gives the points and the whole file's
// health alike. Only a failure while the mode read makes the load fail; one
// after it cuts the health short.
template <typename Records>
void ReadClimate(Records& hours, ClimateFile& file, const std::string& path, PlotMode mode,
                 PlotParameterSource& source, ClimateData& climate, LoadObserver* observer,
                 LoadResult& result) {
  RunPlotMode(hours, mode, source, climate, observer);
  if (file.failed()) {
    result.status = LoadStatus::ReadError;
    result.message = ReadErrorMessage(path, file.failureReason());
  }
  // The hours without a point are those of the mode, not those read after it.
  const long long hoursWithoutPoint = result.health.hoursWithoutPoint;
  hours.readRest();
  result.health.hoursWithoutPoint = hoursWithoutPoint;
  result.readFailed = file.failed();
}

}  // namespace

ClimateFileKind KindOfClimateFile(ClimateFile& file) {
  // "LOCATION," after a byte-order mark and blanks; "LOCATION;" too, an EPW
  // saved with the wrong separator, so that its rows are told as such.
  std::string_view start = file.firstBytes();
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  while (!start.empty() && (start.front() == ' ' || start.front() == '\t')) start.remove_prefix(1);
  const std::string_view keyword = EpwHeaderStart.substr(0, EpwHeaderStart.size() - 1);
  if (start.size() <= keyword.size()) return ClimateFileKind::FixedColumn;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const char c = start[i] >= 'a' && start[i] <= 'z' ? static_cast<char>(start[i] - 'a' + 'A') : start[i];
    if (c != keyword[i]) return ClimateFileKind::FixedColumn;
  }
  const char separator = start[keyword.size()];
  return separator == ',' || separator == ';' ? ClimateFileKind::Epw : ClimateFileKind::FixedColumn;
}

LoadResult LoadClimate(const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer) {
  ClimateFile file;
  if (!file.open(path)) {
    climate.points.pointCount = 0;
    LoadResult result;
    result.status = LoadStatus::CannotOpen;
    result.message = CannotOpenMessage(path, file.openError());
    return result;
  }
  return LoadClimate(file, path, mode, source, climate, observer);
}

LoadResult LoadClimate(ClimateFile& file, const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer) {
  climate.points.pointCount = 0;
  climate.monthlyMeansPlotted = false;
  if (observer != nullptr) observer->fileOpened();

  LoadResult result;
  if (auto refusal = ReadClimateRecords(file, result.health, result.kind, result.location, [&](auto& hours) {
        ReadClimate(hours, file, path, mode, source, climate, observer, result);
      })) {
    result.status = LoadStatus::ReadError;
    result.message = ReadErrorMessage(path, *refusal);
  }
  file.close();

  // A failed read still completes the load: the chart shows the points that
  // were read, and the caller shows the message beside it.
  climate.climateLoaded = true;
  if (observer != nullptr) observer->climateLoadedNotice();
  return result;
}

}  // namespace termalis
