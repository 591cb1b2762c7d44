#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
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

// The pages in their order, with the title each draws and what report
// --help says of it. A page is added with its kind, its line here and its
// case in PaintReportPage (the switch names every kind).
enum class ReportPageKind { Summary, Climate, Chart, Monthly, HourMap, Rules, Bounds, Adaptive, Zoning };
struct ReportPageInfo {
  ReportPageKind kind;
  std::string_view title;
  std::string_view contents;  // for report --help
};
inline constexpr std::array ReportPages = {
    ReportPageInfo{ReportPageKind::Summary, "Relatório bioclimático",
                   "o local, a origem dos dados, método e edição, limites e percentagens do ano"},
    ReportPageInfo{ReportPageKind::Climate, "O clima do arquivo",
                   "o clima mês a mês (temperaturas, umidade, radiação, vento) e as rosas dos ventos"},
    ReportPageInfo{ReportPageKind::Chart, "Carta bioclimática: horas por célula",
                   "a carta com as horas de cada célula e as percentagens como na janela"},
    ReportPageInfo{ReportPageKind::Monthly, "Estratégias por mês",
                   "a tabela das estratégias de cada mês e as zonas de cada mês em barras"},
    ReportPageInfo{ReportPageKind::HourMap, "Conforto, frio e calor por mês e hora do dia",
                   "os mapas de conforto, frio e calor por mês e hora"},
    ReportPageInfo{ReportPageKind::Rules, "Regras das zonas", "as regras das zonas, teste por teste"},
    ReportPageInfo{ReportPageKind::Bounds, "Limites de cada zona na carta",
                   "os limites de cada zona na carta e o que cada estratégia responde"},
    ReportPageInfo{ReportPageKind::Adaptive, "Conforto adaptativo (ASHRAE 55-2020)",
                   "a carta adaptativa, como lê-la ao lado da carta, as faixas de 80 % e 90 % por mês"},
    ReportPageInfo{ReportPageKind::Zoning, "Zoneamento bioclimático (ABNT NBR 15220-3:2024)",
                   "a zona bioclimática do clima do arquivo e por quê"},
};
inline constexpr int ReportPageCount = static_cast<int>(ReportPages.size());
// The page number (1 up) of a kind; 0 when the report has no such page.
constexpr int ReportPageNumber(ReportPageKind kind) {
  for (std::size_t i = 0; i < ReportPages.size(); ++i) {
    if (ReportPages[i].kind == kind) return static_cast<int>(i) + 1;
  }
  return 0;
}

// What every page draws inside: 15 mm from either side and from the top,
// 6 mm from the bottom, where the foot ends (right and bottom outside, as a
// Rect's are).
inline constexpr Rect ReportDrawingArea{50, 50, 651, 971};

// What the pages' foot says of the climate and the run.
struct ReportFacts {
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  std::string fileName;  // as the user named it
  std::string sha256;    // of the file's bytes, and how many when not the whole file; empty when not computed
  std::string format;    // "EPW" or "colunas fixas"
  std::string place;     // of an EPW, with its WMO code; empty otherwise
  std::string placeName;         // "Sao.Paulo-Congonhas.AP, SP, BRA"; empty when the file gives none
  std::string wmo;               // the station's WMO number (an INMET station's own code); empty when not given
  bool stationFile = false;      // an INMET station's measured year, not a typical year
  double latitude = NaN, longitude = NaN, elevationM = NaN, timeZone = NaN;  // of an EPW's LOCATION line
  double stationPressurePa = 0;  // the mean of the file's station pressures; 0 when none
  // Where the data come from, in Portuguese, one line each (the data set,
  // its period, the years of each month); empty when not read, and the
  // first page then says what the report knows of the file.
  std::vector<std::string> provenance;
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
std::unique_ptr<ReportAdaptive> AdaptiveForReport(const ClimateYear* year, const AdaptiveOptions& options = {});

// Draws page `page` (0 to ReportPageCount - 1) of the report of the climate.
void PaintReportPage(DrawingSurface& surface, int page, const ChartGridTables& tables,
                     const ClimateData& climate, const ReportFacts& facts, const ReportAdaptive* adaptive);

}  // namespace termalis
