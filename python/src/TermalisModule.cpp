// The compiled half of the Python module termalis: the comfort models over
// arrays, the moist-air routines, and the readings and analyses of a climate
// file, each through the same core routines the tool calls. The pure-Python
// half (termalis/__init__.py) broadcasts the arguments and builds the
// DataFrames.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "adaptive/AdaptiveComfort.h"
#include "analysis/AdaptiveRequest.h"
#include "analysis/ClimateColumns.h"
#include "analysis/ClimateRequest.h"
#include "analysis/ParallelWork.h"
#include "analysis/Table.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZoneClassification.h"
#include "bioclimatic/ZonePercentages.h"
#include "climate/Calendar.h"
#include "climate/ClimateFile.h"
#include "climate/ClimateHealth.h"
#include "climate/ClimateYear.h"
#include "climate/LoadClimate.h"
#include "climate/PlotModeValidation.h"
#include "climate/PlotModes.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfortzone/ComfortGrid.h"
#include "comfortzone/ComfortZoneChecks.h"
#include "psychro/Psychro.h"

namespace py = pybind11;

namespace termalis::python {
namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The core's refusals by their codes, "" for 0 (computed).
std::vector<std::string> RefusalMessages() {
  std::vector<std::string> messages = {""};
  for (const char* m : CalculationRefusals) messages.emplace_back(m);
  return messages;
}

// One argument of the models: n values, or one for every row.
struct Column {
  const double* values = nullptr;
  std::size_t step = 0;  // 1, or 0 for a single value
  double operator[](std::size_t i) const { return values[i * step]; }
};

// The output arrays of a call; null where the caller did not ask.
struct ComfortOutputs {
  double* pmv = nullptr;
  double* ppd = nullptr;
  double* set = nullptr;
  double* setPpd = nullptr;
  std::int8_t* code = nullptr;
};

struct ComfortArguments {
  Column ta, tr, va, humidity, clo, met;
  HumidityMeasure measure = HumidityMeasure::None;
  ComfortModels models = ComfortModels::Both;
};

// Rows are evaluated in blocks that stay in the cache: gathered into the
// core's inputs, evaluated, and their figures spread into the arrays.
constexpr std::size_t BlockRows = 256;

void EvaluateBlock(const ComfortArguments& a, std::size_t begin, std::size_t end, const ComfortOutputs& out) {
  std::array<ComfortInputs, BlockRows> inputs;
  std::array<ComfortRow, BlockRows> rows;
  const std::size_t n = end - begin;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = begin + k;
    ComfortInputs& in = inputs[k];
    in.ta = a.ta[i];
    in.tr = a.tr[i];
    in.airVelocity = a.va[i];
    in.measure = a.measure;
    in.humidity = a.humidity[i];
    in.clothingClo = a.clo[i];
    in.metabolicRate = a.met[i];
  }
  EvaluateComfortRows(std::span(inputs.data(), n), a.models, std::span(rows.data(), n));
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = begin + k;
    const ComfortRow& row = rows[k];
    if (out.pmv) out.pmv[i] = row.pmv;
    if (out.ppd) out.ppd[i] = row.ppd;
    if (out.set) out.set[i] = row.set;
    if (out.setPpd) out.setPpd[i] = row.setPpd;
    if (out.code) out.code[i] = static_cast<std::int8_t>(row.refusal);
  }
}

// The work of a row in PMVs: the SET's hour of simulated minutes weighs as
// many PMVs as this.
constexpr std::size_t SetWeightInPmvs = 40;
// A thread pays for its start and join (up to a tenth of a millisecond on a
// busy machine) from about this much work, most of a millisecond.
constexpr std::size_t WorkPerThread = 5000;

std::size_t WorkOfRow(ComfortModels models) {
  return (models != ComfortModels::Set ? 1 : 0) + (models != ComfortModels::Pmv ? SetWeightInPmvs : 0);
}

// The rows a thread takes at a time: some tens of microseconds of work, so
// that the rows are shared out evenly, and at least twice the SETs the core
// computes side by side.
std::size_t RowsPerTake(ComfortModels models) {
  return std::clamp<std::size_t>(256 / WorkOfRow(models), 16, BlockRows);
}

