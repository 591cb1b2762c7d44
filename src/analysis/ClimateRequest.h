#pragma once

// What is asked of a climate file, by the tool's words or the module's
// arguments, and its one reading: the request's checks, the year read, the
// points of its plot mode, and what was wrong with the file as values.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "climate/ClimateCheck.h"
#include "climate/ClimateYear.h"
#include "climate/LoadClimate.h"
#include "climate/PlotModeValidation.h"

namespace termalis {

// The climate path that stands for standard input, so that a climate can
// come down a pipe; it is named so in every message and report. A FIFO
// given by its name is still refused: opening one waits for a writer.
inline constexpr std::string_view StandardInputPath = "-";
// Why standard input cannot be read at all (closed before the program
// started), naming it as "-" as every message does.
std::string CannotReadStandardInput(int errorNumber);

// A climate as asked for: the file, the plot mode (1 to 5) with its fields
// as the parameter dialogs would hold them (empty when not given), and the
// calendar year of a station file that holds several (0: its only one),
// and the station of a .zip of INMET station files (empty: none chosen).
struct ClimateRequest {
  std::string path;
  int mode = 1;
  std::array<std::string, 2> months{};
  std::array<std::string, 2> days{};
  std::array<std::string, 2> hours{};
  int year = 0;
  std::string station{};
};

// The calendar years a station file's year may be asked for.
inline constexpr int FirstStationYear = 1900;
inline constexpr int LastStationYear = 2100;
// "ano inválido \"TEXT\": use um ano de 1900 a 2100, como 2020".
std::string InvalidYearMessage(std::string_view text);

// "modo inválido \"TEXT\": use 1, 2, 3, 4 ou 5".
std::string InvalidModeMessage(std::string_view text);

// Hands fixed parameters to the plot modes that ask for them.
class FixedParameters : public PlotParameterSource {
public:
  FixedParameters() = default;
  FixedParameters(DayHourWindow window, MonthRange months) : window_(window), months_(months) {}
  std::optional<DayHourWindow> askDayHourWindow() override { return window_; }
  std::optional<MonthRange> askMonthRange() override { return months_; }

private:
  DayHourWindow window_;
  MonthRange months_;
};

// The request's mode and fields checked as the parameter dialogs check
// them, in their order: the refusal, or the parameters the mode is given.
struct ModeParameters {
  std::optional<std::string> refusal;
  FixedParameters parameters;
};
ModeParameters CheckModeFields(const ClimateRequest& request);

// Reads the climate file at the path, however long the path: the one
// reading of a climate file. A path that cannot be opened gives CannotOpen,
// with the open's errno in *openError when asked.
std::shared_ptr<const ClimateYear> ReadClimateFile(const std::string& path, ClimateYearReading reading = {},
                                                   int* openError = nullptr);
// The same, but for "-", which reads standard input.
std::shared_ptr<const ClimateYear> ReadClimatePath(const std::string& path, ClimateYearReading reading = {},
                                                   int* openError = nullptr);
ClimateCheck CheckClimatePath(const std::string& path, const ClimateYearReading& reading = {});

// What is wrong with a file that loads, one line per problem with its count
// (the whole file's, not only the hours the mode read), without the path.
std::vector<std::string> ClimateWarnings(const LoadResult& load);

enum class ClimateLoadOutcome {
  Loaded,
  Refused,  // the mode or its fields; nothing was read
  Failed,   // the file could not be opened or read
  NoHours,  // the file gives no hour at all: 0 % everywhere would pass for an answer
};

// The load of a request: its outcome with the message for the user when it
// is not Loaded, the load's result and the file's warnings (also given with
// NoHours, which they explain).
struct LoadedRequest {
  ClimateLoadOutcome outcome = ClimateLoadOutcome::Loaded;
  std::string message;
  LoadResult result;
  std::vector<std::string> warnings;
};

// A path no file can have: one holding a NUL, which the system would cut
// there. The Portuguese refusal, or nothing.
std::optional<std::string> PathProblem(const std::string& path);

// A year read whole, as the hours are listed: Failed when it could not be
// read, NoHours when no hour has a value (a file of no kind read), with the
// warnings of a load.
LoadedRequest YearLoad(const ClimateYear& year);

// A year read whole for the analysis of every hour with a value (the
// adaptive comfort): Failed when it could not be read, NoHours when no hour
// has a value; the warnings of a load, and then the hours without a value
// that the analysis leaves out.
LoadedRequest AdaptiveYearLoad(const ClimateYear& year);

// Checks the request, reads its file and replaces the climate's points with
// those of its mode.
LoadedRequest LoadClimateRequest(const ClimateRequest& request, ClimateData& climate, ClimateYearReading reading = {});
// The same over a year already read (with the request's path and year).
LoadedRequest PlotClimateRequest(std::shared_ptr<const ClimateYear> year, const ClimateRequest& request,
                               ClimateData& climate);

}  // namespace termalis
