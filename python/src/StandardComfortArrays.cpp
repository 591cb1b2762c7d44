// Comfort by the standards (ISO 7730:2005, ASHRAE 55-2023) over arrays:
// the one request and result of analysis/StandardComfort row by row, and
// the local discomfort indices one by one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ModuleParts.h"
#include "RowRuns.h"
#include "analysis/StandardComfort.h"

namespace termalis::python {
namespace {

using analysis::ComfortStandard;
using analysis::MetUnit;
using analysis::StandardComfortInput;
using analysis::StandardComfortResult;

ComfortStandard StandardNamed(const std::string& key) {
  if (const auto standard = analysis::ParseComfortStandard(key)) return *standard;
  std::string known;
  for (const ComfortStandard s : analysis::ComfortStandards) {
    known += (known.empty() ? "\"" : " ou \"") + std::string(analysis::ComfortStandardKey(s)) + "\"";
  }
  throw py::value_error("norma desconhecida \"" + key + "\": use " + known);
}

// What a call asks of each row.
enum class Figures { Pmv, Set, CoolingEffect, All };

Figures FiguresNamed(const std::string& name) {
  if (name == "pmv") return Figures::Pmv;
  if (name == "set") return Figures::Set;
  if (name == "ce") return Figures::CoolingEffect;
  if (name == "all") return Figures::All;
  throw py::value_error("figuras desconhecidas \"" + name + "\"");
}

// The texts of a call (categories, reasons) by their codes, 0 for "": the
// rows' texts are few, and an array of codes is turned into one of texts at
// the end.
class TextCodes {
public:
  // The codes of a take's texts, in the order of `texts`.
  std::vector<std::int32_t> codesOf(const std::vector<std::string>& texts) {
    std::vector<std::int32_t> codes(texts.size());
    const std::lock_guard lock(mutex_);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const auto found = std::find(texts_.begin(), texts_.end(), texts[k]);
      codes[k] = static_cast<std::int32_t>(found - texts_.begin());
      if (found == texts_.end()) texts_.push_back(texts[k]);
    }
    return codes;
  }
  const std::vector<std::string>& texts() const { return texts_; }

private:
  std::mutex mutex_;
  std::vector<std::string> texts_{""};
};

// A take's own texts, gathered without the lock.
struct TakeTexts {
  std::vector<std::string> texts{""};
  std::int32_t code(std::string_view text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found != texts.end()) return static_cast<std::int32_t>(found - texts.begin());
    texts.emplace_back(text);
    return static_cast<std::int32_t>(texts.size() - 1);
  }
};

// Why a row has no figures or figures out of the standard's ranges: the
// refusal, or the ranges broken, "" for neither.
std::string ReasonOf(const StandardComfortResult& r) {
  if (r.refused()) return r.refusal;
  std::string reason;
  for (const std::string& broken : r.limitsBroken) reason += (reason.empty() ? "" : "; ") + broken;
  return reason;
}

struct StandardArguments {
  Column ta, tr, va, rh, met, clo;
  ComfortStandard standard = ComfortStandard::Iso7730_2005;
  MetUnit metUnit = MetUnit::Wm2;
  Figures figures = Figures::All;
  bool limits = true;
  bool occupantControl = true;
  bool wantTexts = false;
};

// The output arrays of a call; null where the caller did not ask.
struct StandardOutputs {
  double* pmv = nullptr;
  double* ppd = nullptr;
  double* set = nullptr;
  double* coolingEffect = nullptr;
  bool* compliant = nullptr;
  std::int32_t* category = nullptr;
  std::int32_t* en16798 = nullptr;
  std::int32_t* reason = nullptr;
};

