/*
 * Classifies a climate's points one by one and tallies their zones for the year, the months, the
 * hours and the month-hour pairs in the same pass. The figures, percentages and texts are derived
 * after the loop by Finish, since they need complete counts.
 */
#include "bioclimatic/ZoneAnalysis.h"

#include "climate/ClimatePoints.h"

namespace termalis {
namespace {

void Count(ZoneTally& tally, BioclimaticZone zone) {
  ++tally.zones[zone];
  ++tally.points;
}

void Finish(ZoneTally& tally) { tally.figures = CountsBehindPercentages(tally.zones); }

// The cast selects the ZoneTally overload; without it this function would call itself without end.
// The percentages must precede the texts made from them.
void Finish(ZoneFigures& part) {
  Finish(static_cast<ZoneTally&>(part));
  part.percent = ComputeZonePercentages(part.zones, part.points);
  part.texts = FormatPercentTexts(part.percent);
}

}  // namespace

ZoneAnalysis AnalyseZones(const ClimatePoints& points) {
  ZoneAnalysis analysis;
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const BioclimaticZone zone = ClassifyPoint(points.dryBulb[k], points.humidityRatio[k]);
    ++analysis.year.zones[zone];
    const int month = points.month[k], hour = points.hour[k];
    const bool inMonth = month >= 1 && month <= 12, inHour = hour >= 1 && hour <= 24;
    // Month 3, hour 14 goes to months[2], hours[13] and monthHours[2][13].
    if (inMonth) Count(analysis.months[static_cast<std::size_t>(month - 1)], zone);
    if (inHour) Count(analysis.hours[static_cast<std::size_t>(hour - 1)], zone);
    if (inMonth && inHour) {
      Count(analysis.monthHours[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(hour - 1)], zone);
    }
  }
  // The year is among every point of the set, as "Horas analisadas" says.
  analysis.year.points = points.pointCount;
  Finish(analysis.year);
  for (ZoneFigures& month : analysis.months) Finish(month);
  for (ZoneFigures& hour : analysis.hours) Finish(hour);
  for (auto& month : analysis.monthHours) {
    for (ZoneTally& hour : month) Finish(hour);
  }
  return analysis;
}

}  // namespace termalis
