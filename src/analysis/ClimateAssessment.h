#pragma once

#include <string>

#include "bioclimatic/ZoneAnalysis.h"
#include "climate/LoadClimate.h"

namespace termalis {

// The assessment of one loaded climate: where it comes from and its zones
// by year, month and hour, as analyse, compare and the module give it.
struct ClimateAssessment {
  std::string file;
  int mode = 1;
  bool monthlyMeans = false;
  ClimateFileKind kind = ClimateFileKind::FixedColumn;
  EpwLocation location;
  double stationPressurePa = 0;  // the mean of the file's station pressures; 0 when none
  ZoneAnalysis zones;
};

ClimateAssessment MakeClimateAssessment(const std::string& file, int mode, const ClimateData& climate,
                                        const LoadResult& load);

}  // namespace termalis
