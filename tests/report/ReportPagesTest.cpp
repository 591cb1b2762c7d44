// The report's pages as drawn in the core: each stays inside its margins,
// whatever the climate, and no text lies on another.

#include "report/Report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Regression: page 1's chart ran 60 units (18 mm) above its top into the
// page's margin and off the paper, the heat maps 6 units past the right
// margin, page 3's note lay on the last scale's labels, and a long path ran
// off the foot.
TEST(ReportPages, EveryPageStaysInsideItsMarginsAndNoTextLiesOnAnother) {
  const std::string longPath = "/home/estudante/Documentos/Disciplinas/Conforto Ambiental/Trabalho final/"
                               "arquivos climáticos de todas as capitais/PORTO_ALEGRE_BOM_GARBAGE.TRY";
  const struct {
    const char* name;
    PlotMode mode;
    std::string path;
  } climates[] = {
      {"SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY"},
      {"epw/MANAUS.epw", PlotMode::AllHours, "data/epw/MANAUS.epw"},
      {"epw/TUCSON.epw", PlotMode::MonthlyMeans, "data/epw/TUCSON.epw"},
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

// Page 1 counts the hours in each cell; the dots have page 7.
TEST(ReportPages, TheFirstChartCountsHoursPerCellAndPageSevenShowsTheDots) {
  const auto report = Load("SAO_PAULO.TRY", PlotMode::AllHours, "data/SAO_PAULO.TRY");
  auto tables = std::make_unique<ChartGridTables>();
  ComputeChartGridTables(*tables, ClimatePressure);
  const auto page = [&](int number) {
    RecordingSurface surface;
    PaintReportPage(surface, number, *tables, *report->climate, report->facts, nullptr);
    return surface;
  };
  const RecordingSurface first = page(0), last = page(6);
  ASSERT_NE(first.findText("Horas por célula (1 °C × 1 g/kg):"), nullptr);
  EXPECT_EQ(first.findText("Horas por célula (1 °C × 1 g/kg):")->y, 60 + 445);
  EXPECT_NE(first.findText("201–358"), nullptr);
  EXPECT_TRUE(first.ofKind(Kind::Rectangle).empty());
  EXPECT_NE(first.findText("Zona de Conforto"), nullptr);
  EXPECT_NE(last.findText("Carta bioclimática: os pontos analisados"), nullptr);
  EXPECT_EQ(last.ofKind(Kind::Rectangle).size(), 8760u);
  EXPECT_EQ(last.findText("Horas por célula (1 °C × 1 g/kg):"), nullptr);
  EXPECT_NE(last.findText("Zona de Conforto"), nullptr);
  EXPECT_NE(last.findText("Carta a 101325 Pa — Termalis 1.5 — gerado em 2024-05-01 14:03 — página 7 de 8"), nullptr);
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
