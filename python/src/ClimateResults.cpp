// The readings and analyses of a climate file: each asks the headless layer
// as the tool does, and turns its results into dictionaries and arrays.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ModuleParts.h"
#include "adaptive/AdaptiveComfort.h"
#include "analysis/AdaptiveRequest.h"
#include "bioclimatic/BioclimaticZoning.h"
#include "analysis/ClimateColumns.h"
#include "analysis/ClimateRequest.h"
#include "analysis/Table.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZoneClassification.h"
#include "bioclimatic/ZonePercentages.h"
#include "climate/Calendar.h"
#include "climate/ClimateHealth.h"
#include "climate/ClimateYear.h"
#include "climate/LoadClimate.h"
#include "climate/PlotModes.h"
#include "psychro/Psychro.h"

namespace termalis::python {
namespace {

// Raises the OSError of a path that cannot be opened: Python makes it the
// subclass of its errno (FileNotFoundError, PermissionError, ...).
[[noreturn]] void RaiseCannotOpen(int errorNumber, const std::string& message, const std::string& path) {
  // Called with an errno, a message and a path, the constructor of OSError fills errno, strerror
  // and filename, so a script can read each of them from the exception.
  py::object error = py::reinterpret_borrow<py::object>(PyExc_OSError)(errorNumber, message, path);
  // The type is read back from the new object, as the constructor may have returned a subclass of
  // OSError. The error must be pending in Python before the throw, because error_already_set takes
  // over the one it finds there.
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

// Raises an OSError with the message, for a reading that failed.
[[noreturn]] void RaiseReadError(const std::string& message) {
  // With a single text the exception stays a plain OSError whose errno is None, which sets it
  // apart from the failure to open above.
  PyErr_SetString(PyExc_OSError, message.c_str());
  throw py::error_already_set();
}

// Reads the climate at the path once, without the GIL; raises when it
// cannot be opened, is refused (UTF-16) or its reading fails.
std::shared_ptr<const ClimateYear> ReadYear(const std::string& path, int stationYear, const std::string& station) {
  // The path and the year are checked before the file is touched, so a bad argument raises
  // ValueError even when the file does not exist. A year of 0 skips the range check and stands for
  // no year given.
  if (auto problem = PathProblem(path)) throw py::value_error(*problem);
  if (stationYear != 0 && (stationYear < FirstStationYear || stationYear > LastStationYear)) {
    throw py::value_error(InvalidYearMessage(std::to_string(stationYear)));
  }
  const ClimateYearReading reading{
      .year = stationYear, .yearArgument = "year=", .station = station, .stationArgument = "station="};
  int openError = 0;
  std::shared_ptr<const ClimateYear> year;
  {
    // Other Python threads run while the file is read. Nothing in this block may make, change or
    // raise a Python object; the problems are kept in year and openError and raised after the
    // brace, when the lock is held again.
    py::gil_scoped_release unlocked;
    year = ReadClimateFile(path, reading, &openError);
  }
  // The order of these tests decides the exception. A file that cannot be opened needs its errno,
  // so it goes first; a refused file raises ValueError even if its status is not Ok; what is left
  // with another status than Ok is an OSError. Callers therefore get a year whose status is Ok.
  if (year->status == LoadStatus::CannotOpen) RaiseCannotOpen(openError, year->message, path);
  if (year->refused) throw py::value_error(year->message);
  if (year->status != LoadStatus::Ok) RaiseReadError(year->message);
  return year;
}

// The calendar year of the file's hours: a station file's, or the one year
// every dated row of an EPW gives (a measured year); a typical year, whose
// months come from several years, or a file without dates, has none.
py::object CalendarYearOf(const ClimateYear& year) {
  // A station file's year wins without a look at the hours.
  if (year.stationYear != 0) return py::int_(year.stationYear);
  int common = 0;
  for (const ClimateHour& hour : year.hours) {
    const int y = hour.observed.year;
    if (y == 0) continue;
    // Years 0, 2019, 0, 2019 give 2019, since hours with year 0 are skipped; 2018 followed by 2019
    // gives None at the first hour that differs. If no hour has a year, common is still 0 and the
    // result is None as well.
    if (common != 0 && y != common) return py::none();
    common = y;
  }
  return common != 0 ? py::object(py::int_(common)) : py::none();
}

// Gives None, not an empty dictionary, for a kind that IsDatedKind turns down, so a caller has to
// test the place before reading a key from it.
py::object PlaceOf(const ClimateYear& year) {
  if (!IsDatedKind(year.kind)) return py::none();
  const EpwLocation& p = year.location;
  py::dict place;
  place["name"] = p.placeName();
  place["city"] = p.city;
  place["state"] = p.state;
  place["country"] = p.country;
  place["source"] = p.source;
  place["wmo"] = p.wmo;
  place["latitude"] = p.latitude;
  place["longitude"] = p.longitude;
  place["timeZone"] = p.timeZone;
  place["elevation"] = p.elevationM;
  return place;
}

py::dict HealthOf(const ClimateHealth& health, ClimateFileKind kind) {
  py::dict counts;
  const auto& names = HealthColumns();
  // Names and counts are paired by position: names[k] labels health.count[k]. A column added to
  // one must be added at the same index in the other.
  for (std::size_t k = 0; k < names.size(); ++k) counts[py::str(names[k])] = health.count[k];
  py::dict result;
  result["lines"] = health.lines;
  result["usableHours"] = health.usableHours;
  result["hoursWithoutPoint"] = health.hoursWithoutPoint;
  result["leapDayRowsDropped"] = health.leapDayRowsDropped;
  result["counts"] = counts;
  result["summary"] = SummariseClimateHealth(health, kind);
  result["clean"] = health.clean();
  return result;
}

// The columns of a table of the tool: whole numbers as int64 (or float64
// with NaN when a cell is absent), decimals as float64 with NaN for absent
// cells, texts as lists.
py::dict ColumnsOf(const Table& table) {
  // Each column is scanned once to choose its type and once more to copy it, because a numpy array
  // has a single type for all its cells. A row must have a cell for each column, as row[c] is read
  // without a check.
  py::dict columns;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    // Both flags start at their value for no rows, so a table without rows gives empty int64
    // columns.
    bool anyText = false, allWhole = true;
    for (const auto& row : table.rows) {
      anyText |= row[c].kind == TableCell::Kind::Text;
      allWhole &= row[c].kind == TableCell::Kind::Whole;
    }
    // Text is tested first: one text cell turns the whole column into a list, and the other cells
    // then give their text member, not their number.
    if (anyText) {
      py::list texts;
      for (const auto& row : table.rows) texts.append(row[c].text);
      columns[py::str(table.columns[c])] = texts;
    } else if (allWhole) {
      // The new array is not zeroed, so the loop has to write each element.
      py::array_t<long long> values(static_cast<py::ssize_t>(table.rows.size()));
      for (std::size_t r = 0; r < table.rows.size(); ++r) values.mutable_at(r) = table.rows[r][c].whole;
      columns[py::str(table.columns[c])] = values;
    } else {
      Doubles values(static_cast<py::ssize_t>(table.rows.size()));
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableCell& cell = table.rows[r][c];
        // Whole cells 3 and 5 with an absent one between them become 3.0, NaN, 5.0: an int64
        // column has no value for absent, so the whole column moves to float64.
        values.mutable_at(r) = cell.kind == TableCell::Kind::Whole     ? static_cast<double>(cell.whole)
                               : cell.kind == TableCell::Kind::Decimal ? cell.decimal
                                                                            : NAN;
      }
      columns[py::str(table.columns[c])] = values;
    }
  }
  return columns;
}

// The fifteen figures of a part by their column names; None for each when
// the part has no points.
py::dict PercentOf(const ZoneFigures& part) {
  std::vector<TableCell> cells;
  // The cells are matched to FigureColumns by position below, so this call has to append at least
  // as many cells as there are names, in the same order.
  AppendFigureCells(cells, part.percent, part.points);
  py::dict percent;
  const auto& names = FigureColumns();
  for (std::size_t k = 0; k < names.size(); ++k) {
    percent[py::str(names[k])] =
        cells[k].kind == TableCell::Kind::Decimal ? py::object(py::float_(cells[k].decimal)) : py::none();
  }
  return percent;
}

// Builds one array per column, all with HoursPerClimateYear elements, so that index h is the same
// hour in each of them. An hour without a point keeps its place and is marked, not dropped.
py::dict ReadClimate(const std::string& path, int stationYear, const std::string& station) {
  const std::shared_ptr<const ClimateYear> year = ReadYear(path, stationYear, station);
  // A file of no kind read is no year of 0 °C.
  if (const LoadedRequest load = YearLoad(*year); load.outcome != ClimateLoadOutcome::Loaded) {
    throw py::value_error(load.message);
  }
  const py::ssize_t n = HoursPerClimateYear;
  // These arrays start with undefined content. Each path through the loop, the early continue
  // included, must therefore write each of them at h.
  py::array_t<std::int16_t> month(n), day(n), hour(n), zone(n);
  py::array_t<long long> line(n);
  Doubles dryBulb(n), wetBulb(n), humidityRatio(n), relativeHumidity(n);
  py::array_t<bool> present(n), inFile(n);
  // What the file's own columns say of the hour, NaN where it says nothing.
  Doubles fileDewPoint(n), fileRelativeHumidity(n), stationPressure(n), windSpeed(n), windDirection(n),
      globalHorizontal(n);
  {
    // The loop writes numbers into arrays that already exist, which needs no lock. The
    // dictionaries are Python objects and are filled after this block.
    py::gil_scoped_release unlocked;
    for (int h = 0; h < HoursPerClimateYear; ++h) {
      const ClimateHour& record = year->hour(h);
      const HourObservations& observed = record.observed;
      // The file's own columns are copied before the test for a point, so an hour without a point
      // can still show its wind or radiation.
      fileDewPoint.mutable_at(h) = observed.dewPoint;
      fileRelativeHumidity.mutable_at(h) = observed.relativeHumidity;
      // A pressure of zero or less counts as not given and becomes NaN, so that it does not pull
      // down an average.
      stationPressure.mutable_at(h) = record.stationPressurePa > 0 ? record.stationPressurePa : NAN;
      windSpeed.mutable_at(h) = observed.windSpeedMS;
      windDirection.mutable_at(h) = observed.windDirectionDegrees;
      globalHorizontal.mutable_at(h) = observed.globalHorizontalWhM2;
      // The date comes from the position in the year, not from the row. For h = 37, 37 / 24 + 1 is
      // day 2 and 37 % 24 + 1 is hour 14, so the record is 2 January, hour 14. Days and hours both
      // count from 1.
      const int dayOfYear = h / 24 + 1;
      const int m = MonthOfDay(dayOfYear);
      month.mutable_at(h) = static_cast<std::int16_t>(m);
      day.mutable_at(h) = static_cast<std::int16_t>(dayOfYear - DaysBeforeMonth[static_cast<std::size_t>(m)]);
      hour.mutable_at(h) = static_cast<std::int16_t>(h % 24 + 1);
      // An hour the file does not reach (past the end of a short file, after
      // a failed read) has no line, and the plot modes leave it out.
      const bool given = record.hasValue();
      present.mutable_at(h) = given;
      inFile.mutable_at(h) = record.inFile();
      line.mutable_at(h) = record.line;
      // The zone column is a whole number and cannot hold NaN, so -1 marks an hour without a
      // point. Counting code must leave it out; the floating columns use NaN for the same hours.
      if (!given) {
        dryBulb.mutable_at(h) = wetBulb.mutable_at(h) = humidityRatio.mutable_at(h) = NAN;
        relativeHumidity.mutable_at(h) = NAN;
        zone.mutable_at(h) = -1;
        continue;
      }
      // The point as the chart plots it: the humidity ratio at standard
      // pressure, both stored as floats before they are classified.
      const ChartPoint point = ChartPointOf(record.dryBulb, record.wetBulb);
      // The humidity_ratio column holds this double, while the zone comes from the chart point
      // with its floats. Close to a border, classifying the column again may give another zone
      // than the one stored here.
      const double w = ClimateHumidityRatio(record.dryBulb, record.wetBulb);
      dryBulb.mutable_at(h) = record.dryBulb;
      wetBulb.mutable_at(h) = record.wetBulb;
      humidityRatio.mutable_at(h) = w;
      // The function gives a fraction, so 0.5 becomes 50 %. It takes ClimatePressure, not the
      // station_pressure column, so the result can differ from file_relative_humidity.
      relativeHumidity.mutable_at(h) = 100.0 * RelHumidityFromHumidityRatio(record.dryBulb, w, ClimatePressure);
      zone.mutable_at(h) = static_cast<std::int16_t>(ClassifyPoint(point.dryBulb, point.humidityRatio));
    }
  }
  py::dict columns;
  columns["month"] = month;
  columns["day"] = day;
  columns["hour"] = hour;
  columns["dry_bulb"] = dryBulb;
  columns["wet_bulb"] = wetBulb;
  columns["humidity_ratio"] = humidityRatio;
  columns["relative_humidity"] = relativeHumidity;
  columns["zone"] = zone;
  columns["present"] = present;
  columns["in_file"] = inFile;
  columns["line"] = line;
  columns["file_dew_point"] = fileDewPoint;
  columns["file_relative_humidity"] = fileRelativeHumidity;
  columns["station_pressure"] = stationPressure;
  columns["wind_speed"] = windSpeed;
  columns["wind_direction"] = windDirection;
  columns["global_horizontal"] = globalHorizontal;
  py::dict result;
  result["file"] = path;
  result["format"] = KindKey(year->kind);
  result["place"] = PlaceOf(*year);
  result["year"] = CalendarYearOf(*year);
  result["health"] = HealthOf(year->health, year->kind);
  result["readFailed"] = year->readFailed;
  result["failureReason"] = year->failureReason;
  result["columns"] = columns;
  return result;
}

// A load's warnings, each naming the file as the tool's do.
std::vector<std::string> WarningsOf(const LoadedRequest& load, const std::string& path) {
  std::vector<std::string> lines;
  for (const std::string& warning : load.warnings) lines.push_back(path + ": " + warning);
  return lines;
}

// The analysis of `termalis-cli analyse`: the mode's parameters checked as
// the dialogs check them (fields as texts), the file read once, the points
// of the mode, their zones.
py::dict Analyse(const std::string& path, int mode, const std::array<std::string, 2>& months,
                 const std::array<std::string, 2>& days, const std::array<std::string, 2>& hours, int stationYear,
                 const std::string& station) {
  const ClimateRequest request{.path = path,
                               .mode = mode,
                               .months = months,
                               .days = days,
                               .hours = hours,
                               .year = stationYear,
                               .station = station};
  // The fields are checked before the reading, so a wrong mode or date is reported without opening
  // the file.
  if (auto refusal = CheckModeFields(request).refusal) throw py::value_error(*refusal);

  std::shared_ptr<const ClimateYear> year = ReadYear(path, stationYear, station);
  auto climate = std::make_unique<ClimateData>();
  LoadedRequest load;
  ZoneAnalysis zones;
  {
    // The plot and the zones are computed without the lock. AnalyseZones needs the points that
    // PlotClimateRequest puts in climate, so it runs second and just for a loaded request;
    // otherwise zones stays unfilled and the raises below leave before it is read.
    py::gil_scoped_release unlocked;
    load = PlotClimateRequest(year, request, *climate);
    if (load.outcome == ClimateLoadOutcome::Loaded) zones = AnalyseZones(climate->points);
  }
  // A failed reading is an OSError; the other outcomes that are not Loaded concern the request or
  // the content and become a ValueError.
  if (load.outcome == ClimateLoadOutcome::Failed) RaiseReadError(load.message);
  if (load.outcome != ClimateLoadOutcome::Loaded) throw py::value_error(load.message);

  const ZoneFigures& y = zones.year;
  py::dict counts;
  // The loop number serves both as the BioclimaticZone value and as the index into the counts, so
  // the two must keep the same order.
  for (int z = 0; z < ZoneCount; ++z) {
    counts[py::str(ZoneColumn(static_cast<BioclimaticZone>(z)))] = y.zones.count[static_cast<std::size_t>(z)];
  }
  py::dict figures;
  // Figures and labels share the keys of FigureKey, so a caller can join the two dictionaries; the
  // percent dictionary takes its keys from FigureColumns.
  for (int k = 0; k < PercentageCount; ++k) figures[py::str(FigureKey(k))] = y.figures[static_cast<std::size_t>(k)];
  py::dict labels;
  for (int k = 0; k < PercentageCount; ++k) {
    labels[py::str(FigureKey(k))] = std::string(PercentageEntries()[static_cast<std::size_t>(k)].label);
  }
  py::dict result;
  result["file"] = path;
  result["mode"] = mode;
  result["modeName"] = std::string(PlotModeName(mode));
  result["points"] = y.points;
  result["monthlyMeans"] = climate->monthlyMeansPlotted;
  result["format"] = KindKey(load.result.kind);
  result["place"] = PlaceOf(*year);
  result["counts"] = counts;
  result["percent"] = PercentOf(y);
  result["texts"] = std::vector<std::string>(y.texts.begin(), y.texts.end());
  result["figureCounts"] = figures;
  result["labels"] = labels;
  result["months"] = ColumnsOf(BreakdownTable("month", zones.months));
  result["hours"] = ColumnsOf(BreakdownTable("hour", zones.hours));
  result["monthCounts"] = ColumnsOf(MonthCountsTable(zones.months));
  result["warnings"] = WarningsOf(load, path);
  return result;
}

// --- adaptive comfort -------------------------------------------------------

constexpr std::array<HourVerdict, HourVerdictCount> Verdicts = {HourVerdict::Within, HourVerdict::TooCold,
                                                               HourVerdict::TooHot, HourVerdict::NoLowerLimit,
                                                               HourVerdict::OutOfRange};

// The rows of one period: one per band, with its hours and each verdict's
// share [%] and hours, as the tool's CSV has them.
void AppendPeriodRows(py::dict& columns, const std::string& period, const AdaptivePeriod& p,
                      const AdaptiveModelInfo& info, const std::vector<HourVerdict>& verdicts) {
  // Each list of the table gets one append per band, which keeps them all the same length. The
  // cast yields a handle to the list held in the dictionary, not a copy, so the append changes the
  // table itself.
  for (int b = 0; b < info.bandCount; ++b) {
    const auto band = static_cast<std::size_t>(b);
    columns["period"].cast<py::list>().append(period);
    columns["band"].cast<py::list>().append(std::string(info.bands[band].key));
    columns["label"].cast<py::list>().append(std::string(info.bands[band].label));
    // The hour totals belong to the period and are repeated for each of its bands; adding them up
    // over the rows counts an hour once per band.
    columns["hours"].cast<py::list>().append(p.hours);
    columns["withoutValue"].cast<py::list>().append(p.withoutValue);
    columns["withoutMean"].cast<py::list>().append(p.withoutMean);
    columns["analysed"].cast<py::list>().append(p.analysed());
    // The verdicts must be those whose lists were put in the table beforehand, since looking up a
    // missing key raises.
    for (const HourVerdict v : verdicts) {
      // A period with no analysed hour has no shares: NaN, as the tool gives null.
      const double share = p.analysed() > 0 ? VerdictShare(p, b, v) : std::numeric_limits<double>::quiet_NaN();
      columns[py::str(std::string(VerdictKey(v)))].cast<py::list>().append(share);
      columns[py::str(std::string(VerdictKey(v)) + "Hours")].cast<py::list>().append(p.bands[band][v]);
    }
  }
}

// Checks all options before the file is read, runs the model without the lock, then lays out the
// results as a table of periods and two daily series.
py::dict Adaptive(const std::string& path, const std::string& model, int days, double airSpeed, int stationYear,
                  const std::string& station) {
  AdaptiveOptions options;
  const auto named = AdaptiveModelNamed(model);
  if (!named) throw py::value_error(UnknownAdaptiveModelMessage(model));
  options.model = *named;
  const bool ashrae = options.model == AdaptiveModel::Ashrae55;
  // AshraeMinDays doubles as the value for days not given: with another model that number passes
  // and a different one is refused. An air speed of 0 plays the same part below.
  if (days != AshraeMinDays && !ashrae) {
    throw py::value_error("days vale só com model=\"ashrae55\" (a EN 16798-1 usa sempre os 7 dias anteriores)");
  }
  if (!ValidAdaptiveDays(days)) throw py::value_error(InvalidAdaptiveDaysMessage(std::to_string(days)));
  if (airSpeed != 0.0 && !ashrae) throw py::value_error("air_speed vale só com model=\"ashrae55\"");
  if (!AirSpeedRaise(airSpeed)) {
    // A stream writes 0.65 as 0.65, where std::to_string would write 0.650000, so the message
    // shows the number much as the caller typed it.
    std::ostringstream text;
    text << airSpeed;
    throw py::value_error("velocidade do ar inválida \"" + text.str() + "\": use 0, 0.6, 0.9 ou 1.2 (m/s)");
  }
  options.days = days;
  options.airSpeed = airSpeed;

  std::shared_ptr<const ClimateYear> year = ReadYear(path, stationYear, station);
  const LoadedRequest load = AdaptiveYearLoad(*year);
  if (load.outcome != ClimateLoadOutcome::Loaded) throw py::value_error(load.message);
  auto result = std::make_unique<AdaptiveResult>();
  {
    py::gil_scoped_release unlocked;
    const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*year));
    *result = AnalyseAdaptiveComfort(*hours, options);
  }

  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  std::vector<HourVerdict> verdicts;
  // This one filtered list drives both the keys made below and the rows appended later, so a
  // verdict skipped here is absent from both.
  for (const HourVerdict v : Verdicts) {
    if (v == HourVerdict::NoLowerLimit && ashrae) continue;  // ASHRAE 55 defines both limits or none
    verdicts.push_back(v);
  }
  py::dict table;
  // The lists must exist before the first AppendPeriodRows. A Python dictionary keeps the order of
  // insertion, so this order, with the shares before the hours, is the order of the columns.
  for (const char* c : {"period", "band", "label", "hours", "withoutValue", "withoutMean", "analysed"}) {
    table[c] = py::list();
  }
  for (const HourVerdict v : verdicts) table[py::str(std::string(VerdictKey(v)))] = py::list();
  for (const HourVerdict v : verdicts) table[py::str(std::string(VerdictKey(v)) + "Hours")] = py::list();
  // The year comes first, then months 1 to 12: 13 periods, so a model with three bands gives 39
  // rows. The period is a text, "year" or the month's number.
  AppendPeriodRows(table, "year", result->year, info, verdicts);
  for (std::size_t m = 0; m < 12; ++m) AppendPeriodRows(table, std::to_string(m + 1), result->months[m], info, verdicts);

  Doubles dailyMeans(365), outdoorMeans(365);
  for (std::size_t d = 0; d < 365; ++d) {
    // Index 0 is 1 January. A day without a mean becomes NaN, which keeps the array at 365
    // numbers.
    dailyMeans.mutable_at(d) = result->dailyMeans[d].value_or(NAN);
    outdoorMeans.mutable_at(d) = result->outdoorMeans[d].value_or(NAN);
  }
  const AdaptivePeriod& y = result->year;
  py::dict out;
  out["file"] = path;
  out["format"] = KindKey(year->kind);
  out["place"] = PlaceOf(*year);
  out["model"] = std::string(info.key);
  out["modelName"] = std::string(info.name);
  out["days"] = options.days;
  out["airSpeed"] = options.airSpeed;
  out["heading"] = AdaptiveHeading(options);
  out["hours"] = y.hours;
  out["withoutValue"] = y.withoutValue;
  out["withoutMean"] = y.withoutMean;
  out["analysed"] = y.analysed();
  out["table"] = table;
  out["dailyMeans"] = dailyMeans;
  out["outdoorMeans"] = outdoorMeans;
  out["warnings"] = WarningsOf(load, path);
  return out;
}

