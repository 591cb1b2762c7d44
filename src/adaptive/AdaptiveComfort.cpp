/*
 * Sorts each hour of a climate year into comfort verdicts under one of two adaptive models.
 * AnalyseAdaptiveComfort drives the work: hourly dry bulbs become daily means, those become one
 * outdoor mean per day, and ClassifyHour then judges each usable hour against each band through
 * LimitsAt. The models differ in two constant tables and in the branches that pick ranges and
 * weights. Nothing is kept between calls, and a band's position in the model table is also its
 * index in the counts.
 */
#include "adaptive/AdaptiveComfort.h"

#include <cmath>

#include "common/NumberText.h"

namespace termalis {

int HourlyDryBulbs::hoursWithValue() const {
  int n = 0;
  for (const bool v : hasValue) n += v ? 1 : 0;
  return n;
}

HourlyDryBulbs DryBulbsOf(const ClimateYear& year) {
  HourlyDryBulbs hours;
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const ClimateHour& hour = year.hour(h);
    const auto i = static_cast<std::size_t>(h);
    hours.hasValue[i] = hour.hasValue();
    // The zero is only a filler, so readers test hasValue before using dryBulb; averaged in, it
    // would pull a daily mean towards 0 °C.
    hours.dryBulb[i] = hours.hasValue[i] ? hour.dryBulb : 0.0;
  }
  return hours;
}

namespace {

// The third band fills the fixed-size array and has zero offsets. Loops stop at bandCount, 2 here,
// or it would be counted as a band of zero width.
constexpr AdaptiveModelInfo AshraeInfo{
    "ashrae55",
    "ASHRAE 55",
    "média predominante da temperatura externa (t_pma)",
    0.31,
    17.8,
    2,
    {{{"80", "Aceitabilidade 80 %", -3.5, 3.5}, {"90", "Aceitabilidade 90 %", -2.5, 2.5}, {"", "", 0, 0}}}};

constexpr AdaptiveModelInfo EnInfo{
    "en16798",
    "EN 16798-1",
    "média móvel da temperatura externa (θ_rm)",
    0.33,
    18.8,
    3,
    {{{"III", "Categoria III", -5, 4}, {"II", "Categoria II", -4, 3}, {"I", "Categoria I", -3, 2}}}};

// Weights of the days before, yesterday first.
constexpr std::array<double, 7> EnWeights = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2};

}  // namespace

const AdaptiveModelInfo& AdaptiveModelInfoOf(AdaptiveModel model) {
  return model == AdaptiveModel::Ashrae55 ? AshraeInfo : EnInfo;
}

std::optional<double> AirSpeedRaise(double airSpeed) {
  // Speeds are compared exactly, so callers pass the listed values themselves; a computed 0.1 * 6
  // differs from 0.6 in its last bit and gives nothing.
  if (airSpeed == 0) return 0.0;
  if (airSpeed == 0.6) return 1.2;
  if (airSpeed == 0.9) return 1.8;
  if (airSpeed == 1.2) return 2.2;
  return std::nullopt;
}

double ComfortTemperature(AdaptiveModel model, double outdoorMean) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(model);
  return info.slope * outdoorMean + info.intercept;
}

BandLimits LimitsAt(AdaptiveModel model, const AdaptiveBand& band, double outdoorMean) {
  const double comfort = ComfortTemperature(model, outdoorMean);
  BandLimits limits;
  if (model == AdaptiveModel::Ashrae55) {
    // Both limits exist or neither does, with the ends included. At a mean of exactly 10 the
    // comfort temperature is 20.9 and the 80 % band runs from 17.4 to 24.4.
    if (outdoorMean >= AshraeMinMean && outdoorMean <= AshraeMaxMean) {
      limits.lower = comfort + band.lowerOffset;
      limits.upper = comfort + band.upperOffset;
    }
  } else {
    if (outdoorMean > EnUpperMinMean && outdoorMean < EnMaxMean) limits.upper = comfort + band.upperOffset;
    if (outdoorMean > EnLowerMinMean && outdoorMean < EnMaxMean) limits.lower = comfort + band.lowerOffset;
  }
  return limits;
}