unsigned ThreadsFor(std::size_t rows, ComfortModels models, int requested) {
  const std::size_t take = RowsPerTake(models);
  const std::size_t takes = std::max<std::size_t>(1, (rows + take - 1) / take);
  if (requested > 0) return static_cast<unsigned>(std::min(static_cast<std::size_t>(requested), takes));
  const std::size_t byWork = rows * WorkOfRow(models) / WorkPerThread;
  return static_cast<unsigned>(std::clamp<std::size_t>(std::min(byWork, takes), 1, AllowedCpus()));
}

// Shares the rows out over the threads, the calling one among them; each
// takes the next rows when it is done with its own, so that slow rows (a SET
// search that takes long) do not leave the others waiting. Every row is
// computed alone, so the figures do not depend on who computed them.
void EvaluateRowsInThreads(const ComfortArguments& a, std::size_t n, const ComfortOutputs& out, unsigned threads) {
  const std::size_t take = RowsPerTake(a.models);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t begin; (begin = next.fetch_add(take)) < n;) {
      EvaluateBlock(a, begin, std::min(n, begin + take), out);
    }
  };
  RunOnThreads(threads, work);
}

Column ColumnOf(const Doubles& values, py::ssize_t n, const char* name) {
  if (values.ndim() != 1 || (values.size() != n && values.size() != 1)) {
    throw py::value_error(std::string("o argumento ") + name + " deve ter um ou n elementos");
  }
  return {values.data(), values.size() == 1 ? 0U : 1U};
}

py::object ArrayOrNone(bool wanted, py::ssize_t n, double*& data) {
  if (!wanted) return py::none();
  Doubles array(n);
  data = array.mutable_data();
  return array;
}

// What a call of the models asks for beside its inputs.
struct ArrayRequest {
  HumidityMeasure measure = HumidityMeasure::None;
  ComfortModels models = ComfortModels::Both;
  bool wantCode = false;
  int threads = 0;  // 0: as many as pay for themselves
};

// The models named "pmv", "set" or "both".
ComfortModels ModelsNamed(const std::string& name) {
  if (name == "pmv") return ComfortModels::Pmv;
  if (name == "set") return ComfortModels::Set;
  if (name == "both") return ComfortModels::Both;
  throw py::value_error("modelos desconhecidos \"" + name + "\": use pmv, set ou both");
}

// The models over n rows of ta, tr, va, the humidity, clo and met, each an
// array of n values or of one for every row: (pmv, ppd, set, set_ppd, code),
// None for each that was not asked for.
py::tuple EvaluateComfortArrays(py::ssize_t n, const std::array<Doubles, 6>& inputs, const ArrayRequest& request) {
  ComfortArguments a{ColumnOf(inputs[0], n, "ta"),       ColumnOf(inputs[1], n, "tr"),
                     ColumnOf(inputs[2], n, "va"),       ColumnOf(inputs[3], n, "umidade"),
                     ColumnOf(inputs[4], n, "clo"),      ColumnOf(inputs[5], n, "met")};
  a.measure = request.measure;
  a.models = request.models;
  const bool wantPmv = a.models != ComfortModels::Set;
  const bool wantSet = a.models != ComfortModels::Pmv;
  const bool wantCode = request.wantCode;
  ComfortOutputs out;
  py::object pmv = ArrayOrNone(wantPmv, n, out.pmv), ppd = ArrayOrNone(wantPmv, n, out.ppd);
  py::object set = ArrayOrNone(wantSet, n, out.set), setPpd = ArrayOrNone(wantSet, n, out.setPpd);
  py::object code = py::none();
  if (wantCode) {
    py::array_t<std::int8_t> codes(n);
    out.code = codes.mutable_data();
    code = std::move(codes);
  }
  const auto rows = static_cast<std::size_t>(n);
  const unsigned count = ThreadsFor(rows, a.models, request.threads);
  {
    py::gil_scoped_release unlocked;
    if (count <= 1) {
      for (std::size_t begin = 0; begin < rows; begin += BlockRows) {
        EvaluateBlock(a, begin, std::min(rows, begin + BlockRows), out);
      }
    } else {
      EvaluateRowsInThreads(a, rows, out, count);
    }
  }
  return py::make_tuple(pmv, ppd, set, setPpd, code);
}

// The shortest text that reads back as the number, for the checks that read
// the dialogs' fields.
std::string TextOf(double value) {
  std::array<char, 32> text{};
  const auto done = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), done.ptr);
}

