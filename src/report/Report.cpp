#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "adaptive/AdaptiveChart.h"
#include "bioclimatic/BioclimaticChart.h"
#include "bioclimatic/ZonePercentages.h"
#include "bioclimatic/ZoneAnalysis.h"
#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/PlotModes.h"
#include "common/NumberText.h"
#include "common/Utf8.h"
#include "draw/OffsetSurface.h"

namespace termalis {
namespace {

constexpr FontRequest TitleFont{24, 10, 0};
constexpr FontRequest HeadingFont{16, 7, 0};
constexpr FontRequest TextFont{13, 6, 0};
constexpr FontRequest SmallFont{11, 5, 0};
constexpr int Left = ReportDrawingArea.left;

std::string Trim(const std::string& text) { return text.substr(text.find_first_not_of(' ')); }

std::string Number(double x) {
  std::string text = FormatFixed(x, 0, 3);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text.substr(text.find_first_not_of(' '));
}

// The fifteen figures in the order of the report groups.
std::vector<int> FiguresInReportOrder() {
  std::vector<int> figures;
  for (const PercentageGroup& group : PercentageGroups()) figures.insert(figures.end(), group.figures.begin(), group.figures.end());
  return figures;
}

void Text(DrawingSurface& s, const FontRequest& font, int x, int y, std::string_view text) {
  s.setFont(font);
  s.textOut(x, y, text);
}

void Box(DrawingSurface& s, Rect r, Rgb colour) {
  s.setBrush(colour);
  s.fillRect(r);
}

// The text cut in its middle, "…" in place of what the width cannot hold
// (at the font's average width, with room for its wider letters): a long
// path keeps its start and its file name.
std::string FittedText(const std::string& text, const FontRequest& font, int width) {
  const auto fits = static_cast<std::size_t>(std::max(1, width * 9 / 10 / std::max(1, font.averageWidth)));
  const std::size_t length = CharacterCount(text);
  if (length <= fits) return text;
  const std::size_t head = (fits - 1) / 2, tail = fits - 1 - head;
  const std::string start(FirstCharacters(text, head));
  return start + "…" + text.substr(FirstCharacters(text, length - tail).size());
}

void Foot(DrawingSurface& s, int page, const ReportFacts& f, int points, bool means) {
  s.setPen(Black, 0);
  s.moveTo(Left, 880);
  s.lineTo(ReportPageWidth - Left, 880);
  std::vector<std::string> lines;
  lines.push_back("Arquivo: " + f.fileName + " (" + f.format + ")");
  lines.push_back("SHA-256: " + (f.sha256.empty() ? std::string("não calculado") : f.sha256));
  if (!f.place.empty()) lines.push_back("Local: " + f.place);
  lines.push_back(f.mode + (means ? " — " + std::to_string(points) + " pontos (médias mensais)"
                                  : " — " + std::to_string(points) + " horas analisadas"));
  std::string warnings = f.warnings.empty() ? std::string("nenhum") : f.warnings.front();
  if (f.warnings.size() > 1) warnings += " (e mais " + std::to_string(f.warnings.size() - 1) + ")";
  lines.push_back("Avisos: " + warnings);
  lines.push_back("Carta a 101325 Pa — Termalis 1.5 — gerado em " + f.madeAt + " — página " +
                  std::to_string(page + 1) + " de " + std::to_string(ReportPageCount));
  int y = 886;
  for (const std::string& line : lines) {
    Text(s, SmallFont, Left, y, FittedText(line, SmallFont, ReportDrawingArea.right - 1 - Left));
    y += 14;
  }
}

// The chart shows how many hours lie in each cell, which dots piled on one
// another cannot; the dots have their own page at the end.
void ChartPage(DrawingSurface& s, const ChartGridTables& tables, const ClimateData& climate,
               const ZoneAnalysis& zones) {
  Text(s, TitleFont, Left, 20, "Relatório bioclimático");
  {
    OffsetSurface chart(s, Left, 60);
    PaintBioclimaticChart(chart, {tables, climate, true, true});
  }
  const ZoneFigures& year = zones.year;
  const auto& entries = PercentageEntries();
  const auto& groups = PercentageGroups();
  // As the percentage dialog: GERAL over DESCONFORTO on the left, then the
  // winter and the summer columns.
  const int columnX[4] = {Left, Left, Left + 190, Left + 390};
  const int columnY[4] = {570, 660, 570, 570};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Text(s, HeadingFont, columnX[g], columnY[g], groups[g].title);
    int y = columnY[g] + 22;
    for (const int k : groups[g].figures) {
      const auto i = static_cast<std::size_t>(k);
      Text(s, TextFont, columnX[g], y, entries[i].label);
      const int valueX = columnX[g] + (g == 3 ? 175 : 140);
      Text(s, TextFont, valueX, y, year.texts[i] + " %");
      Text(s, SmallFont, valueX, y + 13, std::string("(") + std::to_string(year.figures[i]) + ")");
      y += 28;
    }
  }
  Text(s, SmallFont, Left, 760, "Porcentagem das horas analisadas em cada zona; entre parênteses, as horas.");
}

void MonthlyPage(DrawingSurface& s, const ZoneAnalysis& zones) {
  Text(s, TitleFont, Left, 20, "Estratégias por mês");
  const auto& entries = PercentageEntries();
  const std::vector<int> figures = FiguresInReportOrder();
  // Columns numbered, the numbers named below the table.
  const int firstColumn = Left + 70, width = 34;
  int y = 60;
  Text(s, SmallFont, Left, y, "Mês");
  Text(s, SmallFont, Left + 30, y, "Horas");
  for (std::size_t c = 0; c < figures.size(); ++c) {
    Text(s, SmallFont, firstColumn + static_cast<int>(c) * width + 8, y, std::to_string(c + 1));
  }
  s.setPen(Black, 0);
  s.moveTo(Left, y + 14);
  s.lineTo(ReportPageWidth - Left, y + 14);
  y += 18;
  for (int m = 0; m <= 12; ++m) {
    const bool total = m == 12;
    const ZoneFigures& row = total ? zones.year : zones.months[static_cast<std::size_t>(m)];
    Text(s, SmallFont, Left, y, total ? "Ano" : MonthAbbreviation(m + 1));
    Text(s, SmallFont, Left + 30, y, std::to_string(row.points));
    for (std::size_t c = 0; c < figures.size(); ++c) {
      Text(s, SmallFont, firstColumn + static_cast<int>(c) * width, y, row.texts[static_cast<std::size_t>(figures[c])]);
    }
    y += 15;
  }
  y += 6;
  for (std::size_t c = 0; c < figures.size(); ++c) {
    const int column = static_cast<int>(c % 3), line = static_cast<int>(c / 3);
    Text(s, SmallFont, Left + column * 200, y + line * 13,
         std::to_string(c + 1) + " " + std::string(entries[static_cast<std::size_t>(figures[c])].label));
  }

  // Stacked bars: each month's hours by zone, in the legend's order.
  const int top = 420, height = 300, barWidth = 30, step = 46;
  Text(s, HeadingFont, Left, top - 30, "Zonas de cada mês (% das horas do mês)");
  s.setPen(Black, 0);
  for (int p = 0; p <= 100; p += 25) {
    const int yy = top + height - height * p / 100;
    Text(s, SmallFont, Left, yy - 6, std::to_string(p));
    s.moveTo(Left + 28, yy);
    s.lineTo(Left + 30 + 12 * step, yy);
  }
  for (std::size_t m = 0; m < 12; ++m) {
    const int x = Left + 40 + static_cast<int>(m) * step;
    const ZoneFigures& month = zones.months[m];
    double below = 0;
    for (int z = 0; z < ZoneCount; ++z) {
      const auto zone = static_cast<BioclimaticZone>(z);
      const int n = month.zones[zone];
      if (month.points == 0 || n == 0) continue;
      const double share = static_cast<double>(n) / month.points;
      const int y1 = top + height - static_cast<int>(std::lround(height * (below + share)));
      const int y2 = top + height - static_cast<int>(std::lround(height * below));
      Box(s, {x, y1, x + barWidth, y2}, ZoneInfoOf(zone).colour);
      below += share;
    }
    Text(s, SmallFont, x + 4, top + height + 4, MonthAbbreviation(static_cast<int>(m) + 1));
  }
  int ly = top + height + 26;
  for (int z = 0; z < ZoneCount; ++z) {
    const auto zone = static_cast<BioclimaticZone>(z);
    const int x = Left + (z % 3) * 200, yy = ly + (z / 3) * 14;
    Box(s, {x, yy + 2, x + 10, yy + 11}, ZoneInfoOf(zone).colour);
    Text(s, SmallFont, x + 14, yy, ZoneInfoOf(zone).reportLabel);
  }
}

Rgb Shade(Rgb full, double share) {
  const auto mix = [&](std::uint8_t c) {
    return static_cast<std::uint8_t>(std::lround(255 - (255 - c) * std::clamp(share, 0.0, 1.0)));
  };
  return {mix(full.red), mix(full.green), mix(full.blue)};
}

void HourMapPage(DrawingSurface& s, const ZoneAnalysis& zones) {
  Text(s, TitleFont, Left, 20, "Conforto, frio e calor por mês e hora do dia");
  struct Map {
    const char* title;
    int figure;  // among the fifteen
    Rgb colour;
  };
  const Map maps[] = {{"Conforto", 0, {0, 128, 0}}, {"Frio", 2, {0, 0, 255}}, {"Calor", 3, {255, 0, 0}}};
  // The 24 hours end at the right margin.
  const int cellW = 24, cellH = 16, left = ReportPageWidth - Left - 24 * cellW;
  int top = 70, belowScales = top;
  for (const Map& map : maps) {
    Text(s, HeadingFont, Left, top - 22, std::string(map.title) + " (% das horas de cada mês e hora)");
    for (int h = 0; h < 24; ++h) {
      if (h % 2 == 1) Text(s, SmallFont, left + h * cellW + 4, top + 12 * cellH + 2, std::to_string(h + 1));
    }
    for (std::size_t m = 0; m < 12; ++m) {
      Text(s, SmallFont, Left, top + static_cast<int>(m) * cellH + 2, MonthAbbreviation(static_cast<int>(m) + 1));
      for (std::size_t h = 0; h < 24; ++h) {
        const Rect cell{left + static_cast<int>(h) * cellW, top + static_cast<int>(m) * cellH,
                        left + static_cast<int>(h + 1) * cellW, top + static_cast<int>(m + 1) * cellH};
        const ZoneTally& tally = zones.monthHours[m][h];
        if (tally.points == 0) {
          Box(s, cell, {230, 230, 230});
          continue;
        }
        Box(s, cell,
            Shade(map.colour, static_cast<double>(tally.figures[static_cast<std::size_t>(map.figure)]) / tally.points));
      }
    }
    s.setPen(Black, 0);
    s.moveTo(left - 1, top - 1);
    s.lineTo(left + 24 * cellW, top - 1);
    s.lineTo(left + 24 * cellW, top + 12 * cellH);
    s.lineTo(left - 1, top + 12 * cellH);
    s.lineTo(left - 1, top - 1);
    // The scale: 0 to 100 % in steps of 20, and grey for no hours.
    const int scaleY = top + 12 * cellH + 18;
    for (int p = 0; p <= 100; p += 20) {
      const int x = left + p * 3;
      Box(s, {x, scaleY, x + 40, scaleY + 10}, Shade(map.colour, p / 100.0));
      Text(s, SmallFont, x + 4, scaleY + 11, std::to_string(p) + " %");
    }
    Box(s, {left + 370, scaleY, left + 410, scaleY + 10}, {230, 230, 230});
    Text(s, SmallFont, left + 414, scaleY, "sem horas");
    belowScales = scaleY + 11 + SmallFont.height;
    top += 12 * cellH + 75;
  }
  // Under the last scale's labels, clear of them.
  Text(s, SmallFont, Left, belowScales + 8,
       "Hora 1 termina à 1:00. As médias mensais (modo 4) não têm hora e não entram no mapa.");
}

// The chart of page 1 with a dot for each point, as the window shows it.
void PointsPage(DrawingSurface& s, const ChartGridTables& tables, const ClimateData& climate) {
  Text(s, TitleFont, Left, 20, "Carta bioclimática: os pontos analisados");
  {
    OffsetSurface chart(s, Left, 60);
    PaintBioclimaticChart(chart, {tables, climate, true, false});
  }
  Text(s, SmallFont, Left, 570, climate.monthlyMeansPlotted ? "Cada ponto é a média de um mês." : "Cada ponto é uma hora analisada.");
  Text(s, SmallFont, Left, 584,
       "Pontos que caem no mesmo lugar aparecem como um só: a carta da página 1 conta as horas de cada célula.");
}

void RulesPage(DrawingSurface& s) {
  Text(s, TitleFont, Left, 20, "Regras das zonas");
  int y = 52;
  for (const std::string& line : ZoneRuleIntroduction()) {
    Text(s, SmallFont, Left, y, line);
    y += 12;
  }
  y += 6;
  for (const RuleLine& line : ZoneRuleLines()) {
    if (y > 866) break;
    Text(s, SmallFont, Left + 14 * line.depth, y, line.text);
    y += 11;
  }
}

void BoundsPage(DrawingSurface& s) {
  Text(s, TitleFont, Left, 20, "Limites de cada zona na carta");
  Text(s, SmallFont, Left, 52, "Extremos dos pontos da carta (0 a 50 °C, do ar seco à saturação) que o classificador põe em cada zona;");
  Text(s, SmallFont, Left, 64, "umidade relativa e bulbo úmido a 101325 Pa. Uma zona não é um retângulo: veja as regras na página anterior.");
  const int columns[] = {Left, Left + 170, Left + 270, Left + 380, Left + 480};
  const char* headings[] = {"Zona", "Bulbo seco [°C]", "Razão de umidade [g/kg]", "Umidade relativa [%]", "Bulbo úmido [°C]"};
  int y = 90;
  for (int c = 0; c < 5; ++c) Text(s, SmallFont, columns[c], y, headings[c]);
  y += 18;
  const auto range = [](double low, double high, int decimals) {
    return Trim(FormatFixed(low, 0, decimals)) + " a " + Trim(FormatFixed(high, 0, decimals));
  };
  for (const ZoneBounds& z : ZoneBoundsOnTheChart()) {
    Text(s, SmallFont, columns[0], y, ZoneInfoOf(z.zone).reportLabel);
    if (!z.found) {
      Text(s, SmallFont, columns[1], y, "em nenhum ponto da carta");
    } else {
      Text(s, SmallFont, columns[1], y, range(z.minT, z.maxT, 2));
      Text(s, SmallFont, columns[2], y, range(z.minW * 1000, z.maxW * 1000, 2));
      Text(s, SmallFont, columns[3], y, range(z.minRh * 100, z.maxRh * 100, 0));
      Text(s, SmallFont, columns[4], y, range(z.minTwb, z.maxTwb, 1));
    }
    y += 16;
  }
}

}  // namespace