HourVerdict ClassifyHour(const AdaptiveOptions& options, const AdaptiveBand& band, double outdoorMean,
                         double operative) {
  const BandLimits limits = LimitsAt(options.model, band, outdoorMean);
  // The upper limit alone decides whether the model applies, because the range of the lower limit
  // lies inside that of the upper one in both models.
  if (!limits.upper) return HourVerdict::OutOfRange;
  double upper = *limits.upper;
  // The raise depends on the hour's own temperature, so it cannot be part of LimitsAt. At a mean
  // of 20 the 90 % upper limit is 26.5; with 0.6 m/s it becomes 27.7, and an hour at 27 counts as
  // Within. An unlisted speed adds nothing.
  if (options.model == AdaptiveModel::Ashrae55 && operative > AirSpeedMinTemperature) {
    upper += AirSpeedRaise(options.airSpeed).value_or(0.0);
  }
  // Tested before the missing lower limit, so an hour above the upper limit is TooHot even where
  // no lower limit is defined.
  if (operative > upper) return HourVerdict::TooHot;
  if (!limits.lower) return HourVerdict::NoLowerLimit;
  if (operative < *limits.lower) return HourVerdict::TooCold;
  return HourVerdict::Within;
}

std::array<std::optional<double>, 365> DailyMeans(const HourlyDryBulbs& hours) {
  std::array<std::optional<double>, 365> means{};
  for (std::size_t d = 0; d < means.size(); ++d) {
    double sum = 0;
    int n = 0;
    for (std::size_t h = d * 24; h < d * 24 + 24; ++h) {
      if (!hours.hasValue[h]) continue;
      sum += hours.dryBulb[h];
      ++n;
    }
    // The divisor is the number of hours present, so a day with 20 values is averaged over 20. A
    // day with none stays empty and is not taken as 0 °C.
    if (n > 0) means[d] = sum / n;
  }
  return means;
}

std::array<std::optional<double>, 365> OutdoorMeans(const std::array<std::optional<double>, 365>& daily,
                                                     const AdaptiveOptions& options) {
  std::array<std::optional<double>, 365> means{};
  const bool ashrae = options.model == AdaptiveModel::Ashrae55;
  // options.days counts only for ASHRAE 55; EN 16798-1 takes its seven fixed weights whatever the
  // option says.
  const int days = ashrae ? options.days : static_cast<int>(EnWeights.size());
  for (int d = 0; d < 365; ++d) {
    double weighted = 0, weights = 0;
    for (int k = 1; k <= days; ++k) {
      const double w = ashrae ? 1.0 : EnWeights[static_cast<std::size_t>(k - 1)];
      // Adding two years keeps the dividend positive, since % on a negative int gives a negative
      // index. For 1 January, d = 0 and k = 1 give 729 % 365 = 364, which is 31 December.
      const auto& before = daily[static_cast<std::size_t>((d - k + 365 * 2) % 365)];
      // A missing day enters neither sum. Without yesterday the EN divisor is 2.8, so the
      // remaining days keep their relative weights.
      if (!before) continue;
      weighted += w * *before;
      weights += w;
    }
    // With every day present the divisor is the weights' sum, N or 3.8.
    if (weights > 0) means[static_cast<std::size_t>(d)] = weighted / weights;
  }
  return means;
}

// For a band filled by AnalyseAdaptiveComfort this equals the period's analysed(), as each
// classified hour adds one verdict to each band.
int VerdictCounts::total() const {
  int n = 0;
  for (const int c : count) n += c;
  return n;
}

