/*
 * Follows the zone counts to the texts shown: ComputeZonePercentages turns counts and a number of
 * points into figures, and FormatPercentTexts cuts these to one decimal. Figures 0 to 3 are
 * comfort, discomfort, cold and heat, and PercentageIndexOf finds the figure of a single zone. The
 * number of points is passed apart from the counts, so a test can fill one zone and still choose
 * the total.
 */
#include "bioclimatic/ZonePercentages.h"

#include <gtest/gtest.h>

namespace termalis {
namespace {

using Z = BioclimaticZone;

TEST(ZonePercentages, AllComfortableShowsOneHundredAndZeroElsewhere) {
  ZoneCounts counts;
  counts[Z::Comfort] = 8760;
  const PercentTexts texts = FormatPercentTexts(ComputeZonePercentages(counts, 8760));
  EXPECT_EQ(texts[0], "100.0");
  for (int k = 1; k < PercentageCount; ++k) EXPECT_EQ(texts[k], "0.0") << "static " << 4000 + k;
}

// Only 2 of 12 tells cutting from rounding here: 16.666 must show as 16.6, where rounding would
// give 16.7.
TEST(ZonePercentages, TruncatesToTenths) {
  const struct {
    int count, points;
    const char* expected;
  } cases[] = {
      {1, 8760, "0.0"}, {1095, 8760, "12.5"}, {1096, 8760, "12.5"}, {1, 12, "8.3"}, {2, 12, "16.6"},
  };
  for (const auto& c : cases) {
    ZoneCounts counts;
    counts[Z::Ventilation] = c.count;
    const PercentTexts texts = FormatPercentTexts(ComputeZonePercentages(counts, c.points));
    EXPECT_EQ(texts[PercentageIndexOf(Z::Ventilation)], c.expected) << c.count << "/" << c.points;
  }
}

TEST(ZonePercentages, GroupsColdAndHeatAndPutsEachZoneInItsStatic) {
  ZoneCounts counts;
  int n = 1;
  // Every zone gets a different count, so two zones exchanged or one put in the wrong group
  // changes a figure.
  for (int z = 0; z < ZoneCount; ++z) counts.count[z] = n++;  // 1..12, 78 in all
  const int points = 78;
  const ZonePercentages p = ComputeZonePercentages(counts, points);
  // Comfort has 1 point, cold 7 + 8 + 9 = 24 and heat 53, which makes up the 78.
  const double cold = (7 + 8 + 9) * 100.0 / points;  // the three heating zones
  const double heat = (2 + 3 + 4 + 5 + 6 + 10 + 11 + 12) * 100.0 / points;
  EXPECT_DOUBLE_EQ(p[0], 100.0 / points);
  EXPECT_DOUBLE_EQ(p[2], cold);
  EXPECT_DOUBLE_EQ(p[3], heat);
  EXPECT_DOUBLE_EQ(p[1], cold + heat);
  EXPECT_NEAR(p[0] + p[1], 100.0, 1e-12);
  const auto& entries = PercentageEntries();
  for (int z = 0; z < ZoneCount; ++z) {
    const auto zone = static_cast<Z>(z);
    const int k = PercentageIndexOf(zone);
    EXPECT_DOUBLE_EQ(p[k], counts[zone] * 100.0 / points) << ZoneInfoOf(zone).key;
    if (zone != Z::Comfort) {
      EXPECT_EQ(entries[k].key, ZoneInfoOf(zone).key);
    }
  }
  // The loop above takes each index from PercentageIndexOf; these fixed numbers also pin the
  // static of three zones, which do not follow the order of the enum.
  EXPECT_EQ(entries[PercentageIndexOf(Z::Humidification)].staticId, 4008);
  EXPECT_EQ(entries[PercentageIndexOf(Z::ThermalMassCooling)].staticId, 4006);
  EXPECT_EQ(entries[PercentageIndexOf(Z::MassEvaporative)].staticId, 4014);
}

// With no points a plain division would be 0 / 0; the texts must still be 0.0.
TEST(ZonePercentages, NoPointsGiveZeroEverywhere) {
  const PercentTexts texts = FormatPercentTexts(ComputeZonePercentages(ZoneCounts{}, 0));
  for (const auto& text : texts) EXPECT_EQ(text, "0.0");
}

}  // namespace
}  // namespace termalis
