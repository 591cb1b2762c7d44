// The months' names beside the monthly means, and the title line of an
// exported or printed chart.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bioclimatic/BioclimaticChart.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "climate/LoadClimate.h"
#include "draw/ChartTitle.h"
#include "draw/RecordingSurface.h"
#include "support/CoreFakes.h"
#include "support/TestFiles.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

class MonthLabelsTest : public ::testing::Test {
protected:
  void SetUp() override { ComputeChartGridTables(tables, 101325.0); }

  // The texts drawn in the months' font.
  static std::vector<RecordingSurface::Operation> MonthTexts(const RecordingSurface& drawn) {
    std::vector<RecordingSurface::Operation> months;
    for (const auto& op : drawn.ofKind(Kind::Text)) {
      if (op.font == MonthLabelFont) months.push_back(op);
    }
    return months;
  }

  ChartGridTables tables;
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
};

// Every sample climate, as each view draws it: twelve names, one a month,
// each inside the frame and clear of the other texts (unturned ones: the
// turned ones are checked on their outlines in the window's tests), of the
// other names and of every mean's point.
TEST_F(MonthLabelsTest, EachSampleClimatesMeansAreNamedClearOfEverythingElse) {
  for (const char* file : {"SAO_PAULO.TRY", "MANAUS.TRY", "TUCSON.TRY", "epw/SAO_PAULO.epw", "epw/MANAUS.epw",
                           "epw/TUCSON.epw"}) {
    test::FixedPlotParameters none;
    ASSERT_EQ(LoadClimate(test::DataFile(file), PlotMode::MonthlyMeans, none, *climate).status, LoadStatus::Ok);
    climate->climateLoaded = true;
    for (const auto& [zones, density] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      SCOPED_TRACE(std::string(file) + (zones ? " zones" : "") + (density ? " density" : ""));
      RecordingSurface drawn;
      PaintBioclimaticChart(drawn, {tables, *climate, zones, density});
      const auto months = MonthTexts(drawn);
      std::set<std::string> names;
      for (const auto& op : months) names.insert(op.text);
      EXPECT_EQ(months.size(), 12u);
      EXPECT_EQ(names, (std::set<std::string>{"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out",
                                               "Nov", "Dez"}));
      std::vector<Rect> others;
      for (const auto& op : drawn.ofKind(Kind::Text)) {
        if (op.font != MonthLabelFont && op.font.escapement == 0) others.push_back(TextBox(op.x, op.y, op.text, op.font));
      }
      for (int i = 0; i < climate->points.pointCount; ++i) {
        const int x = ChartXOf(climate->points.dryBulb[i]), y = ChartY(climate->points.humidityRatio[i]);
        others.push_back({x, y, x + 3, y + 3});
      }
      for (std::size_t a = 0; a < months.size(); ++a) {
        const Rect box = TextBox(months[a].x, months[a].y, months[a].text, MonthLabelFont);
        EXPECT_TRUE(box.left > ChartFrame.left && box.top > ChartFrame.top && box.right < ChartFrame.right &&
                    box.bottom < ChartFrame.bottom)
            << months[a].text << " at " << Describe(box);
        for (const Rect& other : others) EXPECT_FALSE(Meet(box, other)) << months[a].text << " meets " << Describe(other);
        for (std::size_t b = a + 1; b < months.size(); ++b) {
          EXPECT_FALSE(Meet(box, TextBox(months[b].x, months[b].y, months[b].text, MonthLabelFont)))
              << months[a].text << " / " << months[b].text;
        }
      }
    }
  }
}

// Twelve means on one spot still get twelve names, none over another; a
// mean off the chart, or of no known month, gets none.
TEST_F(MonthLabelsTest, CrowdedMeansAreAllNamedAndUnplottedOnesAreNot) {
  for (int m = 1; m <= 12; ++m) ASSERT_TRUE(AppendClimatePoint(climate->points, 22.0, 17.0, m));
  const std::vector<MonthLabel> labels = PlaceMonthLabels(climate->points, {});
  ASSERT_EQ(labels.size(), 12u);
  const int x = ChartXOf(22.0), y = ChartY(climate->points.humidityRatio[0]);
  for (std::size_t a = 0; a < labels.size(); ++a) {
    EXPECT_EQ(labels[a].text, MonthAbbreviation(labels[a].month));
    // No place is nearer one of them than the others: each name has its line.
    EXPECT_TRUE(labels[a].leader) << labels[a].text;
    EXPECT_EQ(labels[a].pointX, x + 1);
    EXPECT_EQ(labels[a].pointY, y + 1);
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      EXPECT_FALSE(Meet(TextBox(labels[a].x, labels[a].y, labels[a].text, MonthLabelFont),
                        TextBox(labels[b].x, labels[b].y, labels[b].text, MonthLabelFont)))
          << labels[a].text << " / " << labels[b].text;
    }
  }
  ClimatePoints odd;
  ASSERT_TRUE(AppendClimatePoint(odd, 55.0, 30.0, 3));  // off the chart
  ASSERT_TRUE(AppendClimatePoint(odd, 22.0, 17.0, 0));  // no month
  EXPECT_TRUE(PlaceMonthLabels(odd, {}).empty());
}

