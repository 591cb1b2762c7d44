/*
 * Checks the count of processors the work may use, and that RunOnThreads runs the work once on
 * each thread asked for. The first test narrows the affinity of the calling thread and has to
 * restore it, since later tests in the process would inherit the mask.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "analysis/ParallelWork.h"

namespace termalis {
namespace {

// The processors allowed, not those the machine has: under taskset the work
// is shared out over the ones the process may use.
TEST(ParallelWork, AllowedCpusFollowsTheAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // EXPECT and not ASSERT, so that a failure still reaches the call that restores the mask.
  EXPECT_EQ(AllowedCpus(), 1U);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(AllowedCpus(), static_cast<unsigned>(CPU_COUNT(&before)));
}

TEST(ParallelWork, EveryThreadRunsTheWorkAndAllHaveReturned) {
  for (const unsigned threads : {1U, 2U, 7U}) {
    SCOPED_TRACE(threads);
    std::mutex mutex;
    std::set<std::thread::id> ids;
    std::atomic<unsigned> returned{0};
    const ThreadsRun run = RunOnThreads(threads, [&] {
      {
        const std::lock_guard<std::mutex> lock(mutex);
        ids.insert(std::this_thread::get_id());
      }
      ++returned;
    });
    EXPECT_EQ(run.ran, threads);
    EXPECT_EQ(run.startError, 0);
    EXPECT_EQ(returned.load(), threads);
    EXPECT_EQ(ids.size(), threads);
    // The caller is one of the threads: 7 means 6 others and itself.
    EXPECT_TRUE(ids.count(std::this_thread::get_id()));
  }
}

}  // namespace
}  // namespace termalis
