/*
 * Takes a climate request from its typed fields to plotted points, with failures returned as
 * outcomes and messages. LoadClimateRequest checks the mode's fields, reads the year through
 * ReadClimatePath and passes it to PlotChecked; PlotClimateRequest makes the same checks but
 * starts from a year already read. ReadClimateFile chooses how the path is opened, and a failed
 * open still gives a ClimateYear, with status CannotOpen, so callers test the status and not the
 * pointer. YearLoad and AdaptiveYearLoad judge a year without plotting it.
 */
#include "analysis/ClimateRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "analysis/FolderWalk.h"
#include "climate/ClimateFile.h"
#include "climate/PlotModes.h"
#include "common/SystemError.h"

namespace termalis {
namespace {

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
std::shared_ptr<const ClimateYear> ReadLongClimatePath(const std::string& path, ClimateYearReading reading,
                                                       int& openError) {
  const auto refused = [&](int errorNumber) {
    openError = errorNumber;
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
  // With flags 0 fstatat follows links, so a link to a FIFO is refused as the FIFO itself is. When
  // the call fails, fd stays -1 and its errno becomes the reason given.
  if (::fstatat(folder, name.c_str(), &status, 0) == 0) {
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
      ::close(folder);
      openError = ENXIO;
      return CannotOpen(path, "Arquivo " + path + "  não pode ser lido: não é um arquivo comum (fila ou soquete)");
    }
    // O_NONBLOCK keeps this open from waiting for a writer, should the name have become a FIFO
    // since it was examined.
    fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }
  // Kept before close, which may overwrite errno. The value means something only when fd is
  // negative.
  const int error = errno;
  ::close(folder);
  if (fd < 0) return refused(error);
  ClimateFile input;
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

std::string InvalidYearMessage(std::string_view text) {
  return "ano inválido \"" + std::string(text) + "\": use um ano de " + std::to_string(FirstStationYear) + " a " +
         std::to_string(LastStationYear) + ", como 2020";
}

std::string InvalidModeMessage(std::string_view text) {
  return "modo inválido \"" + std::string(text) + "\": use 1, 2, 3, 4 ou 5";
}

// Modes other than 2 and 3 take no fields, so anything typed in them is ignored and the default
// parameters are returned. Modes 2 and 3 fill the parameters even when the fields are refused, so
// a caller must test the refusal first.
ModeParameters CheckModeFields(const ClimateRequest& request) {
  ModeParameters checked;
  if (PlotModeName(request.mode).empty()) {
    checked.refusal = InvalidModeMessage(std::to_string(request.mode));
  } else if (request.mode == 2) {
    const std::array<std::string, 6> fields = {request.months[0], request.months[1], request.days[0],
                                               request.days[1],   request.hours[0],  request.hours[1]};
    checked.refusal = ValidateDayHourWindow(fields);
    checked.parameters = FixedParameters(DayHourWindowFromFields(fields), {});
  } else if (request.mode == 3) {
    checked.refusal = ValidateMonthRange(request.months);
    checked.parameters = FixedParameters({}, MonthRangeFromFields(request.months));
  }
  return checked;
}

std::shared_ptr<const ClimateYear> ReadClimateFile(const std::string& path, ClimateYearReading reading,
                                                   int* openError) {
  int error = 0;
  std::shared_ptr<const ClimateYear> year;
  ClimateFile input;
  // This test comes first because the system takes a path as a C string and would stop at the NUL:
  // "a.epw\0b" would open a.epw. No system call has failed at this point, so EINVAL is set by
  // hand.
  if (auto problem = PathProblem(path)) {
    error = EINVAL;
    year = CannotOpen(path, "Arquivo " + path.substr(0, path.find('\0')) + "  não pode ser lido: " + *problem);
  } else if (path.size() >= PATH_MAX) {
    // PATH_MAX counts the ending NUL, so a path of PATH_MAX - 1 bytes still goes to the plain
    // open, and one of PATH_MAX bytes comes here.
    year = ReadLongClimatePath(path, reading, error);
  } else if (input.open(path)) {
    year = std::make_shared<const ClimateYear>(ReadClimateYear(input, path, reading));
  } else {
    error = input.openError();
    year = CannotOpen(path, CannotOpenMessage(path, error));
  }
  if (openError != nullptr) *openError = error;
  return year;
}

std::shared_ptr<const ClimateYear> ReadClimatePath(const std::string& path, ClimateYearReading reading,
                                                   int* openError) {
  // Only the exact text "-" means standard input; "./-" reads a file of that name.
  if (path != StandardInputPath) return ReadClimateFile(path, reading, openError);
  ClimateFile input;
  if (!input.openDescriptor(STDIN_FILENO)) {
    if (openError != nullptr) *openError = input.openError();
    return CannotOpen(path, CannotReadStandardInput(input.openError()));
  }
  if (openError != nullptr) *openError = 0;
  return std::make_shared<const ClimateYear>(ReadClimateYear(input, path, reading));
}

ClimateCheck CheckClimatePath(const std::string& path, const ClimateYearReading& reading) {
  // The pointer needs no test: a path that cannot be opened gives a year too, and the check then
  // sees its CannotOpen status.
  return CheckClimateYear(*ReadClimatePath(path, reading));
}

std::vector<std::string> ClimateWarnings(const LoadResult& load) {
  std::vector<std::string> lines = SummariseClimateHealth(load.health, load.kind);
  if (IsDatedKind(load.kind) && load.health.hoursWithoutPoint > 0) {
    lines.push_back(std::to_string(load.health.hoursWithoutPoint) + " das 8760 horas ficaram sem ponto");
  }
  return lines;
}

namespace {

LoadedRequest Refused(std::string message) {
  LoadedRequest load;
  load.outcome = ClimateLoadOutcome::Refused;
  load.message = std::move(message);
  return load;
}

// The points of a request whose mode and fields have passed their checks.
LoadedRequest PlotChecked(std::shared_ptr<const ClimateYear> year, const ClimateRequest& request,
                          FixedParameters& parameters, ClimateData& climate) {
  LoadedRequest load;
  // Such a year never reaches PlotClimateYear, so the point count is cleared here; otherwise the
  // points of the climate loaded before would remain beside a failed load.
  if (year->status == LoadStatus::CannotOpen) {
    climate.points.pointCount = 0;
    load.result.status = LoadStatus::CannotOpen;
    load.result.message = year->message;
  } else {
    load.result = PlotClimateYear(std::move(year), static_cast<PlotMode>(request.mode), parameters, climate);
  }
  if (load.result.status != LoadStatus::Ok) {
    load.outcome = ClimateLoadOutcome::Failed;
    load.message = load.result.message;
    return load;
  }
  load.warnings = ClimateWarnings(load.result);
  // A year whose reading broke off is not judged by its usable hours and stays Loaded here,
  // whereas YearLoad gives NoHours for it when no hour has a value.
  if (!load.result.readFailed && load.result.health.usableHours == 0) {
    load.outcome = ClimateLoadOutcome::NoHours;
    load.message = NoUsableHourMessage(request.path, load.result);
  }
  return load;
}

}  // namespace

LoadedRequest PlotClimateRequest(std::shared_ptr<const ClimateYear> year, const ClimateRequest& request,
                                 ClimateData& climate) {
  ModeParameters checked = CheckModeFields(request);
  // A refusal returns before the climate is touched, so the points already there remain.
  if (checked.refusal) return Refused(*checked.refusal);
  return PlotChecked(std::move(year), request, checked.parameters, climate);
}

std::optional<std::string> PathProblem(const std::string& path) {
  const std::size_t nul = path.find('\0');
  if (nul == std::string::npos) return std::nullopt;
  return "o caminho " + path.substr(0, nul) + " tem um caractere nulo (\\0), que nenhum nome de arquivo tem";
}

LoadedRequest YearLoad(const ClimateYear& year) {
  LoadedRequest load;
  if (year.status != LoadStatus::Ok) {
    load.outcome = ClimateLoadOutcome::Failed;
    load.message = year.message;
    return load;
  }
  load.result = ResultOfReading(year);
  load.warnings = ClimateWarnings(load.result);
  // A fixed-column file gives every line as an hour, readable or not: what
  // counts is whether any line held temperatures, as for a load.
  if (year.hoursWithValue() == 0 || (!year.readFailed && year.health.usableHours == 0)) {
    load.outcome = ClimateLoadOutcome::NoHours;
    load.message = NoUsableHourMessage(year.name, load.result);
  }
  return load;
}

LoadedRequest AdaptiveYearLoad(const ClimateYear& year) {
  LoadedRequest load = YearLoad(year);
  if (load.outcome != ClimateLoadOutcome::Loaded) return load;
  const int withValue = year.hoursWithValue();
  // With 8700 hours holding a value, the warning counts 8760 - 8700 = 60; a full year adds no
  // line. The 8760 in the text is a literal, to be kept in step with HoursPerClimateYear.
  if (withValue < HoursPerClimateYear) {
    load.warnings.push_back(std::to_string(HoursPerClimateYear - withValue) +
                            " das 8760 horas sem valor ficam fora da análise adaptativa");
  }
  return load;
}

LoadedRequest LoadClimateRequest(const ClimateRequest& request, ClimateData& climate, ClimateYearReading reading) {
  // Checked before the file is read: a refused request reads nothing.
  ModeParameters checked = CheckModeFields(request);
  if (checked.refusal) return Refused(*checked.refusal);
  // The request's year and station replace any the caller set in reading. It is taken by value, so
  // the caller's own copy does not change.
  reading.year = request.year;
  reading.station = request.station;
  return PlotChecked(ReadClimatePath(request.path, reading), request, checked.parameters, climate);
}

}  // namespace termalis
