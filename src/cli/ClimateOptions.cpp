/*
 * Turns the words that choose a climate file, its year or station and its plot mode into a
 * request, loads it and reports the outcome. ClimateUsageProblem comes first: it finds the mode
 * and refuses bad values, which the functions that build the request do not report.
 * LoadClimateFromArguments then makes the request and loads it, and ReportClimateLoad writes the
 * warnings and any cause of failure to err and picks the exit code.
 */
#include "ClimateOptions.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "Cli.h"
#include "Command.h"
#include "common/NumberText.h"

namespace termalis::cli {
namespace {

// The two values of a range option, as the dialog fields would hold them.
std::array<std::string, 2> RangeFields(const ParsedArguments& parsed, const std::string& option) {
  // An option not given becomes two empty texts. One given must have both values, since value()
  // throws for an index that is not there; the count of 2 in ClimateOptionSpecs asks for them.
  if (!parsed.has(option)) return {"", ""};
  return {parsed.value(option, 0), parsed.value(option, 1)};
}

}  // namespace

std::vector<OptionSpec> ClimateOptionSpecs() {
  return {{"--mode", 1}, {"--months", 2}, {"--days", 2}, {"--hours", 2}, {"--year", 1}, {"--station", 1}};
}

std::optional<std::string> YearUsageProblem(const ParsedArguments& parsed) {
  if (parsed.has("--station") && parsed.value("--station").empty()) {
    return "--station vazio: use o código da estação, como A701, ou parte do seu nome";
  }
  if (!parsed.has("--year")) return std::nullopt;
  const std::string& text = parsed.value("--year");
  // The number is read up to 9999 and the year range tested apart, so "1850" and "abc" are refused
  // with the same message.
  const auto year = ReadWholeNumber(text, false, 9999);
  if (!year || *year < FirstStationYear || *year > LastStationYear) return InvalidYearMessage(text);
  return std::nullopt;
}

// Does not tell a fault from an absent option: a text that is no number also gives 0, and the
// range is not tested. YearUsageProblem has to run before it.
int YearOfArguments(const ParsedArguments& parsed) {
  if (!parsed.has("--year")) return 0;
  return static_cast<int>(ReadWholeNumber(parsed.value("--year"), false, 9999).value_or(0));
}

ClimateYearReading ReadingOfArguments(const ParsedArguments& parsed) {
  ClimateYearReading reading;
  reading.year = YearOfArguments(parsed);
  if (parsed.has("--station")) reading.station = parsed.value("--station");
  return reading;
}

std::optional<std::string> ClimateUsageProblem(const ParsedArguments& parsed, int& mode) {
  // Set before the first return, so the caller has a valid mode even when a fault is reported.
  mode = 1;
  if (std::count(parsed.positional.begin(), parsed.positional.end(), StandardInputPath) > 1) {
    return "a entrada padrão (-) só pode ser lida uma vez: no máximo um dos arquivos pode ser -";
  }
  if (auto problem = YearUsageProblem(parsed)) return problem;
  if (parsed.has("--mode")) {
    const std::string& text = parsed.value("--mode");
    // Exactly one character from 1 to 5: "3" gives '3' - '0' = 3, while "0", "12" and an empty
    // text are refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '5') return InvalidModeMessage(text);
    mode = text[0] - '0';
  }
  // These two rules need the final mode, so --days without --mode is refused too, the mode then
  // being 1.
  if ((parsed.has("--days") || parsed.has("--hours")) && mode != 2) {
    return "--days e --hours valem só com --mode 2";
  }
  if (parsed.has("--months") && mode != 2 && mode != 3) {
    return "--months vale só com --mode 2 ou --mode 3";
  }
  for (const char* option : {"--months", "--days", "--hours"}) {
    for (const std::string& text : RangeFields(parsed, option)) {
      if (auto problem = CheckFieldText(option, text, CalendarField)) return problem;
    }
  }
  return std::nullopt;
}

ClimateRequest ClimateRequestOf(const ParsedArguments& parsed, int mode, const std::string& path) {
  return {.path = path,
          .mode = mode,
          .months = RangeFields(parsed, "--months"),
          .days = RangeFields(parsed, "--days"),
          .hours = RangeFields(parsed, "--hours"),
          .year = YearOfArguments(parsed),
          .station = parsed.has("--station") ? parsed.value("--station") : std::string()};
}

void PrintWarnings(const std::vector<std::string>& warnings, const std::string& path, const CommandMessages& to) {
  for (const std::string& line : warnings) {
    to.err << "termalis-cli " << to.command << ": aviso: " << path << ": " << line << "\n";
  }
}

int ReportClimateLoad(const LoadedRequest& load, const std::string& path, const CommandMessages& to) {
  PrintWarnings(load.warnings, path, to);
  if (load.outcome == ClimateLoadOutcome::Loaded) return ExitOk;
  to.err << "termalis-cli " << to.command << ": " << load.message << "\n";
  // A refused request counts as bad usage (2); any other load that did not succeed is a failed run
  // (1).
  return load.outcome == ClimateLoadOutcome::Refused ? ExitBadUsage : ExitFailed;
}

int LoadClimateFromArguments(const CommandContext& context, int mode, const std::string& path, ClimateData& climate,
                             LoadResult* load, ClimateYearReading reading) {
  const LoadedRequest loaded = LoadClimateRequest(ClimateRequestOf(context.parsed, mode, path), climate, reading);
  const int code = ReportClimateLoad(loaded, path, {context.err, context.command.name});
  // Written only on success: after a failure the caller's result keeps what it held.
  if (code == ExitOk && load != nullptr) *load = loaded.result;
  return code;
}

}  // namespace termalis::cli
