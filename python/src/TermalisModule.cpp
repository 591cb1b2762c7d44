// The compiled half of the Python module termalis: the comfort models over
// arrays, the moist-air routines, and the readings and analyses of a climate
// file, each through the same core routines the tool calls. The pure-Python
// half (termalis/__init__.py) broadcasts the arguments and builds the
// DataFrames.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ClimateColumns.h"
#include "ClimateOptions.h"
#include "TableWriter.h"
#include "adaptive/AdaptiveComfort.h"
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
#include "comfort/Pmv.h"
#include "comfort/Set.h"
#include "psychro/Psychro.h"

namespace py = pybind11;

namespace termalis::python {
namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Still air in the models, as in the comfort dialog: a velocity of 0 would
// switch off forced convection.
constexpr double StillAirVelocity = 1e-6;
// The pressure at which the dialog converts a relative humidity; the routine
// does not use it.
constexpr double RelHumidityPressurePa = 101300.0;

// Refusals of values the dialog's fields cannot hold (they take no "-"), so
// that the tool has no message for them; numbered after its own.
constexpr const char* NegativeVelocityRefusal = "A Velocidade do Ar não pode ser negativa";
constexpr const char* NegativeClothingRefusal = "A Resistência Térmica das Roupas não pode ser negativa";
constexpr std::array<const char*, 2> ModuleRefusals = {NegativeVelocityRefusal, NegativeClothingRefusal};

// The code of a refusal: 0 for a computed row, 1 + its index among the
// calculation's refusals, then the module's own.
std::int8_t RefusalCode(const char* message) {
  for (std::size_t k = 0; k < CalculationRefusals.size(); ++k) {
    if (CalculationRefusals[k] == message) return static_cast<std::int8_t>(k + 1);
  }
  for (std::size_t k = 0; k < ModuleRefusals.size(); ++k) {
    if (ModuleRefusals[k] == message) return static_cast<std::int8_t>(CalculationRefusals.size() + k + 1);
  }
  return -1;
}

// The refusal constant of a calculation's message.
const char* RefusalOf(const std::string& message) {
  for (const char* m : CalculationRefusals) {
    if (message == m) return m;
  }
  return PmvNotComputedMessage;  // every message of the calculation is among them
}

std::vector<std::string> RefusalMessages() {
  std::vector<std::string> messages = {""};
  for (const char* m : CalculationRefusals) messages.emplace_back(m);
  for (const char* m : ModuleRefusals) messages.emplace_back(m);
  return messages;
}

struct ComfortRow {
  double pmv = NAN, ppd = NAN, set = NAN, setPpd = NAN;
  const char* refusal = nullptr;
};

// Answers the clothing question as the tool does: a calculation without
// clothing goes on.
class ContinueWithoutClothing : public ComfortQuestions {
public:
  bool continueWithoutClothing() override { return true; }
};

// Both models through the tool's own calculation, its checks and refusals.
ComfortRow EvaluateBoth(const ComfortInputs& inputs) {
  ContinueWithoutClothing questions;
  const CalculationResult result = EvaluateComfort(inputs, questions);
  ComfortRow row;
  if (result.outcome != CalculationOutcome::Computed) {
    row.refusal = RefusalOf(result.message);
    return row;
  }
  row.pmv = result.evaluation.pmv;
  row.ppd = result.evaluation.ppd;
  row.set = result.evaluation.set;
  row.setPpd = result.evaluation.setPpd;
  return row;
}

// One row with the numbers the comfort dialog would read from its fields:
// clo in clo, met in W/m². With both models it is the tool's calculation.
// With one, the same checks in the same order apply but only those of that
// model's computation, so that a PMV is neither refused because the SET
// search did not settle nor made to wait for it.
ComfortRow EvaluateRow(const ComfortInputs& inputs, bool wantPmv, bool wantSet) {
  ComfortRow row;
  const auto refuse = [&](const char* message) {
    row.refusal = message;
    return row;
  };
  if (inputs.airVelocity < 0.0) return refuse(NegativeVelocityRefusal);
  if (inputs.clothingClo < 0.0) return refuse(NegativeClothingRefusal);
  if (wantPmv && wantSet) return EvaluateBoth(inputs);
  const double ta = inputs.ta, tr = inputs.tr, met = inputs.metabolicRate, humidity = inputs.humidity;
  const double insulation = inputs.clothingClo * InsulationPerClo;
  const double velocity = inputs.airVelocity == 0.0 ? StillAirVelocity : inputs.airVelocity;
  double pv = 0, rh = 0;
  // Each range is negated so that a value that is not a number fails it.
  switch (inputs.measure) {
    case HumidityMeasure::VapourPressure:
      pv = humidity;
      if (!(pv > 0.0 && pv <= 2500.0)) return refuse(VapourPressureRefusal);
      rh = RelHumidityFromVapourPressure(pv, ta);
      break;
    case HumidityMeasure::WetBulb:
      if (!(humidity > 0.0 && humidity <= 40.0)) return refuse(WetBulbRefusal);
      pv = VapourPressureFromWetBulb(ta, humidity, StandardPressurePa);
      rh = RelHumidityFromWetBulb(ta, humidity, StandardPressurePa);
      break;
    case HumidityMeasure::RelativeHumidity:
      rh = humidity;
      if (!(rh > 0.0 && rh <= 100.0)) return refuse(RelativeHumidityRefusal);
      pv = VapourPressureFromRelHumidity(ta, rh, RelHumidityPressurePa);
      break;
    case HumidityMeasure::None:
      return refuse(NoHumidityMeasureRefusal);
  }
  if (!(insulation <= 2.5)) return refuse(ClothingTooHighRefusal);
  if (met == 0.0) return refuse(NoActivityRefusal);
  if (!(met >= 40.0 && met <= 200.0)) return refuse(MetabolicRateRefusal);

  PmvResult pmv;
  SetResult set;
  if (wantPmv) pmv = ComputePmv(ta, tr, velocity, pv, insulation, met);
  if (wantSet) set = ComputeSet(ta, tr, velocity, rh, insulation, met);
  if (wantPmv && !pmv.converged) return refuse(PmvNotComputedMessage);
  if (wantSet && !set.converged) return refuse(SetNotComputedMessage);
  if (wantPmv && (pmv.pmv < -3.0 || pmv.pmv > 3.0)) return refuse(PmvRangeRefusal);
  if (wantPmv) {
    row.pmv = pmv.pmv;
    row.ppd = ComputePpd(pmv.pmv);
  }
  if (wantSet) {
    row.set = set.set;
    row.setPpd = PpdFromSet(set.set);
  }
  return row;
}

// The models over flat arrays of one length: (pmv, ppd, set, set_ppd, code).
py::tuple EvaluateComfortArrays(const Doubles& ta, const Doubles& tr, const Doubles& va, const Doubles& humidity,
                          const Doubles& clo, const Doubles& met, int measure, bool wantPmv, bool wantSet) {
  const py::ssize_t n = ta.size();
  for (const Doubles* a : {&tr, &va, &humidity, &clo, &met}) {
    if (a->size() != n) throw py::value_error("os argumentos devem ter o mesmo número de elementos");
  }
  Doubles pmv(n), ppd(n), set(n), setPpd(n);
  py::array_t<std::int8_t> code(n);
  const double *pta = ta.data(), *ptr = tr.data(), *pva = va.data(), *ph = humidity.data(), *pclo = clo.data(),
               *pmet = met.data();
  double *opmv = pmv.mutable_data(), *oppd = ppd.mutable_data(), *oset = set.mutable_data(),
         *osetPpd = setPpd.mutable_data();
  std::int8_t* ocode = code.mutable_data();
  const auto kind = static_cast<HumidityMeasure>(measure);
  {
    py::gil_scoped_release unlocked;
    for (py::ssize_t i = 0; i < n; ++i) {
      ComfortInputs inputs;
      inputs.ta = pta[i];
      inputs.tr = ptr[i];
      inputs.airVelocity = pva[i];
      inputs.measure = kind;
      inputs.humidity = ph[i];
      inputs.clothingClo = pclo[i];
      inputs.metabolicRate = pmet[i];
      const ComfortRow row = EvaluateRow(inputs, wantPmv, wantSet);
      opmv[i] = row.pmv;
      oppd[i] = row.ppd;
      oset[i] = row.set;
      osetPpd[i] = row.setPpd;
      ocode[i] = row.refusal ? RefusalCode(row.refusal) : 0;
    }
  }
  return py::make_tuple(pmv, ppd, set, setPpd, code);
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
  auto file = std::make_unique<ClimateFile>();
  bool opened = false;
  std::shared_ptr<const ClimateYear> year;
  {
    py::gil_scoped_release unlocked;
    opened = file->open(path);
    if (opened) year = std::make_shared<const ClimateYear>(ReadClimateYear(*file, path));
  }
  if (!opened) RaiseCannotOpen(file->openError(), CannotOpenMessage(path, file->openError()), path);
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
  const auto& names = cli::HealthColumns();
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
py::dict ColumnsOf(const cli::Table& table) {
  py::dict columns;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    bool anyText = false, allWhole = true;
    for (const auto& row : table.rows) {
      anyText |= row[c].kind == cli::TableCell::Kind::Text;
      allWhole &= row[c].kind == cli::TableCell::Kind::Whole;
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
        const cli::TableCell& cell = table.rows[r][c];
        values.mutable_at(r) = cell.kind == cli::TableCell::Kind::Whole     ? static_cast<double>(cell.whole)
                               : cell.kind == cli::TableCell::Kind::Decimal ? cell.decimal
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
  std::vector<cli::TableCell> cells;
  cli::AppendFigureCells(cells, part.percent, part.points);
  py::dict percent;
  const auto& names = cli::FigureColumns();
  for (std::size_t k = 0; k < names.size(); ++k) {
    percent[py::str(names[k])] =
        cells[k].kind == cli::TableCell::Kind::Decimal ? py::object(py::float_(cells[k].decimal)) : py::none();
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
      ClimatePoints point;
      AppendClimatePoint(point, record.dryBulb, record.wetBulb);
      const double w = HumidityRatioFromWetBulb(record.dryBulb, record.wetBulb, ClimatePressure);
      dryBulb.mutable_at(h) = record.dryBulb;
      wetBulb.mutable_at(h) = record.wetBulb;
      humidityRatio.mutable_at(h) = w;
      relativeHumidity.mutable_at(h) = 100.0 * RelHumidityFromHumidityRatio(record.dryBulb, w, ClimatePressure);
      zone.mutable_at(h) = static_cast<std::int16_t>(ClassifyPoint(point.dryBulb[0], point.humidityRatio[0]));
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

// The lines the tool writes as warnings for a load, without its prefix.
std::vector<std::string> WarningsOf(const LoadResult& load, const std::string& path, const std::string& command) {
  std::ostringstream err;
  cli::PrintHealthWarnings(load, path, err, command);
  const std::string prefix = "termalis-cli " + command + ": aviso: ";
  std::vector<std::string> lines;
  std::istringstream text(err.str());
  for (std::string l; std::getline(text, l);) lines.push_back(l.rfind(prefix, 0) == 0 ? l.substr(prefix.size()) : l);
  return lines;
}

class FixedParameters : public PlotParameterSource {
public:
  FixedParameters(DayHourWindow window, MonthRange months) : window_(window), months_(months) {}
  std::optional<DayHourWindow> askDayHourWindow() override { return window_; }
  std::optional<MonthRange> askMonthRange() override { return months_; }

private:
  DayHourWindow window_;
  MonthRange months_;
};

// The analysis of `termalis-cli analyse`: the mode's parameters checked as
// the dialogs check them (fields as texts), the file read once, the points
// of the mode, their zones.
py::dict Analyse(const std::string& path, int mode, const std::array<std::string, 2>& months,
                 const std::array<std::string, 2>& days, const std::array<std::string, 2>& hours) {
  if (PlotModeName(mode).empty()) {
    throw py::value_error("modo inválido \"" + std::to_string(mode) + "\": use 1, 2, 3, 4 ou 5");
  }
  DayHourWindow window;
  MonthRange monthRange;
  std::optional<std::string> refusal;
  if (mode == 2) {
    const std::array<std::string, 6> fields = {months[0], months[1], days[0], days[1], hours[0], hours[1]};
    refusal = ValidateDayHourWindow(fields);
    window = DayHourWindowFromFields(fields);
  } else if (mode == 3) {
    refusal = ValidateMonthRange(months);
    monthRange = MonthRangeFromFields(months);
  }
  if (refusal) throw py::value_error(*refusal);

  std::shared_ptr<const ClimateYear> year = ReadYear(path);
  auto climate = std::make_unique<ClimateData>();
  LoadResult load;
  ZoneAnalysis zones;
  {
    py::gil_scoped_release unlocked;
    FixedParameters parameters(window, monthRange);
    load = PlotClimateYear(year, static_cast<PlotMode>(mode), parameters, *climate);
    if (load.status == LoadStatus::Ok) zones = AnalyseZones(climate->points);
  }
  if (load.status != LoadStatus::Ok) RaiseReadError(load.message);
  if (!load.readFailed && load.health.usableHours == 0) throw py::value_error(NoUsableHourMessage(path, load));

  const ZoneFigures& y = zones.year;
  py::dict counts;
  for (int z = 0; z < ZoneCount; ++z) {
    counts[py::str(cli::ZoneColumn(static_cast<BioclimaticZone>(z)))] = y.zones.count[static_cast<std::size_t>(z)];
  }
  py::dict figures;
  for (int k = 0; k < PercentageCount; ++k) figures[py::str(cli::FigureKey(k))] = y.figures[static_cast<std::size_t>(k)];
  py::dict labels;
  for (int k = 0; k < PercentageCount; ++k) {
    labels[py::str(cli::FigureKey(k))] = std::string(PercentageEntries()[static_cast<std::size_t>(k)].label);
  }
  py::dict result;
  result["file"] = path;
  result["mode"] = mode;
  result["modeName"] = std::string(PlotModeName(mode));
  result["points"] = y.points;
  result["monthlyMeans"] = climate->monthlyMeansPlotted;
  result["format"] = KindKey(load.kind);
  result["place"] = PlaceOf(*year);
  result["counts"] = counts;
  result["percent"] = PercentOf(y);
  result["texts"] = std::vector<std::string>(y.texts.begin(), y.texts.end());
  result["figureCounts"] = figures;
  result["labels"] = labels;
  result["months"] = ColumnsOf(cli::BreakdownTable("month", zones.months));
  result["hours"] = ColumnsOf(cli::BreakdownTable("hour", zones.hours));
  result["monthCounts"] = ColumnsOf(cli::MonthCountsTable(zones.months));
  result["warnings"] = WarningsOf(load, path, "analyse");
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
  if (model == AdaptiveModelInfoOf(AdaptiveModel::Ashrae55).key) {
    options.model = AdaptiveModel::Ashrae55;
  } else if (model == AdaptiveModelInfoOf(AdaptiveModel::En16798).key) {
    options.model = AdaptiveModel::En16798;
  } else {
    throw py::value_error("modelo desconhecido \"" + model + "\": use ashrae55 ou en16798");
  }
  const bool ashrae = options.model == AdaptiveModel::Ashrae55;
  if (days != AshraeMinDays && !ashrae) {
    throw py::value_error("days vale só com model=\"ashrae55\" (a EN 16798-1 usa sempre os 7 dias anteriores)");
  }
  if (days < AshraeMinDays || days > AshraeMaxDays) {
    throw py::value_error("número de dias inválido \"" + std::to_string(days) + "\": use de 7 a 30");
  }
  if (airSpeed != 0.0 && !ashrae) throw py::value_error("air_speed vale só com model=\"ashrae55\"");
  if (!AirSpeedRaise(airSpeed)) {
    std::ostringstream text;
    text << airSpeed;
    throw py::value_error("velocidade do ar inválida \"" + text.str() + "\": use 0, 0.6, 0.9 ou 1.2 (m/s)");
  }
  options.days = days;
  options.airSpeed = airSpeed;

  std::shared_ptr<const ClimateYear> year = ReadYear(path);
  const LoadResult asLoad = ResultOfReading(*year);
  if (year->hoursWithValue() == 0) throw py::value_error(NoUsableHourMessage(path, asLoad));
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
  out["warnings"] = WarningsOf(asLoad, path, "adaptive");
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
  m.def("evaluate_comfort", &EvaluateComfortArrays);
  m.def("read_climate", &ReadClimate);
  m.def("analyse", &Analyse);
  m.def("adaptive", &Adaptive);
  py::module_ psychro = m.def_submodule("psychro", "Propriedades do ar úmido, vetorizadas como as funções do numpy.");
  DefinePsychro(psychro);
}
