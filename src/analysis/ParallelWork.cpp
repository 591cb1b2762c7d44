/*
 * Counts the processors the process may use and runs one piece of work on several threads, the
 * calling thread being one of them. A failed start ends the starting, not the work.
 */
#include "analysis/ParallelWork.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace termalis {

unsigned AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1U, std::thread::hardware_concurrency());
}

ThreadsRun RunOnThreads(unsigned threads, const std::function<void()>& work) {
  ThreadsRun run;
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads > 1 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t) {
      try {
        // Each helper runs its own copy of `work`, so a shared queue must be captured by
        // reference.
        helpers.emplace_back(work);
      } catch (const std::system_error& error) {
        run.startError = error.code().value();
        break;
      }
    }
    run.ran = static_cast<unsigned>(helpers.size()) + 1;
    work();
  }  // the helpers are joined here
  return run;
}

}  // namespace termalis
