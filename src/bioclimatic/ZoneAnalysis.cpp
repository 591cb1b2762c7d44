#include "bioclimatic/ZoneAnalysis.h"

#include "climate/ClimatePoints.h"

namespace termalis {
namespace {

void Count(ZoneTally& tally, BioclimaticZone zone) {
  ++tally.zones[zone];
  ++tally.points;
}

void Finish(ZoneTally& tally) { tally.figures = CountsBehindPercentages(tally.zones); }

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
    const int month = points.month[k];
    const int hour = points.hour[k];
    const bool inMonth = month >= 1 && month <= 12;
    const bool inHour = hour >= 1 && hour <= 24;
    const auto m = static_cast<std::size_t>(month - 1);
    const auto h = static_cast<std::size_t>(hour - 1);
    if (inMonth) Count(analysis.months[m], zone);
    if (inHour) Count(analysis.hours[h], zone);
    if (inMonth && inHour) Count(analysis.monthHours[m][h], zone);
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