// A name with room beside its mean sits there with no line; one joined by a
// line is drawn with the line from its mean's centre to its box.
TEST_F(MonthLabelsTest, ANameAwayFromItsMeanIsJoinedToItByALine) {
  ASSERT_TRUE(AppendClimatePoint(climate->points, 22.0, 17.0, 1));
  const std::vector<MonthLabel> alone = PlaceMonthLabels(climate->points, {});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_FALSE(alone[0].leader);
  const int x = ChartXOf(22.0), y = ChartY(climate->points.humidityRatio[0]);
  EXPECT_EQ(alone[0].x, x + 5);  // right of the dot, two units clear of it
  ASSERT_TRUE(AppendClimatePoint(climate->points, 22.0, 17.0, 2));
  climate->climateLoaded = climate->monthlyMeansPlotted = true;
  RecordingSurface drawn;
  PaintBioclimaticChart(drawn, {tables, *climate});
  int leaders = 0;
  for (const auto& op : drawn.ofKind(Kind::LineTo)) {
    if (op.pen != MonthLeaderColour) continue;
    ++leaders;
    EXPECT_EQ(op.fromX, x + 1);
    EXPECT_EQ(op.fromY, y + 1);
  }
  EXPECT_EQ(leaders, 2);  // two means on one spot: neither name is nearer its own
}

// Only the monthly means are named: the same points from another mode draw
// no month.
TEST_F(MonthLabelsTest, OtherModesDrawNoMonthNames) {
  test::FixedPlotParameters none;
  ASSERT_EQ(LoadClimate(test::DataFile("SAO_PAULO.TRY"), PlotMode::MonthlyMeans, none, *climate).status,
            LoadStatus::Ok);
  climate->climateLoaded = true;
  climate->monthlyMeansPlotted = false;
  RecordingSurface drawn;
  PaintBioclimaticChart(drawn, {tables, *climate});
  EXPECT_TRUE(MonthTexts(drawn).empty());
}

TEST(ChartTitle, NamesTheFileAndTheDatedFilesPlace) {
  ClimateYear fixed;
  fixed.name = "/dados/clima/SAO_PAULO.TRY";
  EXPECT_EQ(ClimateChartTitle(fixed), "SAO_PAULO.TRY");
  ClimateYear epw;
  epw.name = "dados/SAO_PAULO.epw";
  epw.kind = ClimateFileKind::Epw;
  epw.location.city = "Sao.Paulo-Congonhas.AP";
  epw.location.state = "SP";
  epw.location.country = "BRA";
  EXPECT_EQ(ClimateChartTitle(epw), "SAO_PAULO.epw — Sao.Paulo-Congonhas.AP, SP, BRA");
  epw.location = {};
  EXPECT_EQ(ClimateChartTitle(epw), "SAO_PAULO.epw");  // no place read: the name alone
  ClimateYear piped;
  piped.name = "-";
  EXPECT_EQ(ClimateChartTitle(piped), "entrada padrão");
}

// The chart moves down under its title by the title's height, nothing else
// changes; for no title it is drawn as it is.
TEST(ChartTitle, ThePageHoldsTheTitleAboveTheChartMovedDown) {
  const auto chart = [](DrawingSurface& s) {
    s.moveTo(30, 0);
    s.lineTo(531, 331);
    s.textOut(10, 380, "médias mensais para o ano inteiro");
  };
  RecordingSurface plain;
  PaintTitledChart(plain, "", 600, chart);
  RecordingSurface alone;
  chart(alone);
  ASSERT_EQ(plain.operations().size(), alone.operations().size());
  EXPECT_EQ(TitledChartHeight(480, ""), 480);
  EXPECT_EQ(TitledChartHeight(480, "X.TRY"), 480 + ChartTitleHeight);

  RecordingSurface titled;
  PaintTitledChart(titled, "SAO_PAULO.TRY", 600, chart);
  const auto texts = titled.ofKind(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "SAO_PAULO.TRY");
  EXPECT_EQ(texts[0].font, ChartTitleFont);
  EXPECT_EQ(texts[0].pen, Black);
  EXPECT_LE(texts[0].y + ChartTitleFont.height, ChartTitleHeight);
  EXPECT_EQ(texts[1].x, 10);
  EXPECT_EQ(texts[1].y, 380 + ChartTitleHeight);
  const auto lines = titled.ofKind(Kind::LineTo);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].fromY, ChartTitleHeight);
  EXPECT_EQ(lines[0].y, 331 + ChartTitleHeight);
  EXPECT_EQ(titled.openSaves(), 0);
}

// A title longer than the page is cut to whole characters ending in "…",
// within the page's width at the title font.
TEST(ChartTitle, ALongTitleIsCutToWholeCharactersWithinThePage) {
  const std::string place = "São João do Rio Vermelho, Santa Catarina, BRA";
  const std::string title = "um_nome_de_arquivo_bem_comprido_de_estação.epw — " + place + " — " + place;
  const std::string cut = FittedChartTitle(title, 600);
  ASSERT_NE(cut, title);
  EXPECT_EQ(cut.substr(cut.size() - 3), "…");
  EXPECT_EQ(title.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
  EXPECT_LE(static_cast<int>(TextBox(ChartTitleLeft, 0, cut, ChartTitleFont).right), 600 - ChartTitleLeft);
  EXPECT_EQ(FittedChartTitle("SAO_PAULO.TRY", 600), "SAO_PAULO.TRY");
}

}  // namespace
}  // namespace termalis
