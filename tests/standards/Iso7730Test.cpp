#include "standards/Iso7730.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "comfort/CsvRows.h"
#include "support/TestFiles.h"

namespace termalis::standards {
namespace {

double Num(const std::map<std::string, std::string>& row, const char* key) { return std::stod(row.at(key)); }

// ISO 7730:2005 Table D.1 (two decimals, PPD in whole percent) and the
// validation cases of ISO 7730 and ASHRAE 55-2017 (one decimal), as
// data/reference/pmv_ppd_reference.csv carries them with their sources.
TEST(Iso7730Pmv, ReproducesTheStandardsTables) {
  const auto rows = test::ReadCsvRows(test::DataFile("reference/pmv_ppd_reference.csv"));
  int tableD1 = 0, validation = 0;
  for (const auto& row : rows) {
    const std::string table = row.at("source_table");
    const std::string name = table + " row " + row.at("row");
    SCOPED_TRACE(name);
    const Iso7730Pmv r = ComputeIso7730Pmv(Num(row, "ta_C"), Num(row, "tr_C"), Num(row, "vr_m_s"),
                                           Num(row, "rh_pct"), Num(row, "met"), Num(row, "clo"));
    ASSERT_TRUE(r.converged);
    const double pmv = Num(row, "pmv_expected");
    const double ppd = Num(row, "ppd_expected_pct");
    if (table.find("Table D.1") != std::string::npos) {
      // Two decimals: within 0.01; PPD to its whole percent.
      EXPECT_NEAR(r.pmv, pmv, 0.01) << std::setprecision(15) << r.pmv;
      EXPECT_NEAR(r.ppd, ppd, 0.5) << std::setprecision(15) << r.ppd;
      ++tableD1;
    } else {
      // One decimal: within 0.05, PPD within 0.05. ISO rows 10 and 12 are
      // Table D.1's 0.05 and 0.95 (its rows 11 and 13, met above to 0.003)
      // rounded at the half, up and down: they get the half's 0.005 more.
      const bool atAHalf =
          table.find("ISO 7730") != std::string::npos && (row.at("row") == "10" || row.at("row") == "12");
      EXPECT_NEAR(r.pmv, pmv, atAHalf ? 0.055 : 0.05) << std::setprecision(15) << r.pmv;
      EXPECT_NEAR(r.ppd, ppd, 0.05) << std::setprecision(15) << r.ppd;
      ++validation;
    }
  }
  EXPECT_EQ(tableD1, 13);
  EXPECT_EQ(validation, 20);
}

// The same ASHRAE 55-2017 rooms in inch-pound units
// (tests/standards/data/ashrae55_2017_pmv_ip.csv): one decimal each.
TEST(Iso7730Pmv, ReproducesTheInchPoundRowsOfAshrae55) {
  const auto rows = test::ReadCsvRows(std::string(TERMALIS_STANDARDS_DATA) + "/ashrae55_2017_pmv_ip.csv");
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& row : rows) {
    SCOPED_TRACE("row " + row.at("row"));
    const double t = (Num(row, "ta_F") - 32.0) / 1.8;
    const double tr = (Num(row, "tr_F") - 32.0) / 1.8;
    const Iso7730Pmv r =
        ComputeIso7730Pmv(t, tr, Num(row, "vr_fps") * 0.3048, Num(row, "rh_pct"), Num(row, "met"), Num(row, "clo"));
    EXPECT_NEAR(r.pmv, Num(row, "pmv_expected"), 0.05) << std::setprecision(15) << r.pmv;
    EXPECT_NEAR(r.ppd, Num(row, "ppd_expected_pct"), 0.05) << std::setprecision(15) << r.ppd;
  }
}

// ISO 7730:2005 Annex E's PMV tables (data/reference/iso7730_annexE_pmv.csv):
// operative temperature as air and radiant temperature, 50 % RH, "< 0.1 m/s"
// read as 0. The printed tables lie up to 0.085 from the standard's own
// code (the same on every activity, speed and clothing), so they bound the
// model rather than fix its digits; the 0.8 met rows fail by about 0.4
// without the zero sweating term below 58.15 W/m².
TEST(Iso7730Pmv, StaysWithinAnnexETables) {
  const auto rows = test::ReadCsvRows(test::DataFile("reference/iso7730_annexE_pmv.csv"));
  double sum = 0;
  for (const auto& row : rows) {
    const double t = Num(row, "top_C");
    const Iso7730Pmv r = ComputeIso7730Pmv(t, t, Num(row, "vel_m_s"), 50, Num(row, "met"), Num(row, "clo"));
    const double d = std::fabs(r.pmv - Num(row, "pmv_expected"));
    EXPECT_LT(d, 0.09) << "row " << row.at("row") << ": " << std::setprecision(15) << r.pmv;
    sum += d;
  }
  ASSERT_EQ(rows.size(), 2963u);
  EXPECT_LT(sum / static_cast<double>(rows.size()), 0.02);
}

TEST(Iso7730Pmv, FlagsEachLimitAndGivesNanOnlyWhenAsked) {
  const struct {
    const char* name;
    double ta, tr, vr, rh, met, clo;
    bool Iso7730Limits::*flag;
  } cases[] = {
      {"metabolism below 0.8 met", 22, 22, 0.1, 50, 0.79, 1.0, &Iso7730Limits::metabolism},
      {"metabolism above 4 met", 22, 22, 0.1, 50, 4.01, 0.5, &Iso7730Limits::metabolism},
      {"clothing above 2 clo", 22, 22, 0.1, 50, 1.2, 2.01, &Iso7730Limits::clothing},
      {"air below 10 °C", 9.9, 20, 0.1, 50, 1.2, 1.0, &Iso7730Limits::airTemperature},
      {"air above 30 °C", 30.1, 25, 0.1, 50, 1.2, 0.5, &Iso7730Limits::airTemperature},
      {"radiant above 40 °C", 25, 40.1, 0.1, 50, 1.2, 0.5, &Iso7730Limits::radiantTemperature},
      {"air speed above 1 m/s", 25, 25, 1.01, 50, 1.2, 0.5, &Iso7730Limits::airSpeed},
      {"vapour pressure above 2700 Pa", 29, 29, 0.1, 70, 1.2, 0.5, &Iso7730Limits::vapourPressure},
      {"PMV above +2", 30, 40, 0.1, 50, 3.0, 1.5, &Iso7730Limits::pmvRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Iso7730Pmv kept = ComputeIso7730Pmv(c.ta, c.tr, c.vr, c.rh, c.met, c.clo);
    EXPECT_TRUE(kept.limits.*c.flag);
    EXPECT_TRUE(std::isfinite(kept.pmv));
    const Iso7730Pmv nan = ComputeIso7730Pmv(c.ta, c.tr, c.vr, c.rh, c.met, c.clo, 0, true);
    EXPECT_TRUE(std::isnan(nan.pmv));
    EXPECT_TRUE(std::isnan(nan.ppd));
  }
  const Iso7730Pmv inside = ComputeIso7730Pmv(22, 22, 0.1, 60, 1.2, 0.5, 0, true);
  EXPECT_FALSE(inside.limits.any());
  EXPECT_NEAR(inside.pmv, -0.75, 0.01);
}

TEST(Iso7730Pmv, MetabolicRateInMetAndWattsPerSquareMetre) {
  EXPECT_DOUBLE_EQ(MetToWm2(1.0), 58.15);
  EXPECT_NEAR(Wm2ToMet(MetToWm2(1.2)), 1.2, 1e-15);
  // 100 % RH at 20 °C: the code's saturation pressure, 2 337 Pa.
  EXPECT_NEAR(Iso7730VapourPressurePa(20, 100), 2337.4, 0.5);
}

TEST(Iso7730Categories, FollowTableA1AndEn16798) {
  const struct {
    double pmv, ppd;
    Iso7730Category iso;
    En16798Category en;
  } cases[] = {
      {0.0, 5.0, Iso7730Category::A, En16798Category::I},
      {-0.19, 5.8, Iso7730Category::A, En16798Category::I},
      {0.2, 5.8, Iso7730Category::B, En16798Category::II},
      {0.1, 6.0, Iso7730Category::B, En16798Category::I},  // PPD alone moves it
      {-0.49, 9.9, Iso7730Category::B, En16798Category::II},
      {0.5, 10.2, Iso7730Category::C, En16798Category::III},
      {0.69, 14.9, Iso7730Category::C, En16798Category::III},
      {-0.7, 15.3, Iso7730Category::OutsideC, En16798Category::IV},
      {0.99, 25.0, Iso7730Category::OutsideC, En16798Category::IV},
      {1.0, 26.1, Iso7730Category::OutsideC, En16798Category::OutsideIV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pmv);
    EXPECT_EQ(ClassifyIso7730Pmv(c.pmv, c.ppd), c.iso);
    EXPECT_EQ(ClassifyEn16798Pmv(c.pmv), c.en);
  }
}

}  // namespace
}  // namespace termalis::standards
