#pragma once

#include <string>
#include <vector>

#include "analysis/Table.h"
#include "bioclimatic/BioclimaticZoning.h"

namespace termalis {

// The zone's columns in the tables of both faces: zone2024, dryBulbMean,
// relativeHumidityMean, hoursAveraged, referenceCity, nbr15575Interval,
// nbr15575Band; and their cells for a zone (absent for a year with no hour).
const std::vector<std::string>& ZoningColumns();
void AppendZoningCells(std::vector<TableCell>& row, const BioclimaticZone2024& zone, const AnnualMeans& means);

}  // namespace termalis
