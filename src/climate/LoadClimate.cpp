/*
 * Loading takes a climate file from its path to the points of a chart: the file is read once into
 * a shared, constant ClimateYear, whose hours are then run through the chosen plot mode. Both
 * LoadClimate overloads lead to PlotClimateYear, which can also be called directly to plot another
 * mode without reading the file again. The point count goes back to 0 on each route, so points of
 * an earlier climate cannot linger. The observer hears of the opened file first, then of confirmed
 * parameters, and last of the finished load.
 */
#include "climate/LoadClimate.h"

#include "climate/ClimateFile.h"
#include "climate/ClimateRecordSource.h"

namespace termalis {
namespace {

// A cancelled dialog plots nothing: the point count stays at the 0 set by PlotClimateYear, and the
// load still completes.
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
      // PlotClimateYear clears this flag before each run, so it is true only while the points are
      // those of this mode.
      climate.monthlyMeansPlotted = true;
      break;
    case PlotMode::MaxMinOfFixedDays:
      PlotMaxMinOfFixedDays(hours, climate.points);
      break;
  }
}

}  // namespace

// When the file cannot be opened the observer gets no call, and the result holds no year.
LoadResult LoadClimate(const std::string& path, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer, ClimateYearReading reading) {
  ClimateFile file;
  if (!file.open(path)) {
    climate.points.pointCount = 0;
    LoadResult result;
    result.status = LoadStatus::CannotOpen;
    result.message = CannotOpenMessage(path, file.openError());
    return result;
  }
  return LoadClimate(file, path, mode, source, climate, observer, reading);
}

LoadResult LoadClimate(ClimateFile& file, const std::string& name, PlotMode mode, PlotParameterSource& source,
                       ClimateData& climate, LoadObserver* observer, ClimateYearReading reading) {
  // Cleared before fileOpened, so that an observer repainting there does not draw the previous
  // points.
  climate.points.pointCount = 0;
  if (observer != nullptr) observer->fileOpened();
  auto year = std::make_shared<const ClimateYear>(ReadClimateYear(file, name, reading));
  return PlotClimateYear(std::move(year), mode, source, climate, observer);
}

// The year must not be null, as it is dereferenced at once.
LoadResult PlotClimateYear(std::shared_ptr<const ClimateYear> year, PlotMode mode, PlotParameterSource& source,
                           ClimateData& climate, LoadObserver* observer) {
  climate.points.pointCount = 0;
  climate.monthlyMeansPlotted = false;
  climate.stationPressurePa = year->meanStationPressurePa();
  // Copied, not moved: year is still read below, and the climate and the result end up sharing one
  // object.
  climate.year = year;
  LoadResult result = ResultOfReading(*year);
  // A refused year runs no mode, so no parameters are asked for; its message becomes the result's.
  if (year->refused) {
    result.status = LoadStatus::ReadError;
    result.message = year->message;
  } else {
    // The hours without a point are those of the mode, not those of the whole year.
    result.health.hoursWithoutPoint = 0;
    // The records get the result's copy of the health, because the year itself is const and may
    // serve other plots.
    ClimateYearRecords hours(*year, &result.health);
    RunPlotMode(hours, mode, source, climate, observer);
    // Asked only after the mode has run, since a failure counts here only if the mode read as far
    // as it. A mode that ends before it keeps status Ok, with readFailed set.
    if (hours.failed()) {
      result.status = LoadStatus::ReadError;
      result.message = ReadErrorMessage(year->name, year->failureReason);
    }
  }
  // Moved only now, because the messages above still read the year's name and reason.
  result.year = std::move(year);

  // A failed read still completes the load: the chart shows the points that
  // were read, and the caller shows the message beside it.
  climate.climateLoaded = true;
  if (observer != nullptr) observer->climateLoadedNotice();
  return result;
}

LoadResult ResultOfReading(const ClimateYear& year) {
  LoadResult result;
  result.kind = year.kind;
  result.location = year.location;
  result.health = year.health;
  result.readFailed = year.readFailed;
  return result;
}

// The first cause that fits wins, so the order matters: 0 lines is tested before the EPW header
// case, which 0 <= 8 would also satisfy.
std::string NoUsableHourMessage(const std::string& path, const LoadResult& load) {
  std::string cause;
  const bool epw = load.kind == ClimateFileKind::Epw;
  const bool station = load.kind == ClimateFileKind::Station;
  if (load.health.lines == 0) {
    cause = "o arquivo está vazio";
  } else if (epw && load.health.semicolonRows > 0) {
    cause = "as linhas separam os campos com \";\", e o EPW usa \",\"";
  } else if (epw && load.health.lines <= EpwHeaderLines) {
    cause = "o arquivo só tem o cabeçalho, sem linhas horárias";
  } else if (station && !load.health.stationHeaderLacks.empty()) {
    cause = "o cabeçalho do arquivo de estação não tem " + load.health.stationHeaderLacks;
  } else if (station && load.health[ClimateProblem::BadHeader] > 0) {
    cause = "o arquivo de estação não tem o cabeçalho com as colunas de data, hora UTC e bulbo seco";
  } else if (station && load.health.stationRows == 0 && load.health.twoDigitYearRows > 0) {
    cause = "as datas das linhas têm o ano em dois dígitos (como 01/01/21), que não diz o século: salve o arquivo "
            "com o ano em quatro dígitos";
  } else if (station && load.health.stationRows == 0 && load.health[ClimateProblem::BadTimestamp] > 0) {
    cause = "nenhuma linha tem data e hora que possam ser lidas (veja termalis-cli check)";
  } else if (station && load.health.stationRows == 0) {
    cause = "o arquivo de estação não tem nenhuma linha de dados depois do cabeçalho";
  } else if (station) {
    cause = "nenhuma hora tem bulbo seco e ponto de orvalho ou umidade (veja termalis-cli check)";
  } else if (!epw && load.health[ClimateProblem::NotANumber] > 0 &&
             load.health[ClimateProblem::NotANumber] + load.health[ClimateProblem::ShortLine] >= load.health.lines) {
    // Neither an EPW nor a station file gets here. With 10 lines, 7 counts of text and 3 of short
    // lines reach 10 and the file is called foreign; a few bad lines among thousands fall through
    // to the last cause.
    cause = "o arquivo não é de nenhum dos tipos lidos, todos tentados: " + std::string(KnownKindsText);
  } else {
    cause = "nenhuma linha tem temperaturas que possam ser lidas (veja termalis-cli check)";
  }
  return "Arquivo " + path + ": nenhuma hora utilizável: " + cause;
}

}  // namespace termalis
