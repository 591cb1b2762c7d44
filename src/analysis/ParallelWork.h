#pragma once

// The one way the tool and the module share work out over threads.

#include <functional>

namespace termalis {

// The processors this process may run on, from its affinity mask (taskset
// -c 3 gives 1); at least 1.
unsigned AllowedCpus();

// How a RunOnThreads went: the threads that did the work, the calling one
// included, and the errno of the start that failed when the system gave
// fewer than asked (0 when it gave them all).
struct ThreadsRun {
  unsigned ran = 1;
  int startError = 0;
};

// Runs `work` on `threads` threads at once (at least the calling one) and
// returns when every one has returned. When the system gives no more
// threads (a process limit, no memory for a stack), those started and the
// calling one do it: `work` takes its share itself, from a queue of its own.
ThreadsRun RunOnThreads(unsigned threads, const std::function<void()>& work);

}  // namespace termalis
