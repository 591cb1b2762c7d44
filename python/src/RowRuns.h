#pragma once

// How the module's routines over rows read their arguments and share the
// rows out: in takes, over threads, without the GIL, and still hearing
// Ctrl-C.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "ModuleParts.h"
#include "analysis/ParallelWork.h"
#include "analysis/StandardComfort.h"
#include "standards/Iso7730.h"

namespace termalis::python {

// One argument of a routine over n rows: n values, or one for every row.
struct Column {
  const double* values = nullptr;
  std::size_t step = 0;  // 1, or 0 for a single value
  double operator[](std::size_t i) const { return values[i * step]; }
};

inline Column ColumnOf(const Doubles& values, py::ssize_t n, const char* name) {
  if (values.ndim() != 1 || (values.size() != n && values.size() != 1)) {
    throw py::value_error(std::string("o argumento ") + name + " deve ter um ou n elementos");
  }
  return {values.data(), values.size() == 1 ? 0U : 1U};
}

// A fresh array of n doubles, or None where the caller did not ask for it.
inline py::object ArrayOrNone(bool wanted, py::ssize_t n, double*& data) {
  if (!wanted) return py::none();
  Doubles array(n);
  data = array.mutable_data();
  return array;
}

// The unit of the rates a call gives: "met" or "W/m2" ("wm2", "W/m²").
inline analysis::MetUnit MetUnitNamed(const std::string& name) {
  if (const auto unit = analysis::ParseMetUnit(name)) return *unit;
  throw py::value_error("unidade de metabolismo desconhecida \"" + name + "\": use \"met\" ou \"W/m2\"");
}

// A rate in W/m², as the design's models take it.
inline double RateInWm2(double rate, analysis::MetUnit unit) {
  return unit == analysis::MetUnit::Met ? standards::MetToWm2(rate) : rate;
}

// Whether rates given in W/m² read as met: some look like met and none is a
// rate anyone lives at (those that are not numbers, or refused as 0 or
// below, say nothing either way).
inline bool RatesLookLikeMet(const Column& met, std::size_t n) {
  bool some = false;
  for (std::size_t i = 0, count = met.step ? n : std::min<std::size_t>(n, 1); i < count; ++i) {
    if (met[i] >= 10.0) return false;
    some = some || analysis::LooksLikeMet(met[i]);
  }
  return some;
}

// A thread pays for its start and join (up to a tenth of a millisecond on a
// busy machine) from about this much work (in PMVs), most of a millisecond.
inline constexpr std::size_t WorkPerThread = 5000;

// The threads for `rows` rows of `workOfRow` PMVs each, taken `take` at a
// time: `requested` (at most one a take), or as many as pay for themselves
// when it is 0, within the CPUs the process may use.
inline unsigned ThreadsForRows(std::size_t rows, std::size_t workOfRow, std::size_t take, int requested) {
  const std::size_t takes = std::max<std::size_t>(1, (rows + take - 1) / take);
  if (requested > 0) return static_cast<unsigned>(std::min(static_cast<std::size_t>(requested), takes));
  const std::size_t byWork = rows * workOfRow / WorkPerThread;
  return static_cast<unsigned>(std::clamp<std::size_t>(std::min(byWork, takes), 1, AllowedCpus()));
}

// How often the calling thread looks for a signal (Ctrl-C) while the rows
// are computed: often enough for KeyboardInterrupt to come at once, seldom
// enough that taking the GIL costs nothing.
inline constexpr std::chrono::milliseconds SignalPoll{40};

// Runs evaluate(begin, end) over the rows [0, n), `take` at a time, on
// `threads` threads (the calling one among them) with the GIL released;
// each thread takes the next rows when it is done with its own, so that slow
// rows do not leave the others waiting. The calling thread takes the GIL
// back now and then to run the signal handlers; when one raises (Ctrl-C),
// every thread stops after its current take and the exception is thrown
// here, with the GIL held again.
template <class Evaluate>
void RunRows(std::size_t n, std::size_t take, unsigned threads, const Evaluate& evaluate) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  bool raised = false;
  const std::thread::id caller = std::this_thread::get_id();
  auto lastPoll = std::chrono::steady_clock::now();
  const auto work = [&] {
    const bool polls = std::this_thread::get_id() == caller;
    for (std::size_t begin; !stop.load(std::memory_order_relaxed) && (begin = next.fetch_add(take)) < n;) {
      evaluate(begin, std::min(n, begin + take));
      if (!polls) continue;
      const auto now = std::chrono::steady_clock::now();
      if (now - lastPoll < SignalPoll) continue;
      lastPoll = now;
      py::gil_scoped_acquire locked;
      if (PyErr_CheckSignals() != 0) {
        raised = true;
        stop.store(true, std::memory_order_relaxed);
      }
    }
  };
  {
    py::gil_scoped_release unlocked;
    if (threads <= 1) {
      work();
    } else {
      RunOnThreads(threads, work);
    }
  }
  if (raised) throw py::error_already_set();
}

}  // namespace termalis::python
