// The report's pages as drawn in the core: each stays inside its margins,
// whatever the climate, and no text lies on another.

#include "report/Report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "bioclimatic/ZoneRules.h"
#include "climate/Calendar.h"
#include "climate/LoadClimate.h"
#include "support/CoreFakes.h"
#include "support/RecordedShapes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

struct Report {
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
  LoadResult load;
  ReportFacts facts;
};

std::unique_ptr<Report> Load(const std::string& name, PlotMode mode, const std::string& path) {
  auto report = std::make_unique<Report>();
  test::FixedPlotParameters parameters;
  report->load = LoadClimate(test::DataFile(name), mode, parameters, *report->climate);
  report->climate->climateLoaded = true;
  report->facts = MakeReportFacts(path, static_cast<int>(mode), {}, {}, report->load, "2024-05-01 14:03");
  return report;
}

// The ink of a line of text, without the cell's leading above and below
// (a sixth of its height each), which rows of a legend may share.
Rect Glyphs(const RecordingSurface::Operation& text) {
  Rect box = test::InkOf(text);
  box.top += text.font.height / 6;
  box.bottom -= text.font.height / 6;
  return box;
}

// Where the foot's rule runs across the page.
constexpr int FootRuleY = 880;

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Regression: page 1's chart ran 60 units (18 mm) above its top into the
// page's margin and off the paper, the heat maps 6 units past the right
// margin, page 3's note lay on the last scale's labels, a long path ran
// off the foot, the titles sat 6 mm from the top against 15 mm at the
// sides, and the hour maps' last note ran onto the foot's rule.
TEST(ReportPages, EveryPageStaysInsideItsMarginsAndNoTextLiesOnAnother) {
  const std::string longPath = "/home/estudante/Documentos/Disciplinas/Conforto Ambiental/Trabalho final/"
                               "arquivos climáticos de todas as capitais/PORTO_ALEGRE_BOM_GARBAGE.TRY";
  const struct {
    const char* name;
    PlotMode mode;
    std::string path;
  } climates[] = {
      {"SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY"},
      {"epw/SAO_PAULO.epw", PlotMode::AllHours, "data/epw/SAO_PAULO.epw"},
      {"epw/MANAUS.epw", PlotMode::AllHours, "data/epw/MANAUS.epw"},
      {"epw/TUCSON.epw", PlotMode::MonthlyMeans, "data/epw/TUCSON.epw"},
      {"station/SAO_PAULO_A701_2023_EXCERPT.CSV", PlotMode::AllHours, "data/station/SAO_PAULO_A701_2023_EXCERPT.CSV"},
      {"damaged/PORTO_ALEGRE_BOM_GARBAGE.TRY", PlotMode::AllHours, longPath},
  };
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  for (const auto& c : climates) {
    const auto report = Load(c.name, c.mode, c.path);
    ASSERT_EQ(report->load.status, LoadStatus::Ok) << c.name;
    const auto adaptive = AdaptiveForReport(report->load.year.get());
    for (int page = 0; page < ReportPageCount; ++page) {
      SCOPED_TRACE(std::string(c.name) + ", page " + std::to_string(page + 1));
      RecordingSurface surface;
      PaintReportPage(surface, page, *tables, *report->climate, report->facts, adaptive.get());
      std::string outside;
      for (const auto& line : test::DrawnOutside(surface, ReportDrawingArea)) outside += line + "\n";
      EXPECT_TRUE(outside.empty()) << outside;
      // Nothing of a page reaches down onto its foot's rule.
      for (const auto& text : surface.ofKind(Kind::Text)) {
        if (text.y < FootRuleY) {
          EXPECT_LE(Glyphs(text).bottom, FootRuleY) << "\"" << text.text << "\" at (" << text.x << ", " << text.y << ")";
        }
      }
      // The first page's box of data and method holds its texts: its right
      // side is the one line drawn down the right margin.
      if (ReportPages[static_cast<std::size_t>(page)].kind == ReportPageKind::Summary) {
        const auto lines = surface.ofKind(Kind::LineTo);
        const auto side = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
          return line.fromX == ReportDrawingArea.right - 1 && line.x == ReportDrawingArea.right - 1;
        });
        ASSERT_NE(side, lines.end());
        const int top = std::min(side->fromY, side->y), bottom = std::max(side->fromY, side->y);
        int inside = 0;
        for (const auto& text : surface.ofKind(Kind::Text)) {
          const Rect ink = Glyphs(text);
          if (ink.bottom <= top || ink.top >= bottom) continue;
          ++inside;
          EXPECT_TRUE(ink.top >= top && ink.bottom <= bottom && ink.left > ReportDrawingArea.left &&
                      ink.right < ReportDrawingArea.right - 1)
              << "\"" << text.text << "\" at (" << text.x << ", " << text.y << ") crosses the box";
        }
        EXPECT_GT(inside, 10);
      }
      // Texts along the page only: the chart's turned labels cross its lines by design.
      const auto texts = surface.ofKind(Kind::Text);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          if (texts[i].font.escapement != 0 || texts[j].font.escapement != 0) continue;
          EXPECT_FALSE(Overlap(Glyphs(texts[i]), Glyphs(texts[j])))
              << "\"" << texts[i].text << "\" at (" << texts[i].x << ", " << texts[i].y << ") and \"" << texts[j].text
              << "\" at (" << texts[j].x << ", " << texts[j].y << ")";
        }
      }
    }
  }
}

