#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "climate/Calendar.h"
#include "climate/ClimateYear.h"

namespace termalis {

// The dry bulbs of every hour of the climate year by their hour of the year
// (0 is 1 January, 0:00 to 1:00). hasValue is false for an hour the file
// does not give (an EPW hour missing, cut short or marked missing, or a
// year cut short by a read error, the lines missing at the end of a short
// fixed-column file); such an hour is never given a value.
struct HourlyDryBulbs {
  std::array<double, HoursPerClimateYear> dryBulb{};
  std::array<bool, HoursPerClimateYear> hasValue{};
  int hoursWithValue() const;
};

// The dry bulbs of the hours the year's file gives.
HourlyDryBulbs DryBulbsOf(const ClimateYear& year);

// The adaptive comfort models: the acceptable indoor operative temperature
// follows a mean of the outdoor temperature of the days before.
//
// ASHRAE 55 (2017/2020): the prevailing mean outdoor temperature t_pma of a
// day is the simple mean of the daily mean dry bulbs of the N days before it
// (7 to 30, 7 by default); t_cmf = 0.31 t_pma + 17.8 °C; the 80 %
// acceptability band is t_cmf ± 3.5 K, the 90 % band t_cmf ± 2.5 K; the
// model holds for 10 <= t_pma <= 33.5 °C only.
//
// EN 16798-1:2019: the running mean θ_rm of a day is (θ_ed-1 + 0.8 θ_ed-2 +
// 0.6 θ_ed-3 + 0.5 θ_ed-4 + 0.4 θ_ed-5 + 0.3 θ_ed-6 + 0.2 θ_ed-7) / 3.8 of the
// daily means of the 7 days before; θ_c = 0.33 θ_rm + 18.8 °C; category I
// from θ_c - 3 to θ_c + 2, II from θ_c - 4 to θ_c + 3, III from θ_c - 5 to
// θ_c + 4; the upper limits hold for 10 < θ_rm < 30 °C, the lower limits
// for 15 < θ_rm < 30 °C only.
enum class AdaptiveModel { Ashrae55, En16798 };

inline constexpr int AshraeMinDays = 7;
inline constexpr int AshraeMaxDays = 30;
inline constexpr double AshraeMinMean = 10.0;
inline constexpr double AshraeMaxMean = 33.5;
inline constexpr double EnUpperMinMean = 10.0;  // exclusive
inline constexpr double EnLowerMinMean = 15.0;  // exclusive
inline constexpr double EnMaxMean = 30.0;       // exclusive
// Elevated air speed under ASHRAE 55 raises the upper limits by these, for
// operative temperatures above this one.
inline constexpr double AirSpeedMinTemperature = 25.0;

struct AdaptiveOptions {
  AdaptiveModel model = AdaptiveModel::Ashrae55;
  int days = 7;          // ASHRAE 55: days of the prevailing mean, 7 to 30
  double airSpeed = 0;   // ASHRAE 55: 0 (still air), 0.6, 0.9 or 1.2 m/s
};

// An acceptability band (ASHRAE 55) or a category (EN 16798-1): its limits
// are the comfort temperature plus these offsets [K].
struct AdaptiveBand {
  std::string_view key;    // "80", "90", "I", "II", "III"
  std::string_view label;  // Portuguese: "Aceitabilidade 80 %", "Categoria I"
  double lowerOffset, upperOffset;
};

inline constexpr int MaxAdaptiveBands = 3;

struct AdaptiveModelInfo {
  std::string_view key;    // "ashrae55", "en16798"
  std::string_view name;   // "ASHRAE 55", "EN 16798-1"
  std::string_view meanName;  // Portuguese name of the outdoor mean
  double slope, intercept;
  int bandCount;
  std::array<AdaptiveBand, MaxAdaptiveBands> bands;  // widest first
};

const AdaptiveModelInfo& AdaptiveModelInfoOf(AdaptiveModel model);

// The upper-limit raise of an air speed [K]: 1.2, 1.8 or 2.2 for 0.6, 0.9
// and 1.2 m/s, 0 for still air; nothing for any other speed.
std::optional<double> AirSpeedRaise(double airSpeed);

// The comfort temperature for an outdoor mean [°C].
double ComfortTemperature(AdaptiveModel model, double outdoorMean);

// A band's limits for an outdoor mean, without air speed; a limit the
// standard does not define at that mean is absent.
struct BandLimits {
  std::optional<double> lower, upper;
};
BandLimits LimitsAt(AdaptiveModel model, const AdaptiveBand& band, double outdoorMean);

// What an hour is, for one band.
enum class HourVerdict {
  Within,        // between the limits, both included
  TooCold,       // below the lower limit
  TooHot,        // above the upper limit (raised by the air speed above 25 °C)
  NoLowerLimit,  // not above the upper limit, where no lower limit is defined
  OutOfRange,    // the outdoor mean is outside the model's range: no limit at all
};
inline constexpr int HourVerdictCount = 5;

// Classifies an hour's operative temperature for the day's outdoor mean.
HourVerdict ClassifyHour(const AdaptiveOptions& options, const AdaptiveBand& band, double outdoorMean,
                         double operative);

// The daily mean dry bulb of each day 1 to 365 (index 0 is 1 January): the
// mean of the day's hours that have a value; none for a day without one.
std::array<std::optional<double>, 365> DailyMeans(const HourlyDryBulbs& hours);

// The outdoor mean of each day from the daily means of the days before it.
// The climate year is a typical year: the first days take the days before
// them from the end of the same year. A day missing among those before is
// left out and the weights of the others scaled up to the same sum; none
// when all of them are missing.
std::array<std::optional<double>, 365> OutdoorMeans(const std::array<std::optional<double>, 365>& daily,
                                                     const AdaptiveOptions& options);

// Hours per verdict for one band.
struct VerdictCounts {
  std::array<int, HourVerdictCount> count{};
  int operator[](HourVerdict v) const { return count[static_cast<std::size_t>(v)]; }
  int total() const;
};

struct AdaptivePeriod {
  int hours = 0;              // hours of the period
  int withoutValue = 0;       // hours the file does not give, not classified
  int withoutMean = 0;        // hours with a value whose day has no outdoor mean
  int analysed() const { return hours - withoutValue - withoutMean; }
  std::array<VerdictCounts, MaxAdaptiveBands> bands{};
};

struct AdaptiveResult {
  AdaptiveOptions options;
  std::array<std::optional<double>, 365> dailyMeans{};
  std::array<std::optional<double>, 365> outdoorMeans{};
  AdaptivePeriod year;
  std::array<AdaptivePeriod, 12> months{};  // months 1 to 12 at 0 to 11
};

// Classifies every hour of the year, the outdoor dry bulb standing for the
// operative temperature of a free-running building.
AdaptiveResult AnalyseAdaptiveComfort(const HourlyDryBulbs& hours, const AdaptiveOptions& options);

// The share of a verdict among the period's analysed hours [%]; 0 when none.
double VerdictShare(const AdaptivePeriod& period, int band, HourVerdict verdict);

// Portuguese name of a verdict, for the tables.
std::string_view VerdictLabel(HourVerdict verdict);
// JSON and CSV key of a verdict: "within", "tooCold", ...
std::string_view VerdictKey(HourVerdict verdict);

// Portuguese lines every output heads with: what stands for the operative
// temperature, how the year's first days are averaged, the model and its
// options.
std::array<std::string, 3> AdaptiveHeading(const AdaptiveOptions& options);

}  // namespace termalis
