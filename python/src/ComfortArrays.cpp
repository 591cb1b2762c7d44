// The comfort models over arrays: rows gathered into the core's inputs by
// blocks and shared out over threads, and the comfort zone's grid.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ModuleParts.h"
#include "analysis/ParallelWork.h"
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

}  // namespace

void DefineComfort(py::module_& m) {
  m.attr("refusals") = RefusalMessages();
  m.attr("humidity_measures") =
      py::dict(py::arg("pv") = static_cast<int>(HumidityMeasure::VapourPressure),
               py::arg("twb") = static_cast<int>(HumidityMeasure::WetBulb),
               py::arg("rh") = static_cast<int>(HumidityMeasure::RelativeHumidity));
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
}

}  // namespace termalis::python
