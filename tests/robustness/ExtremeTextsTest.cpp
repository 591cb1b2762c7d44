// The texts of numbers at the ends of the double range: the results dialog's
// one truncated decimal, the results file's fixed fields, the percentage
// report. None reads "nan" or "inf", none is cut short.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "bioclimatic/ZonePercentages.h"
#include "comfort/ComfortTables.h"
#include "comfort/ResultsFile.h"
#include "comfort/ResultsText.h"
#include "comfortzone/ComfortChart.h"
#include "comfortzone/ComfortGrid.h"
#include "common/NumberText.h"
#include "draw/RecordingSurface.h"
#include "psychro/ChartGrid.h"
#include "psychro/Psychro.h"
#include "robustness/Hostile.h"

namespace termalis::test {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

std::string Printf(const char* format, double x) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

// Found by the results-file fuzz target: FormatTenths printed into a buffer
// of 64 characters, so from about 1e61 on the text lost its last digits and
// its decimal ("1e308" showed 63 digits and no point).
TEST(ExtremeTexts, RegressionFormatTenthsKeepsEveryDigitOfAHugeValue) {
  const struct {
    const char* name;
    double value;
    std::string expected;
  } cases[] = {
      {"1e308", 1e308, Printf("%.0f", 1e308) + ".0"},
      {"largest double", DBL_MAX, Printf("%.0f", DBL_MAX) + ".0"},
      {"most negative double", -DBL_MAX, Printf("%.0f", -DBL_MAX) + ".0"},
      {"1e61, the first cut", 1e61, Printf("%.0f", 1e61) + ".0"},
      {"1e60", 1e60, Printf("%.0f", 1e60) + ".0"},
      {"smallest denormal", std::numeric_limits<double>::denorm_min(), "0.0"},
      {"minus zero", -0.0, "0.0"},
      {"99999", 99999, "99999.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatTenths(c.value), c.expected);
  }
  EXPECT_EQ(FormatTenths(DBL_MAX).size(), 311u);  // 309 digits, the point and one decimal
}

// Found by the typed-numbers fuzz target: the comfort chart converted its
// pressure in kPa to int unchecked, undefined for a pressure typed as
// "126022212511" and handed to the drawing without the region's checks.
TEST(ExtremeTexts, RegressionComfortChartLabelsAPressureBeyondAnyAtmosphere) {
  ChartGridTables tables;
  ComputeChartGridTables(tables, StandardPressurePa);
  const struct {
    double pressurePa;
    const char* label;
  } cases[] = {
      {126022212511.0 * 1000, "Pressão 0 [kPa]"}, {1e308, "Pressão 0 [kPa]"},
      {-1e308, "Pressão 0 [kPa]"},                {NaN, "Pressão 0 [kPa]"},
      {Inf, "Pressão 0 [kPa]"},                   {101325, "Pressão 101 [kPa]"},
      {50999, "Pressão 50 [kPa]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressurePa);
    ComfortGrid grid;
    grid.pressurePa = c.pressurePa;
    RecordingSurface surface;
    DrawComfortChart(surface, tables, grid, ComfortZoneInputs{70, 0.155, 0.1, 0.5, c.pressurePa / 1000});
    EXPECT_NE(surface.findText(c.label), nullptr);
    for (const auto& op : surface.ofKind(RecordingSurface::Kind::Text)) EXPECT_FALSE(ShowsNonFinite(op.text));
  }
}

TEST(ExtremeTexts, ResultsDialogTextsOfValuesThatAreNotNumbers) {
  for (const double x : {NaN, -NaN, Inf, -Inf}) {
    SCOPED_TRACE(x);
    ComfortEvaluation e;
    e.pmv = e.ppd = e.set = e.setPpd = e.clothingValue = x;
    ComfortValues shared;
    shared.MetabolicRate = x;
    ComfortEntries entries;
    entries.measure = HumidityMeasure::RelativeHumidity;
    const ResultsTransfer texts = BuildResultsTransfer(e, entries, shared);
    for (const int slot : {0, 1, 2, 3, 9, 10}) EXPECT_EQ(texts[static_cast<std::size_t>(slot)], "---") << slot;
  }
}

TEST(ExtremeTexts, TheResultsRecordWritesExtremesInFullAndNeverNanOrInf) {
  for (const double x : {NaN, Inf, -Inf, DBL_MAX, -DBL_MAX, 1e308, -0.0,
                         std::numeric_limits<double>::denorm_min(), 1e5, 99999.0}) {
    SCOPED_TRACE(x);
    ResultsRecordInputs in;
    in.clothingTyped = in.activityTyped = true;
    ComfortEvaluation& e = in.evaluation;
    e.ta = e.tr = e.pv = e.rh = e.twb = e.clothingValue = e.pmv = e.ppd = e.set = e.setPpd = x;
    in.values.MetabolicRate = in.values.AirVelocity = x;
    const std::string record = ResultsRecordText(in);
    EXPECT_FALSE(ShowsNonFinite(record));
    if (std::isfinite(x)) {
      // The field holds the whole number, rounded to its decimals.
      EXPECT_NE(record.find("PMV   = " + Printf("%4.1f", x) + "\r\n"), std::string::npos);
      EXPECT_NE(record.find("Temp. do Ar       = " + Printf("%6.2f", x) + " [\xB0" "C]\r\n"),
                std::string::npos);
    } else {
      EXPECT_NE(record.find("PMV   =  ---\r\n"), std::string::npos);
      EXPECT_NE(record.find("Temp. do Ar       =    --- [\xB0" "C]\r\n"), std::string::npos);
    }
    EXPECT_EQ(record.substr(record.size() - 36), std::string(34, '*') + "\r\n");
  }
}

TEST(ExtremeTexts, PercentageTextsOfAnyValue) {
  ZonePercentages percentages{};
  const double values[] = {NaN, Inf, -Inf, DBL_MAX, 1e308, -0.0, 100.0, 12.97};
  for (std::size_t k = 0; k < percentages.size(); ++k) percentages[k] = values[k % 8];
  const PercentTexts texts = FormatPercentTexts(percentages);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_FALSE(ShowsNonFinite(texts[k])) << k;
    EXPECT_EQ(texts[k], FormatTenths(percentages[k])) << k;
  }
  EXPECT_EQ(texts[6], "100.0");
  EXPECT_EQ(texts[7], "12.9");
}

TEST(ExtremeTexts, TypedHostileNumbersReadAsTheirValueOrZero) {
  // The one reader of typed numbers: a number in full, or 0, never NaN.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1e308", 1e308}, {"-0", -0.0}, {"1e5", 1e5}, {"..", 0.0}, {"-", 0.0},
               {"NaN", 0.0},     {"99999", 99999.0}, {"1e309", Inf}, {"-1e309", -Inf}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const double read = ReadNumber(c.text);
    EXPECT_EQ(read, c.value);
    EXPECT_EQ(std::signbit(read), std::signbit(c.value));
    EXPECT_EQ(ActivityRateText(read).find_first_not_of("-0123456789"), std::string::npos)
        << ActivityRateText(read);
  }
  EXPECT_EQ(ActivityRateText(Inf), "---");
}

}  // namespace
}  // namespace termalis::test
