#pragma once

#include "climate/ClimateProvenance.h"
#include "climate/ClimateYear.h"
#include "climate/MonthlyClimate.h"
#include "draw/DrawingSurface.h"

namespace termalis {

// The report's page of the climate itself, from the file's own columns: a
// table of the twelve months (dry bulb mean, highest and lowest, the mean
// daily range, relative humidity, dew point, daily global radiation, wind
// speed and prevailing direction), a graph of the dry bulb by month, and a
// wind rose for each season where the file has wind. It draws inside
// ReportDrawingArea above the foot the report draws from y = 880, on
// report pages of 700 x 990 units; without a year it says so.
void PaintClimatePage(DrawingSurface& surface, const ClimateYear* year, const ClimateProvenance& provenance);
// The same from months already summed up.
void PaintClimatePage(DrawingSurface& surface, const MonthlyClimate& months, const ClimateProvenance& provenance);

// The lowest y the page draws at: the report's foot begins below it.
inline constexpr int ClimatePageBottom = 872;

}  // namespace termalis
