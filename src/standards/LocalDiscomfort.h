#pragma once

// Local thermal discomfort of ISO 7730:2005 section 6 and ASHRAE 55-2023
// section 5.3.4, each as its percentage dissatisfied.

namespace termalis::standards {

// ISO 7730:2005 Table A.1's categories of local discomfort.
enum class LocalCategory { A, B, C, OutsideC };

struct LocalDiscomfort {
  double percentDissatisfied = 0;  // %, or the draught rate for a draught
  bool outsideRange = false;       // the input lies outside the formula's range
  LocalCategory category = LocalCategory::OutsideC;
};

// Draught rate DR in % (ISO 7730:2005 section 6.2, equation 6):
// (34 − ta)(v − 0.05)^0.62 (0.37 v Tu + 3.14), with v below 0.05 m/s taken
// as 0.05 and DR above 100 % as 100 % (and below 0, above 34 °C, as 0).
// Local air temperature ta in °C, mean air speed v in m/s, turbulence
// intensity tu in % (40 % where unknown). Range: 20 to 26 °C, below 0.5 m/s,
// 10 to 60 %. Category: A < 10 %, B < 20 %, C < 30 %.
LocalDiscomfort ComputeDraughtRate(double ta, double v, double tuPct = 40.0);

// PD in % from the air temperature difference in K between head and ankles
// (1.1 and 0.1 m seated): 100 / (1 + e^(5.76 − 0.856 Δt)), ISO 7730:2005
// section 6.3, equation 7; below 8 K. Category: A < 3 %, B < 5 %, C < 10 %.
LocalDiscomfort ComputeVerticalDifferencePd(double deltaK);

// PD in % from the floor temperature in °C: 100 − 94 e^(−1.387 + 0.118 tf −
// 0.0025 tf²), ISO 7730:2005 section 6.4, equation 8. Category: A < 10 %,
// B < 10 %, C < 15 %.
LocalDiscomfort ComputeFloorTemperaturePd(double floorC);

enum class RadiantAsymmetry { WarmCeiling, CoolWall, CoolCeiling, WarmWall };

// PD in % from the radiant temperature asymmetry in K, ISO 7730:2005
// section 6.5, equations 9 to 12: warm ceiling 100/(1 + e^(2.84 − 0.174 Δ))
// − 5.5 below 23 K; cool wall 100/(1 + e^(6.61 − 0.345 Δ)) below 15 K; cool
// ceiling 100/(1 + e^(9.93 − 0.50 Δ)) below 15 K; warm wall 100/(1 +
// e^(3.72 − 0.052 Δ)) − 3.5 below 35 K (none below 0 %). Category: A < 5 %,
// B < 5 %, C < 10 %.
LocalDiscomfort ComputeRadiantAsymmetryPd(RadiantAsymmetry kind, double deltaK);

struct AnkleDraft {
  double percentDissatisfied = 0;  // %
  bool acceptable = false;         // below 20 %
  bool outsideRange = false;       // the room's air speed is elevated (0.2 m/s and above)
};

// Ankle draft of ASHRAE 55-2023 section 5.3.4 (local discomfort):
// PPD_AD = 100 e^x / (1 + e^x), x = −2.58 + 3.05 v_ankle − 1.06 PMV, with
// the air speed at 0.1 m above the floor in m/s and the whole body's PMV;
// acceptable below 20 %; for rooms whose relative air speed is below
// 0.2 m/s.
AnkleDraft ComputeAnkleDraft(double ankleSpeed, double pmv, double relativeAirSpeed);

}  // namespace termalis::standards