AdaptiveResult AnalyseAdaptiveComfort(const HourlyDryBulbs& hours, const AdaptiveOptions& options) {
  AdaptiveResult result;
  result.options = options;
  result.dailyMeans = DailyMeans(hours);
  result.outdoorMeans = OutdoorMeans(result.dailyMeans, options);
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const int day = h / 24;
    // MonthOfDay is given a day counted from 1 and its month is brought down to index 0 to 11,
    // hence the two shifts by one.
    AdaptivePeriod& month = result.months[static_cast<std::size_t>(MonthOfDay(day + 1) - 1)];
    ++month.hours;
    ++result.year.hours;
    const auto hour = static_cast<std::size_t>(h);
    // An hour is set aside for one reason only. The value is tested first, so an hour lacking both
    // value and mean is subtracted once in analysed().
    if (!hours.hasValue[hour]) {
      ++month.withoutValue;
      ++result.year.withoutValue;
      continue;
    }
    const auto& mean = result.outdoorMeans[static_cast<std::size_t>(day)];
    if (!mean) {
      ++month.withoutMean;
      ++result.year.withoutMean;
      continue;
    }
    // The same hour is judged anew for each band, so counts of different bands overlap and must
    // not be added together.
    for (int b = 0; b < info.bandCount; ++b) {
      const auto band = static_cast<std::size_t>(b);
      const auto v = static_cast<std::size_t>(ClassifyHour(options, info.bands[band], *mean, hours.dryBulb[hour]));
      ++month.bands[band].count[v];
      ++result.year.bands[band].count[v];
    }
  }
  return result;
}

double VerdictShare(const AdaptivePeriod& period, int band, HourVerdict verdict) {
  const int analysed = period.analysed();
  if (analysed <= 0) return 0;
  // Multiplying by 100.0 first makes the division floating point: 2190 of 8760 hours gives 25,
  // where integer division would give 0.
  return 100.0 * period.bands[static_cast<std::size_t>(band)][verdict] / analysed;
}

std::string_view VerdictLabel(HourVerdict verdict) {
  switch (verdict) {
    case HourVerdict::Within: return "Dentro da faixa";
    case HourVerdict::TooCold: return "Frio demais";
    case HourVerdict::TooHot: return "Quente demais";
    case HourVerdict::NoLowerLimit: return "Sem limite inferior (não acima do superior)";
    case HourVerdict::OutOfRange: return "Fora da faixa do modelo";
  }
  return "";
}

std::string_view VerdictKey(HourVerdict verdict) {
  switch (verdict) {
    case HourVerdict::Within: return "within";
    case HourVerdict::TooCold: return "tooCold";
    case HourVerdict::TooHot: return "tooHot";
    case HourVerdict::NoLowerLimit: return "noLowerLimit";
    case HourVerdict::OutOfRange: return "outOfRange";
  }
  return "";
}

// The coefficients appear here as text, apart from the model tables, so a change to slope or
// intercept has to be made in both places.
std::array<std::string, 3> AdaptiveHeading(const AdaptiveOptions& options) {
  std::string model;
  if (options.model == AdaptiveModel::Ashrae55) {
    model = "Modelo: ASHRAE 55, método adaptativo; t_pma = média simples das médias diárias dos " +
            std::to_string(options.days) + " dias anteriores; t_cmf = 0.31 t_pma + 17.8 °C";
    if (options.airSpeed > 0) {
      model += "; velocidade do ar " + FormatFixed(options.airSpeed, 0, 1) + " m/s: limites superiores +" +
               FormatFixed(AirSpeedRaise(options.airSpeed).value_or(0), 0, 1) + " K acima de 25 °C";
    }
  } else {
    model = "Modelo: EN 16798-1:2019; θ_rm = média móvel ponderada das médias diárias dos 7 dias anteriores"
            "; θ_c = 0.33 θ_rm + 18.8 °C";
  }
  return {"Temperatura operativa: o bulbo seco externo de cada hora, como numa edificação sem "
          "climatização (triagem climática)",
          "Ano climático típico: as médias dos primeiros dias do ano usam os últimos dias do mesmo ano",
          model};
}

}  // namespace termalis
