#include "bioclimatic/BioclimaticChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "climate/ClimatePoints.h"
#include "support/RecordedShapes.h"

namespace termalis {
namespace {

using test::ChartPoint;
using test::ContainsRun;
using Kind = RecordingSurface::Kind;

constexpr Rgb Red{255, 0, 0};

class BioclimaticChartTest : public ::testing::Test {
protected:
  void SetUp() override { ComputeChartGridTables(tables, 101325.0); }

  RecordingSurface paint(bool zones = false) {
    RecordingSurface surface;
    PaintBioclimaticChart(surface, {tables, *climate, zones});
    return surface;
  }

  void load(int count, float t = 25.0f, float w = 0.010f) {
    climate->points.pointCount = count;
    for (int i = 0; i < count; ++i) {
      climate->points.dryBulb[i] = t;
      climate->points.humidityRatio[i] = w;
    }
    climate->climateLoaded = true;
  }

  ChartGridTables tables;
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
};

TEST_F(BioclimaticChartTest, DrawsNothingBeforeTheTablesAreReady) {
  tables.gridTablesReady = false;
  load(10);
  EXPECT_TRUE(paint(true).operations().empty());
}

TEST_F(BioclimaticChartTest, GridPassesThroughTheReferenceCoordinates) {
  const RecordingSurface surface = paint();
  const auto black = test::PolylinesInColour(surface, Black);
  // Axes, then the ten relative-humidity curves.
  ASSERT_EQ(black.size(), 11u);
  EXPECT_EQ(black[0].points, (std::vector<ChartPoint>{{530, 0}, {530, 330}, {30, 330}}));
  const auto& tenPercent = black[1].points;
  const auto& fiftyPercent = black[5].points;
  const auto& saturation = black[10].points;
  EXPECT_EQ(tenPercent.front(), (ChartPoint{30, 326}));
  EXPECT_EQ(tenPercent.back(), (ChartPoint{530, 246}));
  EXPECT_EQ(fiftyPercent.front(), (ChartPoint{30, 309}));
  EXPECT_EQ(saturation[0], (ChartPoint{30, 289}));
  EXPECT_EQ(saturation[10], (ChartPoint{130, 246}));
  EXPECT_EQ(saturation[20], (ChartPoint{230, 169}));
  EXPECT_EQ(saturation[30], (ChartPoint{330, 31}));
  // Curves that pass 30 g/kg end where they cross the top of the frame, at
  // the crossing rounded to a whole unit: the 50 % curve between 44 and 45 °C,
  // saturation between 31 and 32 °C (y 13 and -7, so x 346.5).
  EXPECT_EQ(fiftyPercent.back(), (ChartPoint{474, 0}));
  ASSERT_EQ(saturation.size(), 33u);
  EXPECT_EQ(saturation[31], (ChartPoint{340, 13}));
  EXPECT_EQ(saturation[32], (ChartPoint{347, 0}));

  const auto green = test::PolylinesInColour(surface, {0, 255, 0});
  // 50 lines of constant dry bulb (0..49 °C), 30 of constant humidity, 9 ticks.
  ASSERT_EQ(green.size(), 89u);
  EXPECT_EQ(green[0].points, (std::vector<ChartPoint>{{30, 330}, {30, 289}}));
  const auto humidityLine = [&](int g) { return green[49 + g].points; };
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(humidityLine(g).back().x, 30) << g;
  EXPECT_EQ(humidityLine(4), (std::vector<ChartPoint>{{530, 286}, {37, 286}}));
  EXPECT_EQ(humidityLine(10), (std::vector<ChartPoint>{{530, 220}, {172, 220}}));
  EXPECT_EQ(humidityLine(30), (std::vector<ChartPoint>{{530, 0}, {346, 0}}));

  const auto blue = test::PolylinesInColour(surface, {0, 0, 255});
  // The 35 and 40 °C wet-bulb lines run above 30 g/kg (the first touches
  // the frame only at its corner): seven are drawn.
  ASSERT_EQ(blue.size(), 7u);
  EXPECT_EQ(blue[0].points, (std::vector<ChartPoint>{{30, 289}, {124, 330}}));
  EXPECT_EQ(blue[3].points, (std::vector<ChartPoint>{{180, 213}, {442, 330}}));
  EXPECT_EQ(blue[4].points, (std::vector<ChartPoint>{{230, 169}, {530, 304}}));
  EXPECT_EQ(blue[6].points, (std::vector<ChartPoint>{{330, 31}, {530, 125}}));
}

TEST_F(BioclimaticChartTest, LabelsUseTheirFontsAndPositions) {
  const RecordingSurface surface = paint();
  const struct {
    const char* text;
    int x, y;
    FontRequest font;
  } labels[] = {
      {"Razão de Umidade - w[g/kg]", 565, 250, ChartFontF1},
      {"Pressão 101 [kPa]", 10, 10, ChartFontF2},
      {"Temperatura de bulbo seco [°C]", 190, 350, ChartFontF2},
      {"Temperatura de Bulbo Úmido [°C]", 145, 210, ChartFontF3},
      {"50", 525, 335, ChartFontF2},
      {"30", 540, 0, ChartFontF2},
  };
  for (const auto& label : labels) {
    const auto* op = surface.findText(label.text);
    ASSERT_NE(op, nullptr) << label.text;
    EXPECT_EQ(op->x, label.x) << label.text;
    EXPECT_EQ(op->y, label.y) << label.text;
    EXPECT_EQ(op->font, label.font) << label.text;
    EXPECT_FALSE(op->opaqueText) << label.text;
  }
  EXPECT_EQ(surface.findText("Horas Analisadas"), nullptr);
  EXPECT_EQ(surface.openSaves(), 0);
}

TEST_F(BioclimaticChartTest, PointsAreSmallRedSquares) {
  load(1);
  const auto squares = paint().ofKind(Kind::Rectangle);
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(squares[0].rect, (Rect{280, 220, 282, 222}));
  EXPECT_EQ(squares[0].pen, Red);
  EXPECT_EQ(squares[0].penWidth, 1);
}

TEST_F(BioclimaticChartTest, HourTextTellsHowManyHoursWerePlotted) {
  const struct {
    int count;
    bool monthly;
    const char* first;
    const char* second;
  } cases[] = {
      {3, false, "3 Horas Analisadas", "menos de 1% das horas do ano"},
      {88, false, "88 Horas Analisadas", "Percentagem das horas do ano: 1%"},
      {4380, false, "4380 Horas Analisadas", "Percentagem das horas do ano: 50%"},
      {8760, false, "8760 Horas Analisadas", "Percentagem das horas do ano: 100%"},
      {0, false, "0 Horas Analisadas", nullptr},
      {12, true, "médias mensais para o ano inteiro", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    load(c.count);
    climate->monthlyMeansPlotted = c.monthly;
    const RecordingSurface surface = paint();
    const auto* first = surface.findText(c.first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 10);
    EXPECT_EQ(first->y, 380);
    const auto texts = surface.ofKind(Kind::Text);
    const bool hasSecond = std::any_of(texts.begin(), texts.end(), [](const auto& op) {
      return op.x == 10 && op.y == 400;
    });
    EXPECT_EQ(hasSecond, c.second != nullptr);
    if (c.second) {
      ASSERT_NE(surface.findText(c.second), nullptr);
      EXPECT_EQ(surface.findText(c.second)->y, 400);
    }
  }
}

TEST_F(BioclimaticChartTest, ZonesAndLegendAppearOnlyWhenAskedFor) {
  EXPECT_EQ(paint(false).findText("Zona de Conforto"), nullptr);
  const RecordingSurface surface = paint(true);
  const auto* legend = surface.findText("Zona de Conforto");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->x, 20);
  EXPECT_EQ(legend->y, 50);
  EXPECT_EQ(legend->font, (FontRequest{12, 6, 0}));
  ASSERT_NE(surface.findText("Zona de Massa/Resf.Evap."), nullptr);
  EXPECT_EQ(surface.findText("Zona de Massa/Resf.Evap.")->y, 160);

  const auto polylines = test::Polylines(surface);
  const auto outlineOf = [&](Rgb colour) {
    std::vector<ChartPoint> all;
    for (const auto& line : polylines) {
      if (line.pen == colour && line.penWidth == 2) {
        all.insert(all.end(), line.points.begin(), line.points.end());
      }
    }
    return all;
  };
  const auto heating = outlineOf({0, 255, 255});
  EXPECT_TRUE(ContainsRun(heating, {{30, 330}, {30, 289}, {39, 285}, {49, 282}}));
  EXPECT_TRUE(ContainsRun(heating, {{139, 240}, {134, 254}, {134, 330}, {30, 330}}));
  EXPECT_TRUE(ContainsRun(heating, {{10, 117}, {15, 117}}));  // legend mark, row 110
  EXPECT_TRUE(ContainsRun(outlineOf({0, 0, 255}), {{229, 169}, {229, 199}, {219, 207}, {209, 215}}));
  const auto comfort = outlineOf({0, 128, 0});
  EXPECT_TRUE(ContainsRun(comfort, {{211, 285}, {211, 217}, {220, 209}, {230, 201}}));
  EXPECT_TRUE(ContainsRun(comfort, {{290, 144}, {300, 144}, {319, 192}, {319, 285}, {211, 285}}));
  const auto ventilation = outlineOf({192, 192, 192});
  EXPECT_TRUE(ContainsRun(ventilation, {{231, 169}, {240, 158}}));
  EXPECT_TRUE(ContainsRun(ventilation, {{270, 123}, {284, 105}}));
  EXPECT_TRUE(ContainsRun(ventilation, {{288, 142}, {271, 161}}));
  EXPECT_TRUE(ContainsRun(ventilation, {{231, 197}, {231, 169}}));
  const auto airConditioning = outlineOf({128, 0, 255});
  EXPECT_TRUE(ContainsRun(airConditioning, {{285, 103}, {290, 95}}));
  // Cut where it leaves the frame, at 31.65 °C.
  EXPECT_TRUE(ContainsRun(airConditioning, {{340, 13}, {347, 0}, {349, 1}, {529, 1}}));
  EXPECT_EQ(outlineOf({255, 0, 0}),
            (std::vector<ChartPoint>{{371, 171}, {469, 214}, {469, 329}, {333, 329}, {232, 287},
                                     {412, 287}, {371, 170}, {10, 77}, {15, 77}}));
}

// Every zone's outline, in drawing order, each followed by its legend mark
// from (10, row + 7) to (15, row + 7); all pens are 2 units wide. Straight
// stretches are the outline's fixed vertices; the curved stretches pass
// through whole degrees T at x = 10 T + 29 (heating and mass zones),
// 10 T + 30 or 10 T + 31 (comfort, ventilation, air conditioning), with
// y = ChartY of the saturation (sat) or 80 % (rh80) humidity ratio at T and
// 101325 Pa, that is 330 - round(11000 W) [chart units]:
//   sat  T = 0..32: 289 285 282 278 275 271 266 262 257 252 246 240 234 227
//        220 213 205 197 188 178 169 158 147 135 123 109 95 81 65 49 31 13 -7
//   rh80 T = 18..26: 217 209 201 193 184 175 165 155 144
// (25 °C: W = 0.0200612 kg/kg at saturation, 11000 W = 220.67, y = 109). The
// handbook's saturation formula gives the same y within one unit. Tolerance:
// none, vertices are whole chart units.
TEST_F(BioclimaticChartTest, EveryZoneOutlineHasItsPenAndVertices) {
  using Line = std::vector<ChartPoint>;
  const struct {
    const char* zone;
    Rgb pen;
    int legendRow;
    std::vector<Line> outline;
  } zones[] = {
      {"artificial heating", {0, 255, 255}, 110,
       {{{30, 330}, {30, 289},  // then sat(T) at 10 T + 29 for T = 1..11
         {39, 285}, {49, 282}, {59, 278}, {69, 275}, {79, 271}, {89, 266}, {99, 262}, {109, 257},
         {119, 252}, {129, 246}, {139, 240}},
        {{134, 254}, {134, 330}, {30, 330}}}},
      {"passive solar heating", {0, 0, 128}, 120,
       {{{136, 330}, {136, 242}, {149, 234}, {159, 227}, {169, 220},  // sat, T = 12..14
         {169, 330}, {136, 330}}}},
      {"thermal mass for heating", {0, 0, 255}, 130,
       {{{171, 330}, {171, 220},
         {179, 213}, {189, 205}, {199, 197}, {209, 188}, {219, 178}, {229, 169},  // sat, T = 15..20
         {229, 199}, {219, 207}, {209, 215},  // rh80 - 2, T = 19, 18
         {209, 287}, {229, 287}, {229, 330}, {171, 330}}}},
      {"comfort", {0, 128, 0}, 50,
       {{{211, 285}, {211, 217},
         {220, 209}, {230, 201}, {240, 193}, {250, 184}, {260, 175}, {270, 165}, {280, 155},
         {290, 144},  // rh80 at 10 T + 30, T = 19..26
         {300, 144}, {319, 192}, {319, 285}, {211, 285}}}},
      {"humidification", {0, 255, 0}, 100, {{{231, 330}, {329, 330}, {231, 289}, {231, 330}}}},
      {"ventilation", {192, 192, 192}, 60,
       {{{231, 169}, {240, 158}, {250, 147}, {260, 135}, {270, 123},  // sat at 10 T + 30, T = 21..24
         {284, 105}, {329, 105}, {342, 142}, {288, 142},
         {271, 161}, {261, 171}, {251, 180}, {241, 189}, {231, 197},  // rh80 - 4 at 10 T + 31, T = 24..20
         {231, 169}}}},
      {"ventilation and mass", {64, 0, 128}, 140, {{{343, 143}, {348, 158}, {321, 144}, {343, 144}}}},
      {"ventilation, mass and evaporative cooling", {255, 128, 0}, 150,
       {{{348, 160}, {349, 165}, {349, 285}, {321, 285}, {321, 192}, {302, 144}, {318, 144},
         {348, 160}}}},
      {"thermal mass for cooling", {0, 0, 0}, 80,
       {{{346, 144}, {360, 144}, {368, 168}, {351, 159}, {346, 144}}}},
      {"mass and evaporative cooling", {128, 0, 0}, 160,
       {{{350, 161}, {368, 169}, {409, 285}, {351, 285}, {351, 165}, {350, 161}}}},
      {"evaporative cooling", {255, 0, 0}, 70,
       {{{371, 171}, {469, 214}, {469, 329}, {333, 329}, {232, 287}, {412, 287}, {371, 170}}}},
      {"air conditioning", {128, 0, 255}, 90,
       {{{285, 103}, {290, 95}, {300, 81}, {310, 65}, {320, 49}, {330, 31}, {340, 13},
         {347, 0}},  // sat at 10 T + 30, T = 26..31, then cut at the top of the frame
        {{349, 1}, {529, 1}, {529, 329}, {471, 329}, {471, 212}, {370, 168}, {362, 142},
         {344, 142}, {331, 103}, {287, 103}}}},
  };

  // The grid is drawn with 1-unit pens: every 2-unit line is a zone's.
  std::vector<test::RecordedPolyline> drawn;
  for (const auto& line : test::Polylines(paint(true))) {
    if (line.penWidth == 2) drawn.push_back(line);
  }
  std::size_t next = 0;
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.zone);
    std::vector<Line> expected = zone.outline;
    expected.push_back({{10, zone.legendRow + 7}, {15, zone.legendRow + 7}});
    for (const Line& line : expected) {
      ASSERT_LT(next, drawn.size()) << "missing lines";
      EXPECT_EQ(drawn[next].pen, zone.pen) << "line " << next;
      EXPECT_EQ(drawn[next].points, line) << "line " << next;
      ++next;
    }
  }
  EXPECT_EQ(next, drawn.size()) << "lines past the twelfth zone";
}

}  // namespace
}  // namespace termalis

