/*
 * Turns the climate options of the command line into a checked mode with its parameters and loads
 * the climate they ask for. ClimateUsageProblem is meant to run first: it settles the mode and
 * refuses malformed values, and LoadClimateFromArguments then checks the ranges, reads, plots and
 * warns. All reading goes through ReadClimatePath, which chooses between standard input, an
 * ordinary path and one too long to open whole. A climate that cannot be opened comes back as a
 * ClimateYear with status CannotOpen, not as a null pointer.
 */
#include "ClimateOptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <ostream>

#include "Cli.h"
#include "FolderWalk.h"
#include "climate/ClimateCheck.h"
#include "climate/ClimateFile.h"
#include "climate/LoadClimate.h"
#include "climate/PlotModeValidation.h"
#include "common/NumberText.h"
#include "common/SystemError.h"

namespace termalis::cli {
namespace {

// Hands the validated arguments to the plot modes that ask for parameters.
class ArgumentParameters : public PlotParameterSource {
public:
  ArgumentParameters(DayHourWindow window, MonthRange months) : window_(window), months_(months) {}
  // Both answers hold a value every time, so a load that asks this source never meets a cancelled
  // question.
  std::optional<DayHourWindow> askDayHourWindow() override { return window_; }
  std::optional<MonthRange> askMonthRange() override { return months_; }

private:
  DayHourWindow window_;
  MonthRange months_;
};

// The two values of a range option, as the dialog fields would hold them.
std::array<std::string, 2> RangeFields(const ParsedArguments& parsed, const std::string& option) {
  // An option not given yields two empty texts, like dialog fields left blank, so the checks need
  // no separate case for it.
  if (!parsed.has(option)) return {"", ""};
  return {parsed.value(option, 0), parsed.value(option, 1)};
}

std::shared_ptr<const ClimateYear> CannotOpen(const std::string& path, std::string message) {
  auto year = std::make_shared<ClimateYear>();
  year->name = path;
  year->status = LoadStatus::CannotOpen;
  year->message = std::move(message);
  year->hoursBeforeFailure = 0;
  return year;
}

// A path longer than the system opens whole (a file deep in folders), opened
// through its folders; a FIFO or socket is refused before opening, as for
// any path.
std::shared_ptr<const ClimateYear> ReadLongClimatePath(const std::string& path, ClimateYearReading reading) {
  const auto refused = [&](int errorNumber) {
    // Even when the path is walked folder by folder, one name in it can exceed the system's limit;
    // that case gets a message with the system's own text.
    if (errorNumber == ENAMETOOLONG) {
      return CannotOpen(path, "Arquivo " + path + "  não pode ser lido: " + SystemErrorText(errorNumber));
    }
    return CannotOpen(path, CannotOpenMessage(path, errorNumber));
  };
  std::string name;
  const int folder = OpenContainingFolder(path, name);
  if (folder < 0) return refused(errno);
  struct stat status {};
  int fd = -1;
  // The status is asked without opening, because opening a FIFO for reading would wait for a
  // writer. Flag 0 follows symbolic links, so a link to a FIFO is refused as well.
  if (::fstatat(folder, name.c_str(), &status, 0) == 0) {
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
      ::close(folder);
      return CannotOpen(path, "Arquivo " + path + "  não pode ser lido: não é um arquivo comum (fila ou soquete)");
    }
    // O_NONBLOCK keeps the call from waiting should the name have become a FIFO since the status
    // was taken; O_CLOEXEC keeps the descriptor out of programs started later.
    fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }
  // Saved before close, which may change errno. It serves both failures, since fd is still -1 when
  // fstatat failed and openat was not tried.
  const int error = errno;
  ::close(folder);
  if (fd < 0) return refused(error);
  ClimateFile input;
  // This function owns fd and closes it whether or not the call succeeded; the reading below goes
  // through input alone.
  const bool opened = input.openDescriptor(fd);
  ::close(fd);
  if (!opened) return refused(input.openError());
  return std::make_shared<const ClimateYear>(ReadClimateYear(input, path, reading));
}

}  // namespace

std::string CannotReadStandardInput(int errorNumber) {
  return "Arquivo " + std::string(StandardInputPath) + "  não pode ser lido: a entrada padrão não está aberta (" +
         SystemErrorText(errorNumber) + ")";
}

std::shared_ptr<const ClimateYear> ReadClimatePath(const std::string& path, ClimateYearReading reading) {
  if (path != StandardInputPath) {
    // PATH_MAX counts the terminating zero, hence >=: with a limit of 4096, a path of 4095 bytes
    // is opened directly and one of 4096 goes through its folders.
    if (path.size() >= PATH_MAX) return ReadLongClimatePath(path, reading);
    return std::make_shared<const ClimateYear>(ReadClimateYear(path, reading));
  }
  ClimateFile input;
  if (!input.openDescriptor(STDIN_FILENO)) return CannotOpen(path, CannotReadStandardInput(input.openError()));
  return std::make_shared<const ClimateYear>(ReadClimateYear(input, path, reading));
}

