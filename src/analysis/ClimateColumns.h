#pragma once

// The columns of a climate's figures in the tool's tables: the fifteen
// figures, the zones' counts, the health's problems, and the breakdowns by
// month and by hour, in one vocabulary for every command and format.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Table.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZonePercentages.h"
#include "climate/ClimateHealth.h"

namespace termalis {

// The names of the fifteen figures as columns: the groups as they are
// (comfort, discomfort, cold, heat), then every zone as zone_ and its key
// (zone_Comfort, zone_Ventilation, ...) in the zones' order; zone_Comfort is
// the comfort figure again, so that every zone has its column.
const std::vector<std::string>& FigureColumns();
// The cells of those columns; all absent when there are no points, for a
// share of nothing is no 0 %.
void AppendFigureCells(std::vector<TableCell>& row, const ZonePercentages& percent, int points);
// The name of one of the fifteen figures (index in PercentageEntries()) in
// the same vocabulary: the group's key, or zone_ and the zone's key.
const std::string& FigureKey(int index);
// zone_ and the zone's key, for the count columns of each zone.
std::string ZoneColumn(BioclimaticZone zone);
// health_ and the problem's name (health_ShortLine, ...): the count of
// lines or hours of each problem of climate/ClimateHealth.h.
const std::vector<std::string>& HealthColumns();

// A breakdown of the points by a number counted from 1, the month or the
// hour of a ZoneAnalysis: a row per part with its number, its point count
// and the fifteen figures among its own points. Columns: numberColumn
// ("month"), points, then FigureColumns().
Table BreakdownTable(std::string_view numberColumn, std::span<const ZoneFigures> parts);
// Columns: month, points, then the count of every zone (ZoneColumn).
Table MonthCountsTable(std::span<const ZoneFigures, 12> months);

}  // namespace termalis