ReportFacts MakeReportFacts(const std::string& path, int mode, const DayHourWindow& window,
                            const MonthRange& months, const LoadResult& load, const std::string& madeAt) {
  ReportFacts f;
  f.fileName = path;
  if (load.year != nullptr && !load.year->sha256.empty()) {
    f.sha256 = load.year->sha256;
    if (!load.year->wholeFileRead) {
      f.sha256 += " (dos primeiros " + std::to_string(load.year->bytesRead) + " bytes, os que foram lidos)";
    }
  }
  f.format = KindName(load.kind);
  if (IsDatedKind(load.kind)) {
    const EpwLocation& p = load.location;
    const auto number = [](double x) { return std::isfinite(x) ? Number(x) : std::string("?"); };
    f.place = (p.placeName().empty() ? std::string("(sem nome)") : p.placeName()) + ", WMO " +
              (p.wmo.empty() ? std::string("?") : p.wmo) + " (latitude " + number(p.latitude) + ", longitude " +
              number(p.longitude) + ", altitude " + number(p.elevationM) + " m";
    // The chart is drawn at 101325 Pa; the station's own pressure, where the
    // file gives it, tells how far the site is from that.
    if (const double pressure = load.year != nullptr ? load.year->meanStationPressurePa() : 0; pressure > 0) {
      f.place += ", pressão média da estação " + Trim(FormatFixed(pressure / 100.0, 0, 1)) + " hPa";
    }
    f.place += ")";
  }
  f.mode = "Modo " + std::to_string(mode) + " - " + std::string(PlotModeName(mode));
  while (!f.mode.empty() && f.mode.back() == ' ') f.mode.pop_back();
  if (mode == 2) {
    f.mode += ": meses " + std::to_string(window.initialMonth) + " a " + std::to_string(window.finalMonth) +
              ", dias " + std::to_string(window.initialDay) + " a " + std::to_string(window.finalDay) +
              ", horas " + std::to_string(window.initialHour) + " a " + std::to_string(window.finalHour);
  } else if (mode == 3) {
    f.mode += ": meses " + std::to_string(months.initialMonth) + " a " + std::to_string(months.finalMonth);
  }
  f.warnings = SummariseClimateHealth(load.health, load.kind);
  if (IsDatedKind(load.kind) && load.health.hoursWithoutPoint > 0) {
    f.warnings.push_back(std::to_string(load.health.hoursWithoutPoint) + " das 8760 horas ficaram sem ponto");
  }
  f.madeAt = madeAt;
  return f;
}

