// termalis-cli --help and each command's help.

#include "Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "AssessmentText.h"
#include "JsonText.h"
#include "CliRun.h"
#include "CliTestText.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "report/Report.h"
#include "support/CoreFakes.h"
#include "support/EpwTestYear.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

// Asks five of the commands for their help, which must succeed and name the command on standard
// output, then runs the tool with no command at all.
TEST(CliHelp, EveryCommandDescribesItself) {
  for (const char* command : {"analyse", "comfort", "zone", "check", "compare"}) {
    const CliRun run = Cli({command, "--help"});
    EXPECT_EQ(run.code, ExitOk) << command;
    EXPECT_NE(run.out.find(std::string("termalis-cli ") + command), std::string::npos);
  }
  EXPECT_EQ(Cli({"--help"}).code, ExitOk);
  // Help that was asked for is a success; an empty command line is a usage error, so a script can
  // tell them apart.
  EXPECT_EQ(Cli({}).code, ExitBadUsage);
}

}  // namespace
}  // namespace termalis::cli