// The bioclimatic zone of the year's climate (NBR 15220-3:2024), as
// termalis-cli zoning gives it, with the chart's figures of the same year.
py::dict Zoning(const std::string& path, int stationYear, const std::string& station) {
  std::shared_ptr<const ClimateYear> year = ReadYear(path, stationYear, station);
  auto climate = std::make_unique<ClimateData>();
  LoadedRequest load;
  AnnualMeans means;
  BioclimaticZone2024 zone;
  ZoneAnalysis zones;
  {
    py::gil_scoped_release unlocked;
    // The year was already read with stationYear and station, so the request names just the path
    // and mode 1.
    load = PlotClimateRequest(year, {.path = path, .mode = 1}, *climate);
    if (load.outcome == ClimateLoadOutcome::Loaded) {
      // The means come first because the zone is worked out from them, and they are also returned,
      // so the caller sees the same means that decided the zone.
      means = AnnualMeansOf(*year);
      zone = BioclimaticZoneOf(*year, means);
      zones = AnalyseZones(climate->points);
    }
  }
  if (load.outcome == ClimateLoadOutcome::Failed) RaiseReadError(load.message);
  if (load.outcome != ClimateLoadOutcome::Loaded) throw py::value_error(load.message);
  py::list criteria;
  for (const ZoneCriterion& c : zone.criteria) {
    py::dict criterion;
    criterion["name"] = c.name;
    criterion["value"] = c.value;
    criterion["limit"] = c.limit;
    criterion["unit"] = c.unit;
    criterion["distance"] = c.distance();
    criteria.append(criterion);
  }
  py::object reference = py::none();
  // Without a nearest reference the entry is None, so the pointer is tested before its fields are
  // read.
  if (zone.nearestReference) {
    py::dict city;
    city["name"] = std::string(zone.nearestReference->name);
    city["zone"] = std::string(zone.nearestReference->zone);
    city["latitude"] = zone.nearestReference->latitude;
    city["longitude"] = zone.nearestReference->longitude;
    city["dryBulbMean"] = zone.nearestReference->dryBulb;
    city["relativeHumidityMean"] = zone.nearestReference->relativeHumidity;
    reference = city;
  }
  py::dict result;
  result["file"] = path;
  result["format"] = KindKey(year->kind);
  result["place"] = PlaceOf(*year);
  // This takes just the year of a station file. An EPW whose dated rows share one year gives None
  // here, while read_climate gives that year through CalendarYearOf.
  result["year"] = year->stationYear != 0 ? py::object(py::int_(year->stationYear)) : py::none();
  result["zone"] = zone.zone;
  result["number"] = zone.number;
  result["letter"] = zone.letter;
  result["letterMeaning"] = std::string(zone.letterMeaning);
  result["placeKnown"] = zone.placeKnown;
  result["hoursAveraged"] = means.hours;
  result["dryBulbMean"] = means.dryBulb;
  result["relativeHumidityMean"] = means.relativeHumidity;
  result["criteria"] = criteria;
  result["referenceCity"] = reference;
  result["nbr15575Interval"] = zone.interval15575;
  result["nbr15575Band"] = std::string(zone.band15575);
  result["percent"] = PercentOf(zones.year);
  result["caveat"] = std::string(ZoningCaveat);
  result["warnings"] = WarningsOf(load, path);
  return result;
}

}  // namespace

