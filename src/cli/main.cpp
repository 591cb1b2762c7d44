#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "Utf8Output.h"
#include "common/FileTargets.h"

int main(int argc, char** argv) {
  // A write past a file-size limit (ulimit -f, a quota) fails with EFBIG and
  // is reported, the output cut back to its last whole line, instead of
  // SIGXFSZ ending the tool half way through a row.
  termalis::IgnoreFileSizeSignal();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Standard output is written by lines, every write checked.
  termalis::cli::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  out.imbue(std::cout.getloc());
  return termalis::cli::RunCli(arguments, out, std::cerr);
}