namespace termalis {
namespace {

using test::ChartPoint;
using Kind = RecordingSurface::Kind;

// The hours of a damaged file: 70 °C, wet bulbs above their dry bulbs,
// below freezing, a humidity ratio below zero and one that is not a number,
// with a few good hours among them and the chart's four edges.
class DamagedPoints : public ::testing::Test {
protected:
  void SetUp() override { ComputeChartGridTables(tables, 101325.0); }

  void add(double t, double w) {
    const int i = climate->points.pointCount++;
    climate->points.dryBulb[i] = static_cast<float>(t);
    climate->points.humidityRatio[i] = static_cast<float>(w);
    climate->climateLoaded = true;
  }
  void addGood() {
    add(25.0, 0.010);
    add(18.0, 0.008);
    add(0.0, 0.0);     // the bottom-left corner
    add(50.0, 0.030);  // the top-right corner
    add(50.0, 0.0);
    add(0.0, 0.003);
  }
  void addDamaged() {
    ASSERT_TRUE(AppendClimatePoint(climate->points, 70.0, 30.0));
    ASSERT_TRUE(AppendClimatePoint(climate->points, 15.0, 18.0));  // wet bulb above dry bulb
    add(-8.0, 0.002);
    add(22.0, -0.002);
    add(30.0, 0.045);
    add(std::numeric_limits<double>::quiet_NaN(), 0.01);
    add(1e30, 1e30);
  }
  RecordingSurface paint(bool density) {
    RecordingSurface surface;
    PaintBioclimaticChart(surface, {tables, *climate, true, density});
    return surface;
  }

