/*
 * Pins the zone that ClassifyPoint gives for a dry bulb in °C and a humidity ratio in kg/kg. A
 * table of chosen points on and beside the limits fixes exact answers, and a sweep over a fine
 * grid of states then checks the ranges within which three of the zones must stay. The sweep knows
 * no expected zone for a state, so a moved line inside those ranges shows only in the table.
 */
#include "bioclimatic/ZoneClassification.h"

#include <gtest/gtest.h>

namespace termalis {
namespace {

using Z = BioclimaticZone;

// The cases at 10.5, 14, 20 and 29 °C lie exactly on a limit and belong to the band above it.
// Raising the humidity at 30 °C crosses four zones: 0.0165 gives VentilationMassEvaporative,
// 0.0168 VentilationMass, 0.018 Ventilation and 0.021 AirConditioning.
TEST(ClassifyPoint, DecidesBoundariesAndBandsAsTheTreeSays) {
  const struct {
    const char* name;
    double t, w;
    Z expected;
  } cases[] = {
      {"below freezing, any humidity", -5, 0.010, Z::ArtificialHeating},
      {"10.5 starts passive solar", 10.5, 0.005, Z::PassiveSolarHeating},
      {"14 starts thermal mass, even above saturation", 14, 0.010, Z::ThermalMassHeating},
      {"19 dry", 19, 0.0039, Z::ThermalMassHeating},
      {"19 comfortable (RH 0.59)", 19, 0.008, Z::Comfort},
      {"19 humid (RH 0.87)", 19, 0.012, Z::ThermalMassHeating},
      {"20 starts the warm band", 20, 0.003, Z::Humidification},
      {"22 dry, above L1", 22, 0.0035, Z::EvaporativeCooling},
      {"25 very dry, below L1", 25, 0.0015, Z::Humidification},
      {"25 dry, above L1", 25, 0.003, Z::EvaporativeCooling},
      {"25 comfortable", 25, 0.010, Z::Comfort},
      {"25 humid (RH 0.90)", 25, 0.018, Z::Ventilation},
      {"25 very humid", 25, 0.021, Z::AirConditioning},
      {"28 right of L2", 28, 0.016, Z::VentilationMassEvaporative},
      {"29 starts the 29-32 band", 29, 0.010, Z::VentilationMassEvaporative},
      {"30 humid", 30, 0.018, Z::Ventilation},
      {"30 very humid", 30, 0.021, Z::AirConditioning},
      {"31.9 sliver above L4 below L3", 31.9, 0.0155, Z::MassEvaporative},
      {"35 below L5 and L3", 35, 0.010, Z::MassEvaporative},
      {"35 between L5 and L3", 35, 0.012, Z::EvaporativeCooling},
      {"35 above L3", 35, 0.016, Z::AirConditioning},
      {"38 belongs to the 32-38 band", 38, 0.010, Z::EvaporativeCooling},
      {"40 below L3", 40, 0.012, Z::EvaporativeCooling},
      {"40 above L3", 40, 0.013, Z::AirConditioning},
      {"44 always air conditioning", 44, 0.0, Z::AirConditioning},
      {"0.0205 exactly, RH > 0.8 at 25 °C", 25, 0.0205, Z::AirConditioning},
      {"30 just below L3", 30, 0.0165, Z::VentilationMassEvaporative},
      {"30, between L3 and L4, below 0.017", 30, 0.0168, Z::VentilationMass},
      {"31.5, above L3 and L4, below 0.017", 31.5, 0.0168, Z::ThermalMassCooling},
      {"32.5, below L5, above L3, below 0.017", 32.5, 0.0157, Z::ThermalMassCooling},
      {"33, above L5 and L3", 33, 0.0155, Z::AirConditioning},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyPoint(c.t, c.w), c.expected)
        << c.name << ": got " << ZoneInfoOf(ClassifyPoint(c.t, c.w)).key;
  }
}

TEST(ClassifyPoint, NeverLeavesAPointUnclassifiedAcrossTheChart) {
  // Every state of the chart lands in one zone; humidification only between
  // 20 and 29 °C and thermal mass for cooling only between 29 and 38 °C.
  for (int x = -100; x <= 600; ++x) {
    // Dividing a whole counter, instead of adding 0.1 each time, lets no rounding error build up:
    // x = 290 gives exactly 29, so the limits themselves are tested.
    const double t = x / 10.0;
    for (int g = 0; g <= 300; ++g) {
      const double w = g / 10000.0;
      const Z zone = ClassifyPoint(t, w);
      // The checks in this loop are fatal, so a broken rule stops at its first state and does not
      // report up to 211,001 of them.
      if (zone == Z::Humidification) {
        ASSERT_TRUE(t >= 20 && t < 29) << t << " " << w;
      }
      if (zone == Z::ThermalMassCooling) {
        // 38 °C itself is allowed here, while the upper limit of 29 °C for humidification is not.
        ASSERT_TRUE(t >= 29 && t <= 38) << t << " " << w;
      }
      if (zone == Z::Comfort) {
        ASSERT_TRUE(t >= 18 && t < 29 && w >= 0.004) << t << " " << w;
      }
    }
  }
}

}  // namespace
}  // namespace termalis