std::string ReportTimeText(long long secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  ::localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

namespace {

// The adaptive comfort of every hour of the same file: the chart, then the
// year's and each month's shares of the 80 % band.
void AdaptivePage(DrawingSurface& s, const ReportAdaptive* adaptive) {
  Text(s, TitleFont, Left, 20, "Conforto adaptativo (ASHRAE 55)");
  if (adaptive == nullptr) {
    Text(s, TextFont, Left, 70, "As horas do arquivo não puderam ser lidas para esta análise:");
    Text(s, TextFont, Left, 88, "veja termalis-cli adaptive.");
    return;
  }
  const AdaptiveResult& result = adaptive->result;
  {
    OffsetSurface chart(s, Left, 50);
    PaintAdaptiveChart(chart, {adaptive->hours, result, ""});
  }
  int y = 545;
  for (const std::string& line : AdaptiveHeading(result.options)) {
    Text(s, SmallFont, Left, y, line);
    y += 14;
  }
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(result.options.model);
  y += 8;
  Text(s, HeadingFont, Left, y, std::string(info.bands[0].label) + ": porcentagem das horas analisadas");
  y += 24;
  const HourVerdict verdicts[] = {HourVerdict::Within, HourVerdict::TooCold, HourVerdict::TooHot,
                                  HourVerdict::OutOfRange};
  const int columnX[] = {Left, Left + 70, Left + 140, Left + 250, Left + 360, Left + 470};
  Text(s, TextFont, columnX[0], y, "Mês");
  Text(s, TextFont, columnX[1], y, "Horas");
  for (std::size_t v = 0; v < 4; ++v) Text(s, TextFont, columnX[v + 2], y, VerdictLabel(verdicts[v]));
  y += 18;
  const auto row = [&](const std::string& name, const AdaptivePeriod& period) {
    Text(s, TextFont, columnX[0], y, name);
    Text(s, TextFont, columnX[1], y, std::to_string(period.analysed()));
    for (std::size_t v = 0; v < 4; ++v) {
      Text(s, TextFont, columnX[v + 2], y, FormatTenths(VerdictShare(period, 0, verdicts[v])) + " %");
    }
    y += 16;
  };
  for (std::size_t m = 0; m < 12; ++m) row(std::to_string(m + 1), result.months[m]);
  row("Ano", result.year);
}

// The bioclimatic zone of the year's climate, why, how sure, and the year's
// strategies beside it.
void ZoningPage(DrawingSurface& s, const ReportAdaptive* year, const ZoneAnalysis& zones) {
  Text(s, TitleFont, Left, 20, "Zoneamento bioclimático (ABNT NBR 15220-3:2024)");
  if (year == nullptr || year->zone.zone.empty()) {
    Text(s, TextFont, Left, 70, "As horas do arquivo não puderam ser lidas para esta análise:");
    Text(s, TextFont, Left, 88, "veja termalis-cli zoning.");
    return;
  }
  const BioclimaticZone2024& zone = year->zone;
  Text(s, TitleFont, Left, 60, "Zona " + zone.zone + ": zona " + std::to_string(zone.number) + ", " +
                                   std::string(zone.letterMeaning));
  int y = 100;
  const auto line = [&](const FontRequest& font, const std::string& text, int step) {
    Text(s, font, Left, y, FittedText(text, font, ReportDrawingArea.right - 1 - Left));
    y += step;
  };
  line(TextFont, "Médias de " + std::to_string(year->means.hours) + " horas: bulbo seco " +
                     FormatFixed(year->means.dryBulb, 0, 2) + " °C, umidade relativa " +
                     FormatFixed(year->means.relativeHumidity, 0, 2) + " %.", 24);
  line(HeadingFont, "O que decidiu a zona", 22);
  for (const ZoneCriterion& c : zone.criteria) line(TextFont, ZoneCriterionText(c), 18);
  if (!zone.placeKnown) line(TextFont, "O arquivo não dá o local: R ou M não pode ser decidido, e a zona é dada como M.", 18);
  if (zone.nearestReference) {
    line(TextFont, "Cidade de referência da zona: " + std::string(zone.nearestReference->name) + " (" +
                       FormatFixed(zone.nearestReference->dryBulb, 0, 2) + " °C, " +
                       FormatFixed(zone.nearestReference->relativeHumidity, 0, 2) + " %).", 18);
  }
  y += 10;
  line(HeadingFont, "ABNT NBR 15575-1:2021", 22);
  line(TextFont, "Intervalo " + std::to_string(zone.interval15575) + "; horas ocupadas em conforto com " +
                     std::string(zone.band15575) + ".", 28);
  line(HeadingFont, "Estratégias da carta no ano (porcentagem das horas)", 22);
  const auto& entries = PercentageEntries();
  const int top = y;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k == 4) continue;  // the comfort zone again
    const int column = k < 10 ? 0 : 1;
    const int row = k < 4 ? static_cast<int>(k) : k < 10 ? static_cast<int>(k) - 1 : static_cast<int>(k) - 10;
    const int x = Left + column * 300;
    Text(s, TextFont, x, top + row * 18, entries[k].label);
    Text(s, TextFont, x + 210, top + row * 18, zones.year.texts[k] + " %");
  }
  y = top + 9 * 18 + 16;
  line(HeadingFont, "Diretrizes construtivas da zona", 22);
  line(TextFont, "Nenhuma fonte pública conferida dá as diretrizes (aberturas, sombreamento, paredes e", 16);
  line(TextFont, "coberturas) das zonas de 2024; consulte a ABNT NBR 15220-3:2024.", 28);
  line(HeadingFont, "Como ler esta zona", 22);
  for (const char* text : {
           "É a zona do clima deste arquivo, não a zona oficial do município, que a norma lista na",
           "ABNT TR 15220-3-1. A norma deriva as zonas de cargas térmicas e horas em conforto; estes",
           "critérios são o resumo publicado da sua Tabela A.2, sobre duas médias anuais, e um ano perto",
           "de um limite pode caber na zona vizinha. Não conferidos na norma: o inverno da zona 1",
           "(entre 27.2° S e 30° S abaixo de 17.0 °C, ou ao sul de 30° S abaixo de 18.5 °C) e as faixas",
           "dos intervalos da NBR 15575.",
       }) {
    line(SmallFont, text, 14);
  }
}

}  // namespace

