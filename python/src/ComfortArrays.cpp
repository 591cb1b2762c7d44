// The comfort models over arrays: rows gathered into the core's inputs by
// blocks and shared out over threads, and the comfort zone's grid.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ModuleParts.h"
#include "RowRuns.h"
#include "analysis/ParallelWork.h"
#include "analysis/StandardComfort.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/ComfortTables.h"
#include "comfortzone/ComfortGrid.h"
#include "comfortzone/ComfortZoneChecks.h"

namespace termalis::python {
namespace {

// The core's refusals by their codes, "" for 0 (computed).
std::vector<std::string> RefusalMessages() {
  std::vector<std::string> messages = {""};
  for (const char* m : CalculationRefusals) messages.emplace_back(m);
  return messages;
}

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
  analysis::MetUnit metUnit = analysis::MetUnit::Wm2;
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
    in.metabolicRate = RateInWm2(a.met[i], a.metUnit);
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
  return ThreadsForRows(rows, WorkOfRow(models), RowsPerTake(models), requested);
}

// What a call of the models asks for beside its inputs.
struct ArrayRequest {
  HumidityMeasure measure = HumidityMeasure::None;
  ComfortModels models = ComfortModels::Both;
  bool wantCode = false;
  int threads = 0;  // 0: as many as pay for themselves
  analysis::MetUnit metUnit = analysis::MetUnit::Wm2;
};

// The models named "pmv", "set" or "both".
ComfortModels ModelsNamed(const std::string& name) {
  if (name == "pmv") return ComfortModels::Pmv;
  if (name == "set") return ComfortModels::Set;
  if (name == "both") return ComfortModels::Both;
  throw py::value_error("modelos desconhecidos \"" + name + "\": use pmv, set ou both");
}

// The models over n rows of ta, tr, va, the humidity, clo and met, each an
// array of n values or of one for every row: (pmv, ppd, set, set_ppd, code,
// looks_like_met), None for each figure that was not asked for.
py::tuple EvaluateComfortArrays(py::ssize_t n, const std::array<Doubles, 6>& inputs, const ArrayRequest& request) {
  ComfortArguments a{ColumnOf(inputs[0], n, "ta"),       ColumnOf(inputs[1], n, "tr"),
                     ColumnOf(inputs[2], n, "va"),       ColumnOf(inputs[3], n, "umidade"),
                     ColumnOf(inputs[4], n, "clo"),      ColumnOf(inputs[5], n, "met")};
  a.measure = request.measure;
  a.models = request.models;
  a.metUnit = request.metUnit;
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
  // Alone, a thread takes the blocks whole: no one waits for it.
  RunRows(rows, count <= 1 ? BlockRows : RowsPerTake(a.models), count,
          [&](std::size_t begin, std::size_t end) { EvaluateBlock(a, begin, end, out); });
  const bool looksLikeMet = request.metUnit == analysis::MetUnit::Wm2 && RatesLookLikeMet(a.met, rows);
  return py::make_tuple(pmv, ppd, set, setPpd, code, looksLikeMet);
}

// One row of numbers, for a call with no array: (pmv, ppd, set, set_ppd,
// code, looks_like_met), NaN for a model not asked for.
py::tuple EvaluateComfortRow(double ta, double tr, double va, double humidity, double clo, double met, int measure,
                             const std::string& models, const std::string& metUnit) {
  const analysis::MetUnit unit = MetUnitNamed(metUnit);
  const ComfortInputs in{.ta = ta,
                         .tr = tr,
                         .airVelocity = va,
                         .measure = static_cast<HumidityMeasure>(measure),
                         .humidity = humidity,
                         .clothingClo = clo,
                         .metabolicRate = RateInWm2(met, unit)};
  ComfortRow row;
  EvaluateComfortRows(std::span(&in, 1), ModelsNamed(models), std::span(&row, 1));
  return py::make_tuple(row.pmv, row.ppd, row.set, row.setPpd, row.refusal,
                        unit == analysis::MetUnit::Wm2 && analysis::LooksLikeMet(met));
}

// The shortest text that reads back as the number, for the checks that read
// the dialogs' fields.
std::string TextOf(double value) {
  std::array<char, 32> text{};
  const auto done = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), done.ptr);
}

// The comfort zone of the chart for clo [clo], the rate (W/m² or met), va [m/s] (0
// stays 0) and the PMV limit, at the pressure [Pa], with the checks of the
// comfort-zone button and of the region dialog: cells[j][i] for the humidity
// ratio 0.5 + j g/kg and the temperature i °C, true inside.
py::array_t<bool> ComfortGridCells(double clo, double rate, double va, double pmvLimit, double pressurePa,
                                   const std::string& metUnit) {
  const double met = RateInWm2(rate, MetUnitNamed(metUnit));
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

}  // namespace

void DefineComfort(py::module_& m) {
  m.attr("refusals") = RefusalMessages();
  m.attr("humidity_measures") =
      py::dict(py::arg("pv") = static_cast<int>(HumidityMeasure::VapourPressure),
               py::arg("twb") = static_cast<int>(HumidityMeasure::WetBulb),
               py::arg("rh") = static_cast<int>(HumidityMeasure::RelativeHumidity));
  m.def("evaluate_comfort", [](py::ssize_t n, const std::array<Doubles, 6>& inputs, int measure,
                               const std::string& models, bool wantCode, int threads, const std::string& metUnit) {
    return EvaluateComfortArrays(n, inputs,
                                 {.measure = static_cast<HumidityMeasure>(measure),
                                  .models = ModelsNamed(models),
                                  .wantCode = wantCode,
                                  .threads = threads,
                                  .metUnit = MetUnitNamed(metUnit)});
  });
  m.def("comfort_row", &EvaluateComfortRow);
  m.def("comfort_grid", &ComfortGridCells);
  m.def("looks_like_met", [](double rate, const std::string& metUnit) {
    return MetUnitNamed(metUnit) == analysis::MetUnit::Wm2 && analysis::LooksLikeMet(rate);
  });
  m.def("allowed_cpus", &AllowedCpus);
  m.def("threads_for", [](std::size_t rows, const std::string& models, int requested) {
    return ThreadsFor(rows, ModelsNamed(models), requested);
  });
}

}  // namespace termalis::python
