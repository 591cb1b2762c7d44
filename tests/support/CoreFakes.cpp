/*
 * Takes a fresh reading on each call, so a test can subtract two to see memory growth.
 */
#include "support/CoreFakes.h"

#include <unistd.h>

#include <fstream>

namespace termalis::test {

long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace termalis::test