  ChartGridTables tables;
  std::unique_ptr<ClimateData> climate = std::make_unique<ClimateData>();
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Regression: points of a damaged file landed on the legend, on the texts
// and below the axis, and the curves ran 600 units above the chart.
TEST_F(DamagedPoints, NothingIsDrawnOutsideTheFrameAndTheChartsExtent) {
  addGood();
  addDamaged();
  for (const bool density : {false, true}) {
    SCOPED_TRACE(density ? "hours per cell" : "dots");
    const RecordingSurface surface = paint(density);
    const auto outside = test::DrawnOutside(surface, {0, 0, BioclimaticChartWidth, BioclimaticChartHeight});
    EXPECT_TRUE(outside.empty()) << Joined(outside);
    // Every point's square and every cell inside the frame; the legend's swatches lie under the chart.
    for (const auto& op : surface.operations()) {
      if (op.kind != Kind::Rectangle && !(op.kind == Kind::FillRect && op.rect.top < 400)) continue;
      const Rect r = op.rect;
      EXPECT_TRUE(r.left >= ChartFrame.left && r.right <= ChartFrame.right && r.top >= ChartFrame.top &&
                  r.bottom <= ChartFrame.bottom)
          << r.left << ".." << r.right << " x " << r.top << ".." << r.bottom;
    }
    // The lines of the grid and the zones above y = 0 and left of x = 30 are the legend's marks only.
    for (const auto& op : surface.ofKind(Kind::LineTo)) {
      EXPECT_GE(std::min(op.y, op.fromY), 0);
      if (op.penWidth == 2 && std::min(op.x, op.fromX) < ChartFrame.left) {
        EXPECT_EQ(std::max(op.x, op.fromX), 15);
      }
    }
  }
  const auto squares = paint(false).ofKind(Kind::Rectangle);
  // Six good points and the wet bulb above its dry bulb (supersaturated, yet on the chart).
  ASSERT_EQ(squares.size(), 7u);
  EXPECT_EQ(squares[2].rect, (Rect{30, 330, 32, 331}));   // the corners' squares cut at the frame
  EXPECT_EQ(squares[3].rect, (Rect{530, 0, 531, 2}));
}

TEST_F(DamagedPoints, PointsOffTheChartDrawNothingButTheirCount) {
  addGood();
  const RecordingSurface good = paint(false);
  const RecordingSurface goodDensity = paint(true);
  addDamaged();
  const auto texts = [](const RecordingSurface& s) {
    std::vector<std::string> all;
    for (const auto& op : s.ofKind(Kind::Text)) all.push_back(op.text);
    return all;
  };
  for (const bool density : {false, true}) {
    SCOPED_TRACE(density ? "hours per cell" : "dots");
    const RecordingSurface damaged = paint(density);
    const RecordingSurface& before = density ? goodDensity : good;
    // Six of the seven damaged hours lie off the chart.
    const auto* count = damaged.findText("6 pontos fora da carta (não desenhados)");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->x, 10);
    EXPECT_EQ(count->y, 420);
    EXPECT_EQ(before.findText("6 pontos fora da carta (não desenhados)"), nullptr);
    // Beside that text and the hour count, only the supersaturated hour differs.
    EXPECT_EQ(damaged.ofKind(Kind::LineTo).size(), before.ofKind(Kind::LineTo).size());
    EXPECT_EQ(texts(damaged).size(), texts(before).size() + 1);
  }
  EXPECT_EQ(paint(false).ofKind(Kind::Rectangle).size(), good.ofKind(Kind::Rectangle).size() + 1);
  climate->points.pointCount = 0;
  add(-1.0, 0.01);
  EXPECT_NE(paint(false).findText("1 ponto fora da carta (não desenhado)"), nullptr);
}

// Cells of 1 °C by 1 g/kg: the lower edges belong to a cell, the chart's
// upper edges to the last one; whatever lies off the chart is counted apart.
TEST(ChartDensity, CountsEachPointInItsCell) {
  auto points = std::make_unique<ClimatePoints>();
  const struct {
    double t, w;
    int row, column;  // -1: off the chart
  } cases[] = {
      {0.0, 0.0, 0, 0},          {0.99, 0.00099, 0, 0},   {1.0, 0.001, 1, 1},    {24.5, 0.0105, 10, 24},
      {49.99, 0.0299, 29, 49},   {50.0, 0.030, 29, 49},   {-0.01, 0.01, -1, -1}, {50.01, 0.01, -1, -1},
      {25.0, -0.0001, -1, -1},   {25.0, 0.0301, -1, -1},
  };
  for (const auto& c : cases) {
    points->dryBulb[points->pointCount] = static_cast<float>(c.t);
    points->humidityRatio[points->pointCount] = static_cast<float>(c.w);
    ++points->pointCount;
  }
  const ChartDensity density = CountChartDensity(*points);
  int expectedOff = 0;
  std::array<std::array<int, DensityColumns>, DensityRows> expected{};
  for (const auto& c : cases) {
    if (c.row < 0) {
      ++expectedOff;
    } else {
      ++expected[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)];
    }
  }
  EXPECT_EQ(density.hours, expected);
  EXPECT_EQ(density.offChart, expectedOff);
  EXPECT_EQ(density.most, 2);  // the two points of the bottom-left cell
}

TEST(ChartDensity, TheScaleRunsFromOneHourToTheLargestCount) {
  const struct {
    int most;
    std::vector<int> upper;
    std::vector<std::string> labels;
  } cases[] = {
      {0, {}, {}},
      {1, {1}, {"1"}},
      {2, {1, 2}, {"1", "2"}},
      {5, {1, 5}, {"1", "2–5"}},
      {37, {1, 5, 10, 20, 37}, {"1", "2–5", "6–10", "11–20", "21–37"}},
      // São Paulo's whole year: 358 hours in its fullest cell.
      {358, {1, 5, 10, 20, 50, 100, 200, 358}, {"1", "2–5", "6–10", "11–20", "21–50", "51–100", "101–200", "201–358"}},
      // A year of one hour repeated: the lowest classes merge into the first.
      {8760, {50, 100, 200, 500, 1000, 2000, 5000, 8760},
       {"1–50", "51–100", "101–200", "201–500", "501–1000", "1001–2000", "2001–5000", "5001–8760"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    const DensityScale scale = DensityScaleFor(c.most);
    EXPECT_EQ(scale.upper, c.upper);
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < scale.upper.size(); ++k) labels.push_back(DensityClassLabel(scale, k));
    EXPECT_EQ(labels, c.labels);
  }
  // The classes go from pale to dark: each colour darker than the one before.
  const DensityScale year = DensityScaleFor(358);
  int lastLightness = 3 * 256;
  for (const int count : {1, 3, 8, 15, 40, 80, 150, 358}) {
    const Rgb colour = DensityColour(year, count);
    const int lightness = colour.red + colour.green + colour.blue;
    EXPECT_LT(lightness, lastLightness) << count;
    lastLightness = lightness;
  }
  EXPECT_EQ(DensityColour(year, 201), DensityColour(year, 358));
  EXPECT_NE(DensityColour(year, 200), DensityColour(year, 201));
}

TEST_F(DamagedPoints, TheDensityViewFillsTheCellsUnderTheGridWithItsLegend) {
  for (int i = 0; i < 30; ++i) add(25.5, 0.0105);  // the cell of 25 °C and 10 g/kg
  add(12.2, 0.0051);
  const RecordingSurface surface = paint(true);
  EXPECT_TRUE(surface.ofKind(Kind::Rectangle).empty()) << "no dots";
  const auto& ops = surface.operations();
  const auto firstLine = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == Kind::LineTo; });
  std::vector<RecordingSurface::Operation> cells;
  for (auto op = ops.begin(); op != firstLine; ++op) {
    if (op->kind == Kind::FillRect) cells.push_back(*op);
  }
  const DensityScale scale = DensityScaleFor(30);
  ASSERT_EQ(cells.size(), 2u) << "both cells before the grid's first line";
  EXPECT_EQ(cells[0].rect, (Rect{150, 264, 160, 275}));  // 12 °C, 5 g/kg
  EXPECT_EQ(cells[0].brush, DensityColour(scale, 1));
  EXPECT_EQ(cells[1].rect, (Rect{280, 209, 290, 220}));  // 25 °C, 10 g/kg
  EXPECT_EQ(cells[1].brush, DensityColour(scale, 30));
  const auto* title = surface.findText("Horas por célula (1 °C × 1 g/kg):");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->y, 445);
  for (const char* label : {"1", "2–5", "6–10", "11–20", "21–30"}) EXPECT_NE(surface.findText(label), nullptr) << label;
  EXPECT_NE(surface.findText("31 Horas Analisadas"), nullptr);
  // Monthly means are points, not hours.
  climate->monthlyMeansPlotted = true;
  EXPECT_NE(paint(true).findText("Pontos por célula (1 °C × 1 g/kg):"), nullptr);
  // The dots view has no legend of counts.
  EXPECT_EQ(paint(false).findText("Horas por célula (1 °C × 1 g/kg):"), nullptr);
}

}  // namespace
}  // namespace termalis