RecordingSurface PageOf(const Report& report, ReportPageKind kind, const ReportAdaptive* adaptive = nullptr) {
  static const auto tables = [] {
    auto made = std::make_unique<ChartGridTables>();
    ComputeChartGridTables(*made, ClimatePressure);
    return made;
  }();
  RecordingSurface surface;
  PaintReportPage(surface, ReportPageNumber(kind) - 1, *tables, *report.climate, report.facts, adaptive);
  return surface;
}

// The chart counts the hours in each cell, on one page only: the page of
// dots that repeated it is gone.
TEST(ReportPages, OnePageDrawsTheChartAndItCountsHoursPerCell) {
  const auto report = Load("SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY");
  const RecordingSurface chart = PageOf(*report, ReportPageKind::Chart);
  ASSERT_NE(chart.findText("Horas por célula (1 °C × 1 g/kg):"), nullptr);
  EXPECT_EQ(chart.findText("Horas por célula (1 °C × 1 g/kg):")->y, 80 + 445);
  EXPECT_NE(chart.findText("201–358"), nullptr);
  EXPECT_TRUE(chart.ofKind(Kind::Rectangle).empty());
  EXPECT_NE(chart.findText("Zona de Conforto"), nullptr);
  EXPECT_NE(chart.findText("Carta a 101325 Pa — Termalis 1.5 — gerado em 2024-05-01 14:03 — página " +
                           std::to_string(ReportPageNumber(ReportPageKind::Chart)) + " de " +
                           std::to_string(ReportPageCount)),
            nullptr);
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  int charts = 0;
  for (int page = 0; page < ReportPageCount; ++page) {
    RecordingSurface surface;
    PaintReportPage(surface, page, *tables, *report->climate, report->facts, nullptr);
    charts += surface.findText("Zona de Conforto") != nullptr ? 1 : 0;
  }
  EXPECT_EQ(charts, 1);
}

// Each page draws the title report --help lists for it, 15 mm from the top.
TEST(ReportPages, EachPageDrawsItsListedTitleAtTheTopMargin) {
  const auto report = Load("epw/MANAUS.epw", PlotMode::AllHours, "data/epw/MANAUS.epw");
  const auto adaptive = AdaptiveForReport(report->load.year.get());
  for (const ReportPageInfo& info : ReportPages) {
    SCOPED_TRACE(std::string(info.title));
    const RecordingSurface page = PageOf(*report, info.kind, adaptive.get());
    const auto* title = page.findText(std::string(info.title));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, ReportDrawingArea.top);
    EXPECT_EQ(title->x, ReportDrawingArea.left);
  }
}

// Everything a page says, as one text, to look for sentences that wrap.
std::string AllText(const RecordingSurface& surface) {
  std::string all;
  for (const auto& text : surface.ofKind(Kind::Text)) all += text.text + " ";
  return all;
}

