#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adaptive/AdaptiveComfort.h"
#include "bioclimatic/BioclimaticZoning.h"
#include "climate/LoadClimate.h"
#include "draw/DrawingSurface.h"
#include "psychro/ChartGrid.h"

namespace termalis {

// The report handed to a client or a teacher: A4 pages of 700 x 990 units
// (a unit is 0.3 mm), drawn with the chart's own drawing code.
inline constexpr int ReportPageWidth = 700;
inline constexpr int ReportPageHeight = 990;
inline constexpr int ReportPageCount = 8;
// What every page draws inside: 15 mm from either side, 6 mm from the top
// and the bottom (right and bottom outside, as a Rect's are).
inline constexpr Rect ReportDrawingArea{50, 20, 651, 971};

// What the pages' foot says of the climate and the run.
struct ReportFacts {
  std::string fileName;  // as the user named it
  std::string sha256;    // of the file's bytes, and how many when not the whole file; empty when not computed
  std::string format;    // "EPW" or "colunas fixas"
  std::string place;     // of an EPW, with its WMO code; empty otherwise
  std::string mode;      // "Modo 2 - Dias e horas especificados: meses 1 a 12, ..."
  std::vector<std::string> warnings;  // the load's health, one line each
  std::string madeAt;    // "2024-05-01 14:03"
};

// The facts of a loaded climate (its digest from the load's year). The mode's parameters are those it was
// loaded with (used for modes 2 and 3 only); madeAt is given, so that two
// reports of one climate made at the same time are the same.
ReportFacts MakeReportFacts(const std::string& path, int mode, const DayHourWindow& window,
                            const MonthRange& months, const LoadResult& load, const std::string& madeAt);

// "2024-05-01 14:03" of a time in seconds since 1970, in local time.
std::string ReportTimeText(long long secondsSinceEpoch);

// What the pages of the whole year draw: the adaptive analysis of every hour
// (ASHRAE 55 with its 7-day prevailing mean) and the bioclimatic zone of the
// year's annual means.
struct ReportAdaptive {
  HourlyDryBulbs hours;
  AdaptiveResult result;
  AnnualMeans means;
  BioclimaticZone2024 zone;
};
// Of the year the chart's points were plotted from; nothing without one, and
// the page says so.
std::unique_ptr<ReportAdaptive> AdaptiveForReport(const ClimateYear* year);

// Draws page `page` (0 to ReportPageCount - 1) of the report of the climate.
void PaintReportPage(DrawingSurface& surface, int page, const ChartGridTables& tables,
                     const ClimateData& climate, const ReportFacts& facts, const ReportAdaptive* adaptive);

}  // namespace termalis