LoadResult LoadClimatePath(const std::string& path, PlotMode mode, PlotParameterSource& source,
                           ClimateData& climate, ClimateYearReading reading) {
  auto year = ReadClimatePath(path, reading);
  if (year->status == LoadStatus::CannotOpen) {
    // The caller's climate may still hold points of an earlier load; emptying it keeps them from
    // passing for this file's.
    climate.points.pointCount = 0;
    LoadResult result;
    result.status = LoadStatus::CannotOpen;
    result.message = year->message;
    return result;
  }
  return PlotClimateYear(std::move(year), mode, source, climate);
}

ClimateCheck CheckClimatePath(const std::string& path, int stationYear) {
  // The shared pointer is a temporary that lives until the end of this statement, so the year
  // stays valid throughout the check.
  return CheckClimateYear(*ReadClimatePath(path, {.year = stationYear}));
}

std::vector<OptionSpec> ClimateOptionSpecs() {
  return {{"--mode", 1}, {"--months", 2}, {"--days", 2}, {"--hours", 2}, {"--year", 1}};
}

std::optional<std::string> YearUsageProblem(const ParsedArguments& parsed) {
  if (!parsed.has("--year")) return std::nullopt;
  const std::string& text = parsed.value("--year");
  const auto year = ReadWholeNumber(text, false, 9999);
  // Text that is no whole number and a year out of range share one message: "20x0" and "1899" are
  // refused alike.
  if (!year || *year < 1900 || *year > 2100) return "ano inválido \"" + text + "\": use um ano de 1900 a 2100, como 2020";
  return std::nullopt;
}

int YearOfArguments(const ParsedArguments& parsed) {
  if (!parsed.has("--year")) return 0;
  // Gives 0, the same as without the option, for text that is no number; YearUsageProblem is what
  // reports such text, so it has to run before.
  return static_cast<int>(ReadWholeNumber(parsed.value("--year"), false, 9999).value_or(0));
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
    // One character from 1 to 5 and nothing else: "0", "6" and "12" are refused, and "3" gives '3'
    // - '0' = 3. The option checks below depend on the mode read here.
    if (text.size() != 1 || text[0] < '1' || text[0] > '5') {
      return "modo inválido \"" + text + "\": use 1, 2, 3, 4 ou 5";
    }
    mode = text[0] - '0';
  }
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

// Parameters are judged before the file is touched, so a bad range ends with ExitBadUsage whatever
// the file's state; a load that fails or yields no hour ends with ExitFailed.
int LoadClimateFromArguments(const ParsedArguments& parsed, int mode, const std::string& path,
                             ClimateData& climate, std::ostream& err, const std::string& command,
                             LoadResult* load, ClimateYearReading reading) {
  // The same checks, in the same order, as the parameter dialogs.
  const auto months = RangeFields(parsed, "--months");
  const auto days = RangeFields(parsed, "--days");
  const auto hours = RangeFields(parsed, "--hours");
  DayHourWindow window;
  MonthRange monthRange;
  std::optional<std::string> refusal;
  if (mode == 2) {
    // Start and end of the months, then of the days, then of the hours: the validation and the
    // conversion both take the fields in this one order.
    const std::array<std::string, 6> fields = {months[0], months[1], days[0],
                                               days[1],   hours[0],  hours[1]};
    refusal = ValidateDayHourWindow(fields);
    // Converted even when the fields were refused, but the refusal returns before the window is
    // used.
    window = DayHourWindowFromFields(fields);
  } else if (mode == 3) {
    refusal = ValidateMonthRange(months);
    monthRange = MonthRangeFromFields(months);
  }
  if (refusal) {
    err << "termalis-cli " << command << ": " << *refusal << "\n";
    return ExitBadUsage;
  }

  // Replaces any year the caller put into the reading: the command line decides, and 0 stands for
  // no choice.
  reading.year = YearOfArguments(parsed);
  ArgumentParameters parameters(window, monthRange);
  const LoadResult result = LoadClimatePath(path, static_cast<PlotMode>(mode), parameters, climate, reading);
  if (result.status != LoadStatus::Ok) {
    err << "termalis-cli " << command << ": " << result.message << "\n";
    return ExitFailed;
  }
  // The warnings cover the whole file, as the health report does, not only
  // the lines the mode read.
  PrintHealthWarnings(result, path, err, command);
  // A file that gives no hour at all is no climate: 0 % everywhere would
  // pass for an answer.
  if (!result.readFailed && result.health.usableHours == 0) {
    err << "termalis-cli " << command << ": " << NoUsableHourMessage(path, result) << "\n";
    return ExitFailed;
  }
  // Filled only on success; after any other exit code the caller's result is as it was.
  if (load != nullptr) *load = result;
  return ExitOk;
}

void PrintHealthWarnings(const LoadResult& load, const std::string& path, std::ostream& err,
                         const std::string& command) {
  const auto lines = SummariseClimateHealth(load.health, load.kind);
  for (const std::string& line : lines) {
    err << "termalis-cli " << command << ": aviso: " << path << ": " << line << "\n";
  }
  // The yearly total is 365 days of 24 hours, 8760, and this line is written for dated files only.
  if (IsDatedKind(load.kind) && load.health.hoursWithoutPoint > 0) {
    err << "termalis-cli " << command << ": aviso: " << path << ": "
        << load.health.hoursWithoutPoint << " das 8760 horas ficaram sem ponto\n";
  }
}

}  // namespace termalis::cli