StandardComfortInput InputOf(const StandardArguments& a, std::size_t i) {
  StandardComfortInput in;
  in.ta = a.ta[i];
  in.tr = a.tr[i];
  in.va = a.va[i];
  in.rh = a.rh[i];
  in.met = analysis::MetabolicRateInMet(a.met[i], a.metUnit);
  in.clo = a.clo[i];
  in.occupantControl = a.occupantControl;
  in.nanOutsideLimits = a.limits;
  in.withSet = a.figures != Figures::Pmv;
  return in;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void EvaluateStandardTake(const StandardArguments& a, std::size_t begin, std::size_t end,
                          const StandardOutputs& out, TextCodes& codes) {
  TakeTexts texts;
  std::vector<std::int32_t> local;  // category, EN 16798 and reason codes of each row
  if (a.wantTexts) local.reserve(3 * (end - begin));
  if (!a.wantTexts && !out.set && !out.coolingEffect && !out.compliant) {
    for (std::size_t i = begin; i < end; ++i) {
      const analysis::StandardPmv r = analysis::EvaluateStandardPmv(a.standard, InputOf(a, i));
      if (out.pmv) out.pmv[i] = r.pmv;
      if (out.ppd) out.ppd[i] = r.ppd;
    }
    return;
  }
  for (std::size_t i = begin; i < end; ++i) {
    const StandardComfortResult r = analysis::EvaluateStandardComfort(a.standard, InputOf(a, i));
    if (out.pmv) out.pmv[i] = r.pmv;
    if (out.ppd) out.ppd[i] = r.ppd;
    if (out.set) out.set[i] = r.set;
    if (out.coolingEffect) out.coolingEffect[i] = r.refused() ? NaN : r.coolingEffect.value_or(NaN);
    if (out.compliant) out.compliant[i] = r.compliant;
    if (a.wantTexts) {
      local.push_back(texts.code(r.category));
      local.push_back(texts.code(r.en16798Category));
      local.push_back(texts.code(ReasonOf(r)));
    }
  }
  if (!a.wantTexts) return;
  const std::vector<std::int32_t> shared = codes.codesOf(texts.texts);
  for (std::size_t i = begin, k = 0; i < end; ++i, k += 3) {
    if (out.category) out.category[i] = shared[local[k]];
    if (out.en16798) out.en16798[i] = shared[local[k + 1]];
    if (out.reason) out.reason[i] = shared[local[k + 2]];
  }
}

// The work of a row in PMVs: ISO 7730's PMV alone, or with ASHRAE 55's SET
// (an hour of simulated minutes), or ASHRAE 55's assessment, whose cooling
// effect searches the SETs of a still room for the moving one's.
std::size_t WorkOfRow(ComfortStandard standard, Figures figures) {
  if (standard == ComfortStandard::Ashrae55_2023) return 200;
  return figures == Figures::Pmv ? 2 : 40;
}

// Some tens of microseconds of work a take, so that Ctrl-C is heard at once
// and the rows are shared out evenly.
std::size_t RowsPerTake(std::size_t workOfRow) { return std::clamp<std::size_t>(256 / workOfRow, 4, 128); }

template <class T>
py::object ArrayIf(bool wanted, py::ssize_t n, T*& data) {
  if (!wanted) return py::none();
  py::array_t<T> array(n);
  data = array.mutable_data();
  return array;
}

// The standard's figures over n rows: (pmv, ppd, set, cooling_effect,
// compliant, category, en16798, reason, texts, looks_like_met), None for each
// not asked for; category, en16798 and reason are codes into texts.
py::tuple EvaluateStandardArrays(const std::string& standardKey, py::ssize_t n, const std::array<Doubles, 6>& inputs,
                                 const std::string& metUnit, const std::string& figures, bool limits,
                                 bool occupantControl, bool wantReason, int threads) {
  StandardArguments a{ColumnOf(inputs[0], n, "ta"),  ColumnOf(inputs[1], n, "tr"),  ColumnOf(inputs[2], n, "va"),
                      ColumnOf(inputs[3], n, "rh"),  ColumnOf(inputs[4], n, "met"), ColumnOf(inputs[5], n, "clo")};
  a.standard = StandardNamed(standardKey);
  a.metUnit = MetUnitNamed(metUnit);
  a.figures = FiguresNamed(figures);
  a.limits = limits;
  a.occupantControl = occupantControl;
  const bool all = a.figures == Figures::All;
  const bool pmv = all || a.figures == Figures::Pmv || a.figures == Figures::Set;
  a.wantTexts = all || wantReason;
  StandardOutputs out;
  py::object pmvArray = ArrayOrNone(pmv && a.figures != Figures::Set, n, out.pmv);
  py::object ppdArray = ArrayOrNone(pmv, n, out.ppd);
  py::object setArray = ArrayOrNone(all || a.figures == Figures::Set, n, out.set);
  py::object ceArray = ArrayOrNone(all || a.figures == Figures::CoolingEffect, n, out.coolingEffect);
  py::object compliant = ArrayIf(all, n, out.compliant);
  py::object category = ArrayIf(all, n, out.category);
  py::object en16798 = ArrayIf(all, n, out.en16798);
  py::object reason = ArrayIf(wantReason, n, out.reason);
  TextCodes codes;
  const auto rows = static_cast<std::size_t>(n);
  const std::size_t work = WorkOfRow(a.standard, a.figures);
  const std::size_t take = RowsPerTake(work);
  RunRows(rows, take, ThreadsForRows(rows, work, take, threads),
          [&](std::size_t begin, std::size_t end) { EvaluateStandardTake(a, begin, end, out, codes); });
  const bool looksLikeMet = a.metUnit == MetUnit::Wm2 && RatesLookLikeMet(a.met, rows);
  return py::make_tuple(pmvArray, ppdArray, setArray, ceArray, compliant, category, en16798, reason,
                        codes.texts(), looksLikeMet);
}

// One row of numbers: (pmv, ppd, set, cooling_effect, compliant, category,
// en16798, reason, looks_like_met).
py::tuple EvaluateStandardRow(const std::string& standardKey, double ta, double tr, double va, double rh, double met,
                              double clo, const std::string& metUnit, const std::string& figures, bool limits,
                              bool occupantControl) {
  const std::array<double, 6> values{ta, tr, va, rh, met, clo};
  StandardArguments a;
  Column* columns[] = {&a.ta, &a.tr, &a.va, &a.rh, &a.met, &a.clo};
  for (std::size_t k = 0; k < values.size(); ++k) *columns[k] = {&values[k], 0};
  a.standard = StandardNamed(standardKey);
  a.metUnit = MetUnitNamed(metUnit);
  a.figures = FiguresNamed(figures);
  a.limits = limits;
  a.occupantControl = occupantControl;
  const StandardComfortResult r = analysis::EvaluateStandardComfort(a.standard, InputOf(a, 0));
  return py::make_tuple(r.pmv, r.ppd, r.set, r.refused() ? NaN : r.coolingEffect.value_or(NaN), r.compliant,
                        r.category, r.en16798Category, ReasonOf(r),
                        a.metUnit == MetUnit::Wm2 && analysis::LooksLikeMet(met));
}

// The local discomfort indices, each by the field of LocalConditions that
// holds its measure.
enum class LocalKind { Draught, VerticalDifference, FloorTemperature, WarmCeiling, CoolWall, CoolCeiling, WarmWall,
                       AnkleDraft };

LocalKind LocalKindNamed(const std::string& name) {
  static const std::pair<const char*, LocalKind> kinds[] = {
      {"draught", LocalKind::Draught},         {"vertical_difference", LocalKind::VerticalDifference},
      {"floor", LocalKind::FloorTemperature},  {"warm_ceiling", LocalKind::WarmCeiling},
      {"cool_wall", LocalKind::CoolWall},      {"cool_ceiling", LocalKind::CoolCeiling},
      {"warm_wall", LocalKind::WarmWall},      {"ankle_draft", LocalKind::AnkleDraft},
  };
  for (const auto& [key, kind] : kinds)
    if (name == key) return kind;
  throw py::value_error("índice de desconforto local desconhecido \"" + name + "\"");
}

// One local index of n rows: measure[0] is the index's measure; the draught
// takes the air temperature, the speed and the turbulence, the ankle draft
// the speed at the ankles, the PMV, the room's air speed and the rate.
// (pd, category codes, acceptable, outside_range, texts).
py::tuple EvaluateLocalArrays(const std::string& kindName, py::ssize_t n, const std::vector<Doubles>& measures,
                              const std::string& metUnit) {
  const MetUnit unit = MetUnitNamed(metUnit);
  const LocalKind kind = LocalKindNamed(kindName);
  std::vector<Column> c;
  for (const Doubles& m : measures) c.push_back(ColumnOf(m, n, "da medida"));
  const std::size_t wanted = kind == LocalKind::Draught ? 3 : kind == LocalKind::AnkleDraft ? 4 : 1;
  if (c.size() != wanted) throw py::value_error("número de medidas errado");
  double* pd = nullptr;
  py::object pdArray = ArrayIf(true, n, pd);
  std::int32_t* category = nullptr;
  bool* acceptable = nullptr;
  bool* outside = nullptr;
  py::object categoryArray = ArrayIf(true, n, category);
  py::object acceptableArray = ArrayIf(true, n, acceptable);
  py::object outsideArray = ArrayIf(true, n, outside);
  TextCodes codes;
  const auto rows = static_cast<std::size_t>(n);
  const auto evaluate = [&](std::size_t begin, std::size_t end) {
    TakeTexts texts;
    std::vector<std::int32_t> local;
    local.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
      StandardComfortInput in;
      ComfortStandard standard = ComfortStandard::Iso7730_2005;
      double pmv = 0;
      auto& l = in.local;
      switch (kind) {
        case LocalKind::Draught:
          l.draughtAirTemperature = c[0][i];
          l.draughtAirSpeed = c[1][i];
          l.turbulenceIntensity = c[2][i];
          break;
        case LocalKind::VerticalDifference: l.verticalDifference = c[0][i]; break;
        case LocalKind::FloorTemperature: l.floorTemperature = c[0][i]; break;
        case LocalKind::WarmCeiling: l.warmCeiling = c[0][i]; break;
        case LocalKind::CoolWall: l.coolWall = c[0][i]; break;
        case LocalKind::CoolCeiling: l.coolCeiling = c[0][i]; break;
        case LocalKind::WarmWall: l.warmWall = c[0][i]; break;
        case LocalKind::AnkleDraft:
          standard = ComfortStandard::Ashrae55_2023;
          l.ankleAirSpeed = c[0][i];
          pmv = c[1][i];
          in.va = c[2][i];
          in.met = analysis::MetabolicRateInMet(c[3][i], unit);
          break;
      }
      const std::vector<analysis::LocalIndex> assessed = analysis::AssessLocalDiscomfort(standard, in, pmv);
      const analysis::LocalIndex& index = assessed.front();
      pd[i] = index.percentDissatisfied;
      acceptable[i] = index.acceptable;
      outside[i] = index.outsideRange;
      local.push_back(texts.code(index.category));
    }
    const std::vector<std::int32_t> shared = codes.codesOf(texts.texts);
    for (std::size_t i = begin, k = 0; i < end; ++i, ++k) category[i] = shared[local[k]];
  };
  constexpr std::size_t Take = 4096;
  RunRows(rows, Take, 1, evaluate);
  return py::make_tuple(pdArray, categoryArray, acceptableArray, outsideArray, codes.texts());
}

}  // namespace

void DefineStandardComfort(py::module_& m) {
  std::vector<std::string> keys;
  for (const ComfortStandard s : analysis::ComfortStandards) keys.emplace_back(analysis::ComfortStandardKey(s));
  m.attr("comfort_standards") = keys;
  m.def("evaluate_standard", &EvaluateStandardArrays);
  m.def("standard_row", &EvaluateStandardRow);
  m.def("local_discomfort", &EvaluateLocalArrays);
}

}  // namespace termalis::python
