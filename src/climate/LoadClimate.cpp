#include "climate/LoadClimate.h"

#include "climate/ClimateFile.h"

namespace termalis {
namespace {

void RunPlotMode(ClimateFile& file, PlotMode mode, PlotParameterSource& source,
                 ClimateData& climate, LoadObserver* observer) {
  switch (mode) {
    case PlotMode::AllHours:
      PlotAllHours(file, climate.points);
      break;
    case PlotMode::SpecifiedDaysAndHours:
      if (const auto window = source.askDayHourWindow()) {
        if (observer != nullptr) observer->parametersConfirmed();
        PlotSpecifiedDaysAndHours(file, *window, climate.points);
      }
      break;
    case PlotMode::DailyMaxMinForMonths:
      if (const auto months = source.askMonthRange()) {
        if (observer != nullptr) observer->parametersConfirmed();
        PlotDailyMaxMinForMonths(file, *months, climate.points);
      }
      break;
    case PlotMode::MonthlyMeans:
      PlotMonthlyMeans(file, climate.points);
      climate.monthlyMeansPlotted = true;
      break;
    case PlotMode::MaxMinOfFixedDays:
      PlotMaxMinOfFixedDays(file, climate.points);
      break;
  }
}

}  // namespace

LoadResult LoadClimate(const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer) {
  climate.points.pointCount = 0;
  ClimateFile file;
  if (!file.open(path)) {
    return {LoadStatus::CannotOpen, "Arquivo " + path + "  não encontrado"};
  }
  climate.monthlyMeansPlotted = false;
  if (observer != nullptr) observer->fileOpened();

  RunPlotMode(file, mode, source, climate, observer);
  LoadResult result;
  if (file.failed()) {
    result = {LoadStatus::ReadError,
              "Erro ao ler o arquivo " + path + ": " + file.failureReason()};
  }
  file.close();

  // A failed read still completes the load: the chart shows the points that
  // were read, and the caller shows the message beside it.
  climate.climateLoaded = true;
  if (observer != nullptr) observer->climateLoadedNotice();
  return result;
}

}  // namespace termalis