// The comfort zone of the chart for clo [clo], met [W/m²], va [m/s] (0
// stays 0) and the PMV limit, at the pressure [Pa], with the checks of the
// comfort-zone button and of the region dialog: cells[j][i] for the humidity
// ratio 0.5 + j g/kg and the temperature i °C, true inside.
py::array_t<bool> ComfortGridCells(double clo, double met, double va, double pmvLimit, double pressurePa) {
  for (const double v : {clo, met, va, pmvLimit, pressurePa}) {
    if (!std::isfinite(v)) throw py::value_error("os argumentos devem ser números finitos");
  }
  if (clo < 0.0) throw py::value_error(NegativeClothingRefusal);
  ComfortValues shared;
  shared.ClothingInsulation = clo * InsulationPerClo;
  shared.MetabolicRate = met;
  AlwaysContinue questions;
  const ComfortZoneButtonCheck button = CheckComfortZoneButton(TextOf(va), shared, questions);
  if (button.outcome != ButtonOutcome::Accepted) throw py::value_error(button.message);
  const ComfortRegionCheck region = CheckComfortRegion(TextOf(pmvLimit), TextOf(pressurePa / 1000.0));
  if (region.refusal) throw py::value_error(*region.refusal);
  ComfortZoneInputs inputs;
  inputs.metabolicRate = met;
  inputs.clothingInsulation = shared.ClothingInsulation;
  inputs.airVelocity = va;
  inputs.pmvLimit = pmvLimit;
  inputs.pressureKPa = pressurePa / 1000.0;
  ComfortGrid grid;
  {
    py::gil_scoped_release unlocked;
    grid = ComputeComfortGrid(inputs, pressurePa);
  }
  py::array_t<bool> cells({ComfortGridRows, ComfortGridColumns});
  auto c = cells.mutable_unchecked<2>();
  for (int j = 0; j < ComfortGridRows; ++j) {
    for (int i = 0; i < ComfortGridColumns; ++i) c(j, i) = grid.cell[i + 1][j + 1] != 0;
  }
  return cells;
}

// --- climates ---------------------------------------------------------------

