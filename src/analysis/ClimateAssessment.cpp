/*
 * Gathers into one value the origin of a loaded climate and the zone analysis of its points, so
 * climate and load must come from one and the same load.
 */
#include "analysis/ClimateAssessment.h"

namespace termalis {

ClimateAssessment MakeClimateAssessment(const std::string& file, int mode, const ClimateData& climate,
                                        const LoadResult& load) {
  ClimateAssessment report;
  report.file = file;
  report.mode = mode;
  report.monthlyMeans = climate.monthlyMeansPlotted;
  report.kind = load.kind;
  report.location = load.location;
  report.stationPressurePa = climate.stationPressurePa;  // the load's, of the same year
  report.zones = AnalyseZones(climate.points);
  return report;
}

}  // namespace termalis
