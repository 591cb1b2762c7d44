/*
 * Hands the arguments after the program name to RunCli and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return termalis::cli::RunCli(arguments, std::cout, std::cerr);
}