// Raises the OSError of a path that cannot be opened: Python makes it the
// subclass of its errno (FileNotFoundError, PermissionError, ...).
[[noreturn]] void RaiseCannotOpen(int errorNumber, const std::string& message, const std::string& path) {
  py::object error = py::reinterpret_borrow<py::object>(PyExc_OSError)(errorNumber, message, path);
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

// Raises an OSError with the message, for a reading that failed.
[[noreturn]] void RaiseReadError(const std::string& message) {
  PyErr_SetString(PyExc_OSError, message.c_str());
  throw py::error_already_set();
}

// Reads the climate at the path once, without the GIL; raises when it
// cannot be opened, is refused (UTF-16) or its reading fails.
std::shared_ptr<const ClimateYear> ReadYear(const std::string& path) {
  int openError = 0;
  std::shared_ptr<const ClimateYear> year;
  {
    py::gil_scoped_release unlocked;
    year = ReadClimateFile(path, {}, &openError);
  }
  if (year->status == LoadStatus::CannotOpen) RaiseCannotOpen(openError, year->message, path);
  if (year->refused) throw py::value_error(year->message);
  if (year->status != LoadStatus::Ok) RaiseReadError(year->message);
  return year;
}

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
  py::dict columns;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    bool anyText = false, allWhole = true;
    for (const auto& row : table.rows) {
      anyText |= row[c].kind == TableCell::Kind::Text;
      allWhole &= row[c].kind == TableCell::Kind::Whole;
    }
    if (anyText) {
      py::list texts;
      for (const auto& row : table.rows) texts.append(row[c].text);
      columns[py::str(table.columns[c])] = texts;
    } else if (allWhole) {
      py::array_t<long long> values(static_cast<py::ssize_t>(table.rows.size()));
      for (std::size_t r = 0; r < table.rows.size(); ++r) values.mutable_at(r) = table.rows[r][c].whole;
      columns[py::str(table.columns[c])] = values;
    } else {
      Doubles values(static_cast<py::ssize_t>(table.rows.size()));
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableCell& cell = table.rows[r][c];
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
  AppendFigureCells(cells, part.percent, part.points);
  py::dict percent;
  const auto& names = FigureColumns();
  for (std::size_t k = 0; k < names.size(); ++k) {
    percent[py::str(names[k])] =
        cells[k].kind == TableCell::Kind::Decimal ? py::object(py::float_(cells[k].decimal)) : py::none();
  }
  return percent;
}

py::dict ReadClimate(const std::string& path) {
  const std::shared_ptr<const ClimateYear> year = ReadYear(path);
  const py::ssize_t n = HoursPerClimateYear;
  py::array_t<std::int16_t> month(n), day(n), hour(n), zone(n);
  py::array_t<long long> line(n);
  Doubles dryBulb(n), wetBulb(n), humidityRatio(n), relativeHumidity(n);
  py::array_t<bool> present(n), inFile(n);
  {
    py::gil_scoped_release unlocked;
    for (int h = 0; h < HoursPerClimateYear; ++h) {
      const ClimateHour& record = year->hour(h);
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
      if (!given) {
        dryBulb.mutable_at(h) = wetBulb.mutable_at(h) = humidityRatio.mutable_at(h) = NAN;
        relativeHumidity.mutable_at(h) = NAN;
        zone.mutable_at(h) = -1;
        continue;
      }
      // The point as the chart plots it: the humidity ratio at standard
      // pressure, both stored as floats before they are classified.
      const ChartPoint point = ChartPointOf(record.dryBulb, record.wetBulb);
      const double w = ClimateHumidityRatio(record.dryBulb, record.wetBulb);
      dryBulb.mutable_at(h) = record.dryBulb;
      wetBulb.mutable_at(h) = record.wetBulb;
      humidityRatio.mutable_at(h) = w;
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
  py::dict result;
  result["file"] = path;
  result["format"] = KindKey(year->kind);
  result["place"] = PlaceOf(*year);
  result["health"] = HealthOf(year->health, year->kind);
  result["readFailed"] = year->readFailed;
  result["failureReason"] = year->failureReason;
  result["columns"] = columns;
  return result;
}

// A load's warnings, each naming the file as the tool's do.
std::vector<std::string> WarningsOf(const ClimateLoad& load, const std::string& path) {
  std::vector<std::string> lines;
  for (const std::string& warning : load.warnings) lines.push_back(path + ": " + warning);
  return lines;
}

// The analysis of `termalis-cli analyse`: the mode's parameters checked as
// the dialogs check them (fields as texts), the file read once, the points
// of the mode, their zones.
py::dict Analyse(const std::string& path, int mode, const std::array<std::string, 2>& months,
                 const std::array<std::string, 2>& days, const std::array<std::string, 2>& hours) {
  const ClimateRequest request{.path = path, .mode = mode, .months = months, .days = days, .hours = hours};
  if (auto refusal = CheckModeFields(request).refusal) throw py::value_error(*refusal);

  std::shared_ptr<const ClimateYear> year = ReadYear(path);
  auto climate = std::make_unique<ClimateData>();
  ClimateLoad load;
  ZoneAnalysis zones;
  {
    py::gil_scoped_release unlocked;
    load = PlotClimateRequest(year, request, *climate);
    if (load.outcome == ClimateLoadOutcome::Loaded) zones = AnalyseZones(climate->points);
  }
  if (load.outcome == ClimateLoadOutcome::Failed) RaiseReadError(load.message);
  if (load.outcome != ClimateLoadOutcome::Loaded) throw py::value_error(load.message);

  const ZoneFigures& y = zones.year;
  py::dict counts;
  for (int z = 0; z < ZoneCount; ++z) {
    counts[py::str(ZoneColumn(static_cast<BioclimaticZone>(z)))] = y.zones.count[static_cast<std::size_t>(z)];
  }
  py::dict figures;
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
  for (int b = 0; b < info.bandCount; ++b) {
    const auto band = static_cast<std::size_t>(b);
    columns["period"].cast<py::list>().append(period);
    columns["band"].cast<py::list>().append(std::string(info.bands[band].key));
    columns["label"].cast<py::list>().append(std::string(info.bands[band].label));
    columns["hours"].cast<py::list>().append(p.hours);
    columns["withoutValue"].cast<py::list>().append(p.withoutValue);
    columns["withoutMean"].cast<py::list>().append(p.withoutMean);
    columns["analysed"].cast<py::list>().append(p.analysed());
    for (const HourVerdict v : verdicts) {
      // A period with no analysed hour has no shares: NaN, as the tool gives null.
      const double share = p.analysed() > 0 ? VerdictShare(p, b, v) : std::numeric_limits<double>::quiet_NaN();
      columns[py::str(std::string(VerdictKey(v)))].cast<py::list>().append(share);
      columns[py::str(std::string(VerdictKey(v)) + "Hours")].cast<py::list>().append(p.bands[band][v]);
    }
  }
}

py::dict Adaptive(const std::string& path, const std::string& model, int days, double airSpeed) {
  AdaptiveOptions options;
  const auto named = AdaptiveModelNamed(model);
  if (!named) throw py::value_error(UnknownAdaptiveModelMessage(model));
  options.model = *named;
  const bool ashrae = options.model == AdaptiveModel::Ashrae55;
  if (days != AshraeMinDays && !ashrae) {
    throw py::value_error("days vale só com model=\"ashrae55\" (a EN 16798-1 usa sempre os 7 dias anteriores)");
  }
  if (!ValidAdaptiveDays(days)) throw py::value_error(InvalidAdaptiveDaysMessage(std::to_string(days)));
  if (airSpeed != 0.0 && !ashrae) throw py::value_error("air_speed vale só com model=\"ashrae55\"");
  if (!AirSpeedRaise(airSpeed)) {
    std::ostringstream text;
    text << airSpeed;
    throw py::value_error("velocidade do ar inválida \"" + text.str() + "\": use 0, 0.6, 0.9 ou 1.2 (m/s)");
  }
  options.days = days;
  options.airSpeed = airSpeed;

  std::shared_ptr<const ClimateYear> year = ReadYear(path);
  const ClimateLoad load = AdaptiveYearLoad(*year);
  if (load.outcome != ClimateLoadOutcome::Loaded) throw py::value_error(load.message);
  auto result = std::make_unique<AdaptiveResult>();
  {
    py::gil_scoped_release unlocked;
    const auto hours = std::make_unique<HourlyDryBulbs>(DryBulbsOf(*year));
    *result = AnalyseAdaptiveComfort(*hours, options);
  }

  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  std::vector<HourVerdict> verdicts;
  for (const HourVerdict v : Verdicts) {
    if (v == HourVerdict::NoLowerLimit && ashrae) continue;  // ASHRAE 55 defines both limits or none
    verdicts.push_back(v);
  }
  py::dict table;
  for (const char* c : {"period", "band", "label", "hours", "withoutValue", "withoutMean", "analysed"}) {
    table[c] = py::list();
  }
  for (const HourVerdict v : verdicts) table[py::str(std::string(VerdictKey(v)))] = py::list();
  for (const HourVerdict v : verdicts) table[py::str(std::string(VerdictKey(v)) + "Hours")] = py::list();
  AppendPeriodRows(table, "year", result->year, info, verdicts);
  for (std::size_t m = 0; m < 12; ++m) AppendPeriodRows(table, std::to_string(m + 1), result->months[m], info, verdicts);

  Doubles dailyMeans(365), outdoorMeans(365);
  for (std::size_t d = 0; d < 365; ++d) {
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

// --- moist air --------------------------------------------------------------

void DefinePsychro(py::module_& m) {
  const auto p = py::arg("p") = StandardPressurePa;
  m.def("saturation_pressure", py::vectorize(SaturationPressure), py::arg("t"),
        "Pressão de saturação [Pa] à temperatura t [°C]: sobre a água para t >= 0, sobre o gelo abaixo.");
  m.def("vapour_pressure_from_wet_bulb", py::vectorize(VapourPressureFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Pressão de vapor [Pa] das temperaturas de bulbo seco t e úmido twb [°C] à pressão p [Pa].");
  m.def("vapour_pressure_from_rel_humidity", py::vectorize(VapourPressureFromRelHumidity), py::arg("t"),
        py::arg("rh"), p, "Pressão de vapor [Pa] da umidade relativa rh [%] à temperatura t [°C]; p não é usada.");
  m.def("rel_humidity_from_vapour_pressure", py::vectorize(RelHumidityFromVapourPressure), py::arg("pv"),
        py::arg("t"), "Umidade relativa [%] da pressão de vapor pv [Pa] à temperatura t [°C].");
  m.def("rel_humidity_from_wet_bulb", py::vectorize(RelHumidityFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Umidade relativa [%] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("saturation_humidity_ratio", py::vectorize(SaturationHumidityRatio), py::arg("t"), p,
        "Razão de umidade de saturação [kg/kg] à temperatura t [°C] e pressão p [Pa].");
  m.def("humidity_ratio_from_wet_bulb", py::vectorize(HumidityRatioFromWetBulb), py::arg("t"), py::arg("twb"), p,
        "Razão de umidade [kg/kg] das temperaturas de bulbo seco t e úmido twb [°C].");
  m.def("humidity_ratio_from_rel_humidity", py::vectorize(HumidityRatioFromRelHumidity), py::arg("t"),
        py::arg("rh"), p, "Razão de umidade [kg/kg] da umidade relativa rh [%] à temperatura t [°C].");
  m.def("dew_point_from_humidity_ratio", py::vectorize(DewPointFromHumidityRatio), py::arg("w"), p,
        py::arg("t_start"),
        "Ponto de orvalho [°C] na grade de 0,3 K abaixo de t_start: a temperatura da grade cuja pressão de\n"
        "saturação é a mais próxima da pressão de vapor de w [kg/kg]. NaN quando a busca não pode terminar.");
  m.def("vapour_pressure_from_humidity_ratio", py::vectorize(VapourPressureFromHumidityRatio), py::arg("w"), p,
        "Pressão de vapor [Pa] da razão de umidade w [kg/kg].");
  m.def("rel_humidity_from_humidity_ratio", py::vectorize(RelHumidityFromHumidityRatio), py::arg("t"),
        py::arg("w"), p, "Umidade relativa como fração (ar saturado dá 1,0) da razão de umidade w [kg/kg].");
  m.def("wet_bulb_from_humidity_ratio", py::vectorize(WetBulbFromHumidityRatio), py::arg("t"), py::arg("w"), p,
        "Bulbo úmido [°C] da temperatura t [°C] e da razão de umidade w [kg/kg]; NaN acima da saturação,\n"
        "abaixo do ar mais seco do intervalo [t - 60, t] ou para w que não é número.");
  m.def("enthalpy_from_humidity_ratio", py::vectorize(EnthalpyFromHumidityRatio), py::arg("t"), py::arg("w"),
        "Entalpia específica [kJ/kg de ar seco]: 1,006 t + w (2501 + 1,86 t).");
}

}  // namespace
}  // namespace termalis::python

PYBIND11_MODULE(_termalis, m) {
  using namespace termalis;
  using namespace termalis::python;
  m.doc() = "As rotinas de Termalis que o pacote termalis chama; use o pacote.";
  m.attr("__version__") = TERMALIS_VERSION;
  m.attr("refusals") = RefusalMessages();
  m.attr("humidity_measures") =
      py::dict(py::arg("pv") = static_cast<int>(HumidityMeasure::VapourPressure),
               py::arg("twb") = static_cast<int>(HumidityMeasure::WetBulb),
               py::arg("rh") = static_cast<int>(HumidityMeasure::RelativeHumidity));
  std::vector<std::string> zones;
  std::vector<std::string> zoneLabels;
  for (int z = 0; z < ZoneCount; ++z) {
    zones.emplace_back(ZoneInfoOf(static_cast<BioclimaticZone>(z)).key);
    zoneLabels.emplace_back(ZoneInfoOf(static_cast<BioclimaticZone>(z)).reportLabel);
  }
  m.attr("zones") = zones;
  m.attr("zone_labels") = zoneLabels;
  m.def("evaluate_comfort", [](py::ssize_t n, const std::array<Doubles, 6>& inputs, int measure,
                               const std::string& models, bool wantCode, int threads) {
    return EvaluateComfortArrays(n, inputs,
                                 {.measure = static_cast<HumidityMeasure>(measure),
                                  .models = ModelsNamed(models),
                                  .wantCode = wantCode,
                                  .threads = threads});
  });
  m.def("comfort_grid", &ComfortGridCells);
  m.def("allowed_cpus", &AllowedCpus);
  m.def("threads_for", [](std::size_t rows, const std::string& models, int requested) {
    return ThreadsFor(rows, ModelsNamed(models), requested);
  });
  m.def("read_climate", &ReadClimate);
  m.def("analyse", &Analyse);
  m.def("adaptive", &Adaptive);
  py::module_ psychro = m.def_submodule("psychro", "Propriedades do ar úmido, vetorizadas como as funções do numpy.");
  DefinePsychro(psychro);
}
