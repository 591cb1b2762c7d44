// The moist-air routines against the published cases of
// data/reference/psychrometric_reference.csv, each within the agreement its
// README states for these routines ("Expected agreement", moist air). The
// table holds handbook values (ASHRAE HoF 2017 ch. 1) and a few library
// regression values; Termalis's older equations are not expected to meet the
// tolerances in the table's own tol column, only its bands:
//   saturation pressure over water, 0 to 50 °C: up to 0.13 % below the handbook;
//   over ice: the handbook's own equation, so the table's tolerance holds;
//   saturation humidity ratio, -50 to 50 °C: 0.4 % to 0.75 % below the handbook
//     (which carries the enhancement factor the model leaves out);
//   humidity ratio from wet bulb, depression up to 13 K: within 0.08 g/kg;
//   dew point: on a 0.3 K grid, so the table's tolerance plus 0.3 K.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "psychro/Psychro.h"

namespace termalis {
namespace {

struct ReferenceRow {
  std::string function;
  double t = NAN;       // T_C: dry bulb [°C]
  std::string secondInput;
  double second = NAN;  // wet bulb [°C], vapour pressure [Pa] or relative humidity [fraction]
  double p = NAN;       // P_Pa
  double expected = NAN;
  std::string tolKind;
  double tol = NAN;
  int line = 0;         // in the csv file
};

double Number(const std::string& field) { return field.empty() ? NAN : std::stod(field); }

std::vector<ReferenceRow> ReadReferenceRows() {
  std::ifstream in(std::string(TERMALIS_REFERENCE_DIR) + "/psychrometric_reference.csv");
  std::vector<ReferenceRow> rows;
  std::string text;
  std::getline(in, text);  // header
  for (int line = 2; std::getline(in, text); ++line) {
    std::vector<std::string> f;
    std::stringstream fields(text);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 8) continue;
    rows.push_back({f[0], Number(f[1]), f[2], Number(f[3]), Number(f[4]), Number(f[5]), f[6], Number(f[7]), line});
  }
  return rows;
}

// What the model gives for a row and the interval it must fall in.
struct Comparison {
  double actual;
  double low, high;
};

Comparison Within(double actual, double expected, double tolerance) {
  return {actual, expected - tolerance, expected + tolerance};
}
// Between `lowest` and `highest` relative to the expected value (-0.0013: 0.13 % below).
Comparison RelativeBand(double actual, double expected, double lowest, double highest) {
  return {actual, expected * (1 + lowest), expected * (1 + highest)};
}
Comparison TableTolerance(double actual, const ReferenceRow& r) {
  return Within(actual, r.expected, r.tolKind == "rel" ? r.tol * std::fabs(r.expected) : r.tol);
}

constexpr double WetBulbBand = 0.08e-3;  // kg/kg

// nullopt: the README states no agreement for this row.
std::optional<Comparison> Compare(const ReferenceRow& r) {
  const std::string& f = r.function;
  if (f == "GetSatVapPres") {
    if (r.t < 0) return TableTolerance(SaturationPressure(r.t), r);
    if (r.t <= 50) return RelativeBand(SaturationPressure(r.t), r.expected, -0.0013, 0.0);
  } else if (f == "GetSatHumRatio") {
    if (r.t >= -50 && r.t <= 50) {
      return RelativeBand(SaturationHumidityRatio(r.t, r.p), r.expected, -0.0075, -0.004);
    }
  } else if (f == "GetVapPresFromRelHum") {
    // The handbook's saturation pressure times the fraction: its band.
    return RelativeBand(VapourPressureFromRelHumidity(r.t, 100 * r.second, r.p), r.expected, -0.0013, 0.0);
  } else if (f == "GetHumRatioFromTWetBulb") {
    if (r.second >= 0) return Within(HumidityRatioFromWetBulb(r.t, r.second, r.p), r.expected, WetBulbBand);
  } else if (f == "GetTWetBulbFromRelHum") {
    // No routine gives the wet bulb; the humidity ratio at the published wet
    // bulb must be that of the relative humidity, within the wet-bulb band.
    return Within(HumidityRatioFromWetBulb(r.t, r.expected, r.p),
                  HumidityRatioFromRelHumidity(r.t, 100 * r.second, r.p), WetBulbBand);
  } else if (f == "CalcPsychrometricsFromTWetBulb:HumRatio") {
    return Within(HumidityRatioFromWetBulb(r.t, r.second, r.p), r.expected, WetBulbBand);
  } else if (f == "CalcPsychrometricsFromTWetBulb:TDewPoint") {
    const double w = HumidityRatioFromWetBulb(r.t, r.second, r.p);
    return Within(DewPointFromHumidityRatio(w, r.p, r.t), r.expected, r.tol + 0.3);
  } else if (f == "CalcPsychrometricsFromTWetBulb:RelHum") {
    return TableTolerance(RelHumidityFromWetBulb(r.t, r.second, r.p) / 100, r);
  }
  return std::nullopt;
}

TEST(PsychrometricReference, EveryRowWithAStatedAgreementLiesWithinIt) {
  const std::vector<ReferenceRow> rows = ReadReferenceRows();
  ASSERT_EQ(rows.size(), 23u) << "rows of psychrometric_reference.csv";
  std::vector<int> notCompared;  // csv lines
  for (const ReferenceRow& r : rows) {
    std::ostringstream name;
    name << "csv line " << r.line << ": " << r.function;
    SCOPED_TRACE(name.str());
    const std::optional<Comparison> c = Compare(r);
    if (!c) {
      notCompared.push_back(r.line);
      continue;
    }
    EXPECT_TRUE(c->low <= c->actual && c->actual <= c->high)
        << std::setprecision(15) << "model " << c->actual << ", published " << r.expected << ", accepted "
        << c->low << " to " << c->high;
  }
  // Outside every stated band: saturation pressure at 100 and 150 °C (lines 8
  // and 9) and the humidity ratio at 85 °C (16), beyond 50 °C; the humidity
  // ratio from vapour pressure (17: a molar-mass ratio of 0.62198 against the
  // table's 0.621945, no band given); a wet bulb below 0 °C (20: no ice form).
  EXPECT_EQ(notCompared, (std::vector<int>{8, 9, 16, 17, 20}));
}

}  // namespace
}  // namespace termalis