// What the pages say of three climates: where the data come from, the
// highland warning and its what-if, the truncated sums, whole degrees and
// humid hours counted as heat, the empty cold map, and the adaptive page
// beside the chart. The figures are the tool's own for these files
// (termalis-cli analyse and adaptive).
TEST(ReportPages, TheThreeClimatesSayWhatAStudentMustHandIn) {
  const struct {
    const char* name;
    std::vector<std::string> present;  // texts drawn whole, or sentences across lines
    std::vector<std::string> absent;
  } climates[] = {
      {"epw/SAO_PAULO.epw",
       {"Sao.Paulo-Congonhas.AP, SP, BRA — WMO 837800", "altitude 801.9 m", "horas em UTC-3",
        "Avisos: estação a 923.7 hPa, 8.8 % abaixo da carta: nela o ar parece cerca de 10 % mais seco",
        "Hipótese: a 923.7 hPa, não o método", "Conforto + Desconforto = 43.4 + 56.5 = 99.9.",
        "As três estratégias para o frio somam 36.7 contra Frio 36.9.", "81 % das horas têm bulbo seco em graus inteiros",
        "A carta é desenhada a 101325 Pa, ao nível do mar; a estação fica a 923.7 hPa",
        "toma o ar externo como temperatura operativa", "Um ano típico junta meses comuns de anos diferentes",
        "a Umidificação fica sob Inverno", "O que cada estratégia responde",
        "ANSI/ASHRAE 55-2020", "lá, 43.4 % das horas estão na Zona de Conforto da carta; aqui, 37.3 % dentro da faixa de 80 %",
        "Aceitabilidade 90 %", "Jan"},
       {"Avisos: nenhum", "t_pma", "t_cmf", "Todas 8760 horas", "Nenhuma hora do ano de frio", "orcentagem"}},
      {"epw/MANAUS.epw",
       {"Manaus-Gomes.Intl.AP, AM, BRA — WMO 821110", "Avisos: nenhum", "Conforto + Desconforto = 5.6 + 94.3 = 99.9.",
        "98 % das horas têm bulbo seco em graus inteiros", "contam em Calor por serem úmidas",
        "Nenhuma hora do ano de frio", "lá, 5.6 % das horas estão na Zona de Conforto da carta; aqui, 77.6 % dentro da faixa de 80 %",
        "estratégias para o frio", "estratégias para o calor"},
       {"Hipótese: a", "t_pma"}},
      {"SAO_PAULO.TRY",
       {"o arquivo não o diz", "o arquivo não diz o local, o conjunto de dados, seu período nem o fuso das horas",
        "o arquivo não dá a pressão da estação", "Avisos: nenhum", "81 % das horas têm bulbo seco em graus inteiros"},
       {"WMO", "Hipótese: a"}},
  };
  for (const auto& c : climates) {
    SCOPED_TRACE(c.name);
    const auto report = Load(c.name, PlotMode::AllHours, std::string("data/") + c.name);
    const auto adaptive = AdaptiveForReport(report->load.year.get());
    std::string all;
    for (const ReportPageInfo& info : ReportPages) all += AllText(PageOf(*report, info.kind, adaptive.get()));
    for (const std::string& text : c.present) EXPECT_NE(all.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(all.find(text), std::string::npos) << text;
  }
}

// Regression: the foot cut a place's coordinates ("(l… altitude") and a
// file name in its middle; now a long path loses the middle of its
// folders, and the coordinates are never cut.
TEST(ReportPages, TheFootCutsOnlyTheMiddleOfALongPathsFolders) {
  const std::string name = "BRA_SP_Sao.Paulo-Congonhas.AP.837800_TMYx.2009-2023.epw";
  const std::string path = "/home/estudante/Documentos/Disciplinas/Conforto Ambiental/Trabalho final/" + name;
  const auto report = Load("epw/SAO_PAULO.epw", PlotMode::AllHours, path);
  const RecordingSurface page = PageOf(*report, ReportPageKind::Rules);
  std::string file;
  for (const auto& text : page.ofKind(Kind::Text)) {
    if (text.text.rfind("Arquivo: ", 0) == 0) file = text.text;
  }
  EXPECT_NE(file.find("…"), std::string::npos) << file;
  EXPECT_NE(file.find("/" + name + " (EPW)"), std::string::npos) << file;
  EXPECT_EQ(file.rfind("Arquivo: /home/", 0), 0u) << file;
  EXPECT_NE(page.findText("Local: Sao.Paulo-Congonhas.AP, SP, BRA, WMO 837800 — lat. -23.627°, long. -46.655°, alt. "
                          "801.9 m, UTC-3"),
            nullptr);
}

// Regression: the adaptive page's y axis ran from -10 to 50 °C for hours
// between 8 and 34 °C, and its table numbered the months.
TEST(ReportPages, TheAdaptiveAxisFitsTheDataAndTheMonthsHaveTheirNames) {
  const auto report = Load("epw/SAO_PAULO.epw", PlotMode::AllHours, "data/epw/SAO_PAULO.epw");
  const auto adaptive = AdaptiveForReport(report->load.year.get());
  const RecordingSurface page = PageOf(*report, ReportPageKind::Adaptive, adaptive.get());
  for (const char* far : {"-10", "-5", "45", "50"}) EXPECT_EQ(page.findText(far), nullptr) << far;
  for (int m = 1; m <= 12; ++m) EXPECT_NE(page.findText(MonthAbbreviation(m)), nullptr) << m;
  EXPECT_EQ(page.findText("12"), nullptr);
}

// Regression: the hour maps' 0 % swatch was white on white, with no edge;
// and the chart's relative humidity curves had no labels.
TEST(ReportPages, TheScalesSwatchesAreOutlinedAndTheHumidityCurvesLabelled) {
  const auto report = Load("epw/MANAUS.epw", PlotMode::AllHours, "data/epw/MANAUS.epw");
  const RecordingSurface maps = PageOf(*report, ReportPageKind::HourMap);
  const auto lines = maps.ofKind(Kind::LineTo);
  int zeros = 0;
  for (const auto& label : maps.ofKind(Kind::Text)) {
    if (label.text != "0 %") continue;
    ++zeros;
    const int left = label.x - 4, top = label.y - 11;
    const bool edged = std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
      return line.fromY == top && line.y == top && line.fromX == left && line.x == left + 39;
    });
    EXPECT_TRUE(edged) << "0 % at (" << label.x << ", " << label.y << ")";
  }
  EXPECT_EQ(zeros, 3);
  const RecordingSurface chart = PageOf(*report, ReportPageKind::Chart);
  for (int rh = 10; rh <= 80; rh += 10) {
    EXPECT_NE(chart.findText(std::to_string(rh) + " %"), nullptr) << rh;
  }
}