std::unique_ptr<ReportAdaptive> AdaptiveForReport(const ClimateYear* year) {
  if (year == nullptr || year->status != LoadStatus::Ok) return nullptr;
  auto adaptive = std::make_unique<ReportAdaptive>();
  adaptive->hours = DryBulbsOf(*year);
  adaptive->result = AnalyseAdaptiveComfort(adaptive->hours, AdaptiveOptions{});
  adaptive->means = AnnualMeansOf(*year);
  adaptive->zone = BioclimaticZoneOf(*year, adaptive->means);
  return adaptive;
}

void PaintReportPage(DrawingSurface& surface, int page, const ChartGridTables& tables,
                     const ClimateData& climate, const ReportFacts& facts, const ReportAdaptive* adaptive) {
  surface.save();
  surface.setTextBackground(false, White);
  surface.setPen(Black, 0);
  // The first three pages and the zoning draw the points' zone analysis.
  const auto zones =
      page <= 2 || page == 7 ? std::make_unique<ZoneAnalysis>(AnalyseZones(climate.points)) : nullptr;
  switch (page) {
    case 0: ChartPage(surface, tables, climate, *zones); break;
    case 1: MonthlyPage(surface, *zones); break;
    case 2: HourMapPage(surface, *zones); break;
    case 3: RulesPage(surface); break;
    case 4: BoundsPage(surface); break;
    case 5: AdaptivePage(surface, adaptive); break;
    case 6: PointsPage(surface, tables, climate); break;
    case 7: ZoningPage(surface, adaptive, *zones); break;
    default: break;
  }
  Foot(surface, page, facts, climate.points.pointCount, climate.monthlyMeansPlotted);
  surface.restore();
}

}  // namespace termalis