// Adds this module's constants and functions. Position k in zones and zone_labels is zone k of the
// zone column of read_climate. The -1 of an hour without a point must be filtered out first, as
// Python would take it as the last entry.
void DefineClimate(py::module_& m) {
  std::vector<std::string> zones;
  std::vector<std::string> zoneLabels;
  for (int z = 0; z < ZoneCount; ++z) {
    zones.emplace_back(ZoneInfoOf(static_cast<BioclimaticZone>(z)).key);
    zoneLabels.emplace_back(ZoneInfoOf(static_cast<BioclimaticZone>(z)).reportLabel);
  }
  m.attr("zones") = zones;
  m.attr("zone_labels") = zoneLabels;
  // No argument names or defaults are declared, so these functions take their arguments by
  // position and need all of them.
  m.def("read_climate", &ReadClimate);
  m.def("analyse", &Analyse);
  m.def("adaptive", &Adaptive);
  m.def("zoning", &Zoning);
  // For a whole number beyond a C int, which the functions above cannot take.
  m.def("invalid_year_message", [](const std::string& text) { return InvalidYearMessage(text); });
  // The number arrives as text, so one of any size can be quoted in the message.
  m.def("invalid_mode_message", [](const std::string& text) { return InvalidModeMessage(text); });
  m.def("invalid_days_message", [](const std::string& text) { return InvalidAdaptiveDaysMessage(text); });
}

}  // namespace termalis::python
