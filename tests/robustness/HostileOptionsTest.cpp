// Hostile numbers in every numeric option of termalis-cli, run in-process:
// each run ends with a result or a refusal naming the option, with the
// exit codes of the tool, and no number written as "nan" or "inf".
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "robustness/Hostile.h"
#include "support/TestFiles.h"

namespace termalis::cli {
namespace {

using test::HostileNumbers;
using test::ShowsNonFinite;

// The text of the two streams is kept apart, so that the result and the refusal can be checked by
// different rules.
struct CliRun {
  int code = -1;
  std::string out, err;
};

// Runs the tool inside the test process, its output going to string streams. No child process
// stands between, so a run that crashed or never returned would take the whole test program with
// it.
CliRun RunTool(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  CliRun run;
  // The chart program of this build: the test's own folder holds none.
  SetChartProgram(TERMALIS_CHART_PROGRAM);
  // The chart program is set before this call on every run, so no test depends on another having
  // set it.
  run.code = RunCli(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Text without a line break comes back whole: find() then gives npos, which substr() takes as "to
// the end".
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The arguments with the n-th value after `option` replaced.
std::vector<std::string> Replaced(std::vector<std::string> arguments, const std::string& option,
                                  std::size_t n, const std::string& value) {
  // Only the first occurrence of the option is changed, and `k + n` stays inside the list. With
  // "--days", "30", "31" and n = 2, the "31" is replaced and the "30" stays. The list is a copy,
  // so the caller's valid run can be used again.
  for (std::size_t k = 0; k + n < arguments.size(); ++k) {
    if (arguments[k] == option) {
      arguments[k + n] = value;
      return arguments;
    }
  }
  // Reached also when the option is there but fewer than n arguments follow it. The failure is
  // recorded without stopping the test, and the run goes on with the arguments unchanged.
  ADD_FAILURE() << "no option " << option;
  return arguments;
}

// `name` serves the failure trace only; the command itself is the first of `arguments`.
struct OptionCase {
  std::string name;
  std::vector<std::string> arguments;  // a valid run
  std::string option;
  std::size_t values = 1;  // values the option takes, each replaced in turn
};

// What every run must be: a result, or a refusal that names the command;
// never a failed run (nothing here reads or writes a file that is missing).
void ExpectResultOrRefusal(const std::string& command, const CliRun& run, const std::string& value) {
  // A failed ASSERT leaves this function only, so the caller still goes on to its next value.
  ASSERT_TRUE(run.code == ExitOk || run.code == ExitBadUsage) << run.code << "\n" << run.err;
  EXPECT_FALSE(ShowsNonFinite(run.out)) << run.out;
  if (run.code == ExitBadUsage) {
    std::string first = FirstLine(run.err);
    // rfind() from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(first.rfind("termalis-cli " + command + ": ", 0), 0u) << first;
    // The refusal may quote the value; nothing else may read "nan" or "inf".
    for (std::size_t at = first.find(value); at != std::string::npos; at = first.find(value)) {
      // A refusal quoting a typed "nan" would otherwise fail the check below. Each pass shortens
      // the line, which ends the loop; an empty value would match without shortening anything, so
      // it must not be passed here.
      first.erase(at, value.size());
    }
    EXPECT_FALSE(ShowsNonFinite(first)) << first;
  }
}

TEST(HostileOptions, EveryNumericOptionGivesAResultOrARefusal) {
  test::TempDir folder;
  const std::string climate = test::DataFile("SAO_PAULO.TRY");
  const std::vector<std::string> comfortRh = {"comfort", "--ta", "25", "--tr", "25", "--va", "0.1",
                                              "--rh", "50", "--clo", "0.5", "--met", "70"};
  std::vector<std::string> comfortPv = comfortRh;
  // Positions 7 and 8 hold "--rh" and its "50". Overwriting them leaves one humidity option in
  // each variant; a change in the order of `comfortRh` must be followed here and for "--twb".
  comfortPv[7] = "--pv";
  comfortPv[8] = "1500";
  std::vector<std::string> comfortTwb = comfortRh;
  comfortTwb[7] = "--twb";
  comfortTwb[8] = "18";
  std::vector<std::string> comfortJson = comfortRh;
  comfortJson.insert(comfortJson.end(), {"--format", "json"});
  const std::vector<std::string> zone = {"zone", "--met", "70", "--clo", "1", "--va", "0.1",
                                         "--pmv-limit", "0.5", "--pressure", "101"};
  // Months, days and hours each take two values, hence the 2 in their cases below.
  const std::vector<std::string> analyse = {"analyse", climate, "--mode", "2", "--months", "1", "1",
                                            "--days", "30", "31", "--hours", "8", "18"};
  std::vector<std::string> analyseByMonth = analyse;
  analyseByMonth.insert(analyseByMonth.end(), {"--by-month", "--format", "json"});
  const std::string svg = (folder.path() / "carta.svg").string();
  const std::vector<std::string> comfortChart = {"chart", "comfort", "--met", "70", "--clo", "1",
                                                 "--va", "0.1", "--pmv-limit", "0.5", "--pressure",
                                                 "101", "--out", svg, "--scale", "1", "1"};
  const std::vector<std::string> bioclimaticChart = {"chart", "bioclimatic", climate, "--mode", "3",
                                                     "--months", "12", "12", "--zones", "--out", svg,
                                                     "--scale", "1", "1"};
  std::vector<OptionCase> cases;
  for (const char* option : {"--ta", "--tr", "--va", "--rh", "--clo", "--met"}) {
    cases.push_back({"comfort", comfortRh, option});
    cases.push_back({"comfort json", comfortJson, option});
  }
  cases.push_back({"comfort", comfortPv, "--pv"});
  cases.push_back({"comfort", comfortTwb, "--twb"});
  for (const char* option : {"--met", "--clo", "--va", "--pmv-limit", "--pressure"}) {
    cases.push_back({"zone", zone, option});
    cases.push_back({"chart comfort", comfortChart, option});
  }
  cases.push_back({"analyse", analyse, "--mode"});
  for (const char* option : {"--months", "--days", "--hours"}) {
    cases.push_back({"analyse", analyse, option, 2});
    cases.push_back({"analyse by month", analyseByMonth, option, 2});
  }
  cases.push_back({"chart comfort", comfortChart, "--scale", 2});
  cases.push_back({"chart bioclimatic", bioclimaticChart, "--scale", 2});
  cases.push_back({"chart bioclimatic", bioclimaticChart, "--mode"});
  cases.push_back({"chart bioclimatic", bioclimaticChart, "--months", 2});

  for (const OptionCase& c : cases) {
    // Taken from the arguments because a refusal begins with the command alone: the case "chart
    // comfort" is refused as "termalis-cli chart: ".
    const std::string command = c.arguments[0];
    {
      SCOPED_TRACE(c.name + " as given");
      const CliRun valid = RunTool(c.arguments);
      // The untouched run must succeed first; otherwise a later refusal could come from another
      // argument than the one replaced.
      ASSERT_EQ(valid.code, ExitOk) << valid.err;
    }
    // Counted from 1, since 0 would overwrite the option's own name.
    for (std::size_t n = 1; n <= c.values; ++n) {
      for (const std::string& value : HostileNumbers) {
        SCOPED_TRACE(c.name + " " + c.option + " #" + std::to_string(n) + " " + value);
        // Removes the drawing of the run before, so that the one read below can only come from
        // this run. Removing a file that does not exist is no error.
        std::filesystem::remove(svg);
        const CliRun run = RunTool(Replaced(c.arguments, c.option, n, value));
        ExpectResultOrRefusal(command, run, value);
        // A refused chart run need not leave a drawing, so the file is read only after a success.
        if (command == "chart" && run.code == ExitOk) {
          EXPECT_NE(test::ReadFileBytes(svg).find("<svg"), std::string::npos);
        }
      }
    }
  }
}

// Stricter than the test above: here a refusal is required, with its wording, where a result would
// also have passed there.
TEST(HostileOptions, NumbersTheFieldsCouldHoldGiveTheDialogsMessages) {
  // Values a dialog field could hold give the dialog's own message.
  const std::vector<std::string> comfort = {"comfort", "--ta", "25", "--tr", "25", "--va", "0.1",
                                            "--rh", "50", "--clo", "0.5", "--met", "70"};
  const std::vector<std::string> zone = {"zone", "--met", "70", "--clo", "1", "--va", "0.1",
                                         "--pmv-limit", "0.5", "--pressure", "101"};
  const struct {
    std::vector<std::string> arguments;
    const char* option;
    const char* value;
    // The message need not speak of the option replaced: "--ta" at "-0" is refused for the PMV
    // value.
    const char* message;
  } cases[] = {
      {comfort, "--clo", "99999", "Resistência Térmica das Roupas muito alta"},
      {comfort, "--met", "99999", "Metabolismo fora da faixa"},
      {comfort, "--met", "..", "Especifique a Atividade"},
      {comfort, "--rh", "..", "O valor da Umidade Relativa deve estar entre 0 e 100%"},
      {comfort, "--ta", "-0", "Valor de PMV fora da faixa"},
      {zone, "--pressure", "..", "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    const CliRun run = RunTool(Replaced(c.arguments, c.option, 1, c.value));
    EXPECT_EQ(run.code, ExitBadUsage);
    // The message may stand anywhere in the first line, as other text can come before it.
    EXPECT_NE(FirstLine(run.err).find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace termalis::cli
