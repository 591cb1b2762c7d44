#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace termalis {

// No plot mode produces more than 8760 points; the margin keeps the arrays fixed.
inline constexpr int PointCapacity = 9000;
// Every climate point is converted at standard pressure, whatever the place.
inline constexpr double ClimatePressure = 101325.0;

// The points to plot: dry-bulb temperature [°C] and humidity ratio [kg/kg],
// indices 0 to pointCount - 1 in the order the plot mode produced them, with
// the month (1 to 12) of the lines each point came from, 0 when not known,
// the hour of the day (1 to 24, the file's numbering: hour 1 ends at 1:00)
// of the line it came from, 0 for a point of no one hour (a mean), and the
// day of the year (1 to 365) of that line, 0 likewise.
struct ClimatePoints {
  std::array<float, PointCapacity> dryBulb{};
  std::array<float, PointCapacity> humidityRatio{};
  std::array<std::uint8_t, PointCapacity> month{};
  std::array<std::uint8_t, PointCapacity> hour{};
  std::array<std::uint16_t, PointCapacity> day{};
  int pointCount = 0;
};

struct ClimateYear;

// The program-wide climate state, owned by the application. The points are
// valid only while climateLoaded is true.
struct ClimateData {
  ClimatePoints points;
  bool climateLoaded = false;
  bool monthlyMeansPlotted = false;
  // The mean station pressure of the file the points come from [Pa]; 0 when
  // it gives none. The chart itself is drawn at ClimatePressure.
  double stationPressurePa = 0;
  // The year the points were plotted from, for what an hour's own line
  // gives beyond its point (its station pressure); none for points made otherwise.
  std::shared_ptr<const ClimateYear> year;
};

// The chart point of dry-bulb t and wet-bulb twb [°C]: the dry bulb and the
// humidity ratio at ClimatePressure, as floats, as every plot mode stores it.
struct ChartPoint {
  float dryBulb = 0;
  float humidityRatio = 0;
};
ChartPoint ChartPointOf(double t, double twb);
// The humidity ratio [kg/kg] of that point at ClimatePressure before it is
// stored as a float.
double ClimateHumidityRatio(double t, double twb);

// Converts dry-bulb t and wet-bulb twb [°C] into a point of that month, hour
// of the day and day of the year and appends it; false (nothing stored) when
// the set is full.
bool AppendClimatePoint(ClimatePoints& points, double t, double twb, int month = 0, int hour = 0,
                        int dayOfYear = 0);

}  // namespace termalis
