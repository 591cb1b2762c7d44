// The report's page of the climate: inside its margins and above the foot,
// no text on another, whatever the file; what a file lacks said, not drawn.

#include "report/ClimatePage.h"

#include <gtest/gtest.h>

#include <string>

#include "report/Report.h"
#include "support/RecordedShapes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

// The ink of a line of text without the cell's leading above and below.
Rect Glyphs(const RecordingSurface::Operation& text) {
  Rect box = test::InkOf(text);
  box.top += text.font.height / 6;
  box.bottom -= text.font.height / 6;
  return box;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RecordingSurface Page(const ClimateYear* year) {
  RecordingSurface surface;
  PaintClimatePage(surface, year, year != nullptr ? ProvenanceOf(*year) : ClimateProvenance{});
  return surface;
}

// The bars of the wind roses: the only lines drawn five units wide.
int RoseBars(const RecordingSurface& surface) {
  int bars = 0;
  for (const auto& op : surface.ofKind(Kind::LineTo)) bars += op.penWidth == 5 ? 1 : 0;
  return bars;
}

TEST(ClimatePage, StaysInsideItsAreaAboveTheFootAndNoTextLiesOnAnother) {
  const char* files[] = {"SAO_PAULO.TRY", "epw/MANAUS.epw", "epw/TUCSON.epw", "station/RECIFE_A301_2020_EXCERPT.CSV",
                         "station/SAO_PAULO_A701_2023_EXCERPT.CSV", "damaged/SAO_PAULO_TRUNCATED_100.TRY"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const ClimateYear year = ReadClimateYear(test::DataFile(file));
    ASSERT_EQ(year.status, LoadStatus::Ok) << year.message;
    const RecordingSurface surface = Page(&year);
    std::string outside;
    for (const auto& line : test::DrawnOutside(surface, ReportDrawingArea)) outside += line + "\n";
    EXPECT_TRUE(outside.empty()) << outside;
    EXPECT_TRUE(test::DrawnOutside(surface, {0, 0, ReportPageWidth, ClimatePageBottom}).empty());
    EXPECT_EQ(surface.openSaves(), 0);
    const auto texts = surface.ofKind(Kind::Text);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(Overlap(Glyphs(texts[i]), Glyphs(texts[j])))
            << "\"" << texts[i].text << "\" at (" << texts[i].x << ", " << texts[i].y << ") and \"" << texts[j].text
            << "\" at (" << texts[j].x << ", " << texts[j].y << ")";
      }
    }
  }
}

// The cells of a month, the rows of the EPW read with awk: Manaus's January
// has a mean dry bulb of 25.584 °C between 21 and 33 °C, 82.802 % relative
// humidity, 4.4071 kWh/m² a day and 1.729 m/s.
TEST(ClimatePage, AnEpwsTableRosesAndGraphComeFromItsColumns) {
  const ClimateYear year = ReadClimateYear(test::DataFile("epw/MANAUS.epw"));
  const RecordingSurface page = Page(&year);
  const auto* january = page.findText("Jan");
  ASSERT_NE(january, nullptr);
  for (const char* cell : {"25.6", "33.0", "21.0", "82.8", "4.41", "1.7"}) {
    bool inRow = false;
    for (const auto& op : page.ofKind(Kind::Text)) inRow |= op.text == cell && op.y == january->y;
    EXPECT_TRUE(inRow) << cell;
  }
  EXPECT_NE(page.findText("O clima do arquivo"), nullptr);
  EXPECT_NE(page.findText("8760"), nullptr);
  for (const char* season : {"Verão (Dez–Fev)", "Outono (Mar–Mai)", "Inverno (Jun–Ago)", "Primavera (Set–Nov)"}) {
    EXPECT_NE(page.findText(season), nullptr) << season;
  }
  EXPECT_GT(RoseBars(page), 4);
  EXPECT_LE(RoseBars(page), SeasonCount * WindSectorCount);
  // Nothing is said absent.
  for (const auto& op : page.ofKind(Kind::Text)) EXPECT_EQ(op.text.find("Ausentes"), std::string::npos) << op.text;
  // The north's seasons for Tucson.
  const ClimateYear tucson = ReadClimateYear(test::DataFile("epw/TUCSON.epw"));
  EXPECT_NE(Page(&tucson).findText("Inverno (Dez–Fev)"), nullptr);
}

// A fixed-column year has no wind and no radiation: the page says so and
// draws no rose; its humidity is said to come from its wet bulbs.
TEST(ClimatePage, AFixedColumnYearSaysWhatItLacks) {
  const ClimateYear year = ReadClimateYear(test::DataFile("SAO_PAULO.TRY"));
  const RecordingSurface page = Page(&year);
  for (const char* text : {"Ausentes no arquivo (—): radiação global e vento.",
                           "O arquivo não traz vento (direção e velocidade): não há rosa dos ventos para desenhar.",
                           "Umidade relativa e ponto de orvalho: do bulbo seco e do bulbo úmido do arquivo, a 101325 Pa."}) {
    EXPECT_NE(page.findText(text), nullptr) << text;
  }
  EXPECT_EQ(RoseBars(page), 0);
  EXPECT_EQ(page.findText("Verão (Dez–Fev)"), nullptr);
}

// Without the year's hours the page says so.
TEST(ClimatePage, WithoutAYearThePageSaysSo) {
  const RecordingSurface page = Page(nullptr);
  EXPECT_NE(page.findText("As horas do arquivo não puderam ser lidas para esta página."), nullptr);
  EXPECT_TRUE(test::DrawnOutside(page, ReportDrawingArea).empty());
}

}  // namespace
}  // namespace termalis