// Regression: the bounds page was three quarters empty; it now says, for
// each zone, what its strategy answers.
TEST(ReportPages, TheBoundsPageSaysWhatEachStrategyAnswers) {
  const auto report = Load("SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY");
  const RecordingSurface page = PageOf(*report, ReportPageKind::Bounds);
  const auto texts = page.ofKind(Kind::Text);
  for (int z = 0; z < ZoneCount; ++z) {
    const std::string label(ZoneInfoOf(static_cast<BioclimaticZone>(z)).reportLabel);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == label; }), 2) << label;
  }
}

// Regression: the rules gave the relative humidity as a fraction (0.8)
// where every other page gives it in %; and the whole tree fits its page.
TEST(ReportPages, TheRulesPageDrawsTheWholeTreeWithRelativeHumidityInPercent) {
  const auto report = Load("SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY");
  const RecordingSurface page = PageOf(*report, ReportPageKind::Rules);
  const std::string all = AllText(page);
  EXPECT_EQ(all.find("0.8 "), std::string::npos) << all;
  EXPECT_EQ(all.find("fração"), std::string::npos) << all;
  EXPECT_NE(all.find("umidade relativa ≤ 80 %"), std::string::npos) << all;
  EXPECT_NE(all.find("umidade relativa > 80 %"), std::string::npos) << all;
  const std::vector<RuleLine> rules = ZoneRuleLines();
  ASSERT_FALSE(rules.empty());
  EXPECT_NE(page.findText(rules.back().text), nullptr) << rules.back().text;
}

// The last page: the zone of the year, the same as the tool's, with what
// it is not.
TEST(ReportPages, TheLastPageGivesTheYearsBioclimaticZone) {
  const auto report = Load("epw/SAO_PAULO.epw", PlotMode::AllHours, "data/epw/SAO_PAULO.epw");
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  const auto year = AdaptiveForReport(report->load.year.get());
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->zone.zone, BioclimaticZoneOf(*report->load.year).zone);
  RecordingSurface surface;
  PaintReportPage(surface, ReportPageCount - 1, *tables, *report->climate, report->facts, year.get());
  for (const char* text : {"Zoneamento bioclimático (ABNT NBR 15220-3:2024)", "Zona 2M: zona 2, inverno moderado",
                           "Cidade de referência da zona: Sao Paulo/SP (20.39 °C, 70.96 %).",
                           "Intervalo 1; horas ocupadas em conforto com 18 °C < To < 26 °C.",
                           "43.4 %"}) {
    EXPECT_NE(surface.findText(text), nullptr) << text;
  }
  // Without the year's hours the page says where to look instead.
  RecordingSurface none;
  PaintReportPage(none, ReportPageCount - 1, *tables, *report->climate, report->facts, nullptr);
  EXPECT_NE(none.findText("veja termalis-cli zoning."), nullptr);
}

}  // namespace
}  // namespace termalis
