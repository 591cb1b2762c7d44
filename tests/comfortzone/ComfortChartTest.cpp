/*
 * Checks the comfort chart through the calls it makes on a recording surface, which keeps each
 * operation with its position, pen, brush and font. ComputeComfortChart has to fill the tables and
 * the grid first, since DrawComfortChart reads both. The plain tests then look at the order of the
 * calls and at exact positions and texts. The overlay tests draw one computed chart twice, with
 * and without an overlay, and tell the overlay's calls apart by pen colour, pen width and legend
 * text. Expected pixels follow from 10 pixels per °C and 11 per g/kg: t lies at x = 30 + 10t and a
 * humidity of g at y = 330 - 11g.
 */
#include "comfortzone/ComfortChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/RecordedShapes.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

ComfortZoneInputs Inputs(double icl, double v, double m, double limit, double kPa) {
  ComfortZoneInputs inputs;
  inputs.clothingInsulation = icl;
  inputs.airVelocity = v;
  inputs.metabolicRate = m;
  inputs.pmvLimit = limit;
  inputs.pressureKPa = kPa;
  return inputs;
}

TEST(ComfortChart, DrawsTheZoneCellsUnderTheGridAndTheCaptions) {
  const ComfortZoneInputs inputs = Inputs(0.155, 0.1, 70, 0.5, 101);
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComputeComfortChart(inputs, *tables, grid);
  RecordingSurface surface;
  DrawComfortChart(surface, *tables, grid, inputs);

  // One filled rectangle is expected for each cell in the zone, so the count must equal the grid's
  // own. The first cell checks the scale: 19 °C gives x = 30 + 190 = 220, and 8 to 9 g/kg gives y
  // from 330 - 88 = 242 up to 330 - 99 = 231.
  const auto cells = surface.ofKind(Kind::FillRect);
  ASSERT_EQ(static_cast<int>(cells.size()), grid.count());
  // Cells go column by column: the first is the coolest, 19 °C at 8 to 9 g/kg.
  EXPECT_EQ(cells.front().rect, (Rect{220, 231, 230, 242}));
  EXPECT_EQ(cells.front().brush, (Rgb{127, 127, 0}));
  EXPECT_EQ(cells.front().penWidth, 0);
  // The grid comes after every cell.
  const auto& ops = surface.operations();
  // ops.size() stands for "no line seen yet", so only the first LineTo is kept, while lastCell is
  // overwritten up to the last fill. Cells drawn after the grid would paint over its lines.
  std::size_t lastCell = 0, firstGridLine = ops.size();
  for (std::size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].kind == Kind::FillRect) lastCell = k;
    if (ops[k].kind == Kind::LineTo && firstGridLine == ops.size()) firstGridLine = k;
  }
  EXPECT_LT(lastCell, firstGridLine);

  const struct {
    const char* text;
    int y;
  } captions[] = {
      {"Pressão 101 [kPa]", 10},
      {"Resistência Térmica das Roupas 1.0 [clo]", 30},
      {"Velocidade do vento 0.1 [m/s]", 50},
      {"Metabolismo 70 [W/m²]", 70},
      {"PMV ± 0.5", 90},
  };
  for (const auto& c : captions) {
    const auto* op = surface.findText(c.text);
    ASSERT_NE(op, nullptr) << c.text;
    EXPECT_EQ(op->x, 10);
    EXPECT_EQ(op->y, c.y);
    EXPECT_EQ(op->font, ChartFontF2);
  }
  EXPECT_EQ(surface.openSaves(), 0);
}

// The clothing is divided back into clo before its decimals are cut: 0.619 * 0.155 m²K/W shows as
// 0.6 and 0.155 as 1.0. Whole numbers keep one decimal, so a limit of 3 reads 3.0.
TEST(ComfortChart, CaptionsTruncateTheirDecimals) {
  const struct {
    ComfortZoneInputs inputs;
    const char* clothing;
    const char* velocity;
    const char* limit;
  } cases[] = {
      {Inputs(0.619 * 0.155, 0.15, 70, 3, 101), "Resistência Térmica das Roupas 0.6 [clo]",
       "Velocidade do vento 0.1 [m/s]", "PMV ± 3.0"},
      {Inputs(0.155, 1, 70, 0, 50), "Resistência Térmica das Roupas 1.0 [clo]",
       "Velocidade do vento 1.0 [m/s]", "PMV ± 0.0"},
  };
  for (const auto& c : cases) {
    const ComfortChartCaptions captions = MakeComfortChartCaptions(c.inputs);
    EXPECT_EQ(captions.clothing, c.clothing);
    EXPECT_EQ(captions.velocity, c.velocity);
    EXPECT_EQ(captions.pmvLimit, c.limit);
  }
}

TEST(ComfortChart, AnEmptyZoneShowsGridAndCaptionsAtItsPressure) {
  // A limit of 0 admits only a vote of exactly 0, which no cell gives, so the zone is empty
  // without any special input.
  const ComfortZoneInputs inputs = Inputs(0.155, 0.1, 70, 0, 50);
  auto tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComputeComfortChart(inputs, *tables, grid);
  RecordingSurface surface;
  DrawComfortChart(surface, *tables, grid, inputs);
  EXPECT_TRUE(surface.ofKind(Kind::FillRect).empty());
  EXPECT_NE(surface.findText("Pressão 50 [kPa]"), nullptr);
  EXPECT_NE(surface.findText("PMV ± 0.0"), nullptr);
}

// The tables are default-constructed and never computed, so drawing has to return before its first
// call on the surface; even the captions, which need only the inputs, must not appear.
TEST(ComfortChart, DrawsNothingBeforeTheTablesAreReady) {
  ChartGridTables tables;
  RecordingSurface surface;
  DrawComfortChart(surface, tables, ComfortGrid{}, Inputs(0.155, 0.1, 70, 0.5, 101));
  EXPECT_TRUE(surface.operations().empty());
}

// What an operation draws, with the state it is drawn in.
std::string Drawn(const RecordingSurface::Operation& op) {
  std::ostringstream out;
  // The start point, pen, brush and font go into the text, so a changed state shows up as a
  // difference even where the shape is the same. The casts make the colour channels print as
  // numbers whatever integer type holds them.
  out << static_cast<int>(op.kind) << ' ' << op.x << ',' << op.y << ' ' << op.fromX << ',' << op.fromY << ' '
      << op.rect.left << ',' << op.rect.top << ',' << op.rect.right << ',' << op.rect.bottom << ' ' << op.text << ' '
      << int(op.pen.red) << ',' << int(op.pen.green) << ',' << int(op.pen.blue) << '/' << op.penWidth << ' '
      << int(op.brush.red) << ',' << int(op.brush.green) << ',' << int(op.brush.blue) << ' ' << op.font.height << ','
      << op.font.averageWidth << ',' << op.font.escapement;
  return out.str();
}

// Only calls that leave a mark are compared. Moves and state changes may differ between two
// charts, as their effect is already held in the start point and state of the next drawing call.
bool Draws(const RecordingSurface::Operation& op) {
  return op.kind == Kind::LineTo || op.kind == Kind::FillRect || op.kind == Kind::Rectangle || op.kind == Kind::Text;
}

using Segment = std::tuple<int, int, int, int>;

// A box around a text, from its font's cell and average width; a turned
// text's box holds the turned cell.
struct Box {
  double left, top, right, bottom;
  // The comparisons are strict, so boxes that only share an edge do not meet: one ending at x = 10
  // is clear of one starting there.
  bool meets(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
};
Box TextBox(const RecordingSurface::Operation& op) {
  std::size_t characters = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "m²" is three
  // bytes but two characters. Counting bytes would make accented captions too wide.
  for (const unsigned char c : op.text) characters += (c & 0xC0) != 0x80;
  const double length = static_cast<double>(characters) * op.font.averageWidth;
  // The escapement is in tenths of a degree. At 900 the text runs straight up: the box spans the
  // cell height to the right of op.x and the text length above op.y.
  const double angle = op.font.escapement / 10.0 * M_PI / 180.0;
  // Along the line (counter-clockwise, y down) and down its cell.
  const double ax = std::cos(angle) * length, ay = -std::sin(angle) * length;
  const double dx = std::sin(angle) * op.font.height, dy = std::cos(angle) * op.font.height;
  const double xs[] = {0, ax, dx, ax + dx}, ys[] = {0, ay, dy, ay + dy};
  return {op.x + *std::min_element(xs, xs + 4), op.y + *std::min_element(ys, ys + 4),
          op.x + *std::max_element(xs, xs + 4), op.y + *std::max_element(ys, ys + 4)};
}

class ComfortChartOverlayTest : public ::testing::Test {
protected:
  ComfortChartOverlayTest() {
    ComputeComfortChart(inputs, *tables, grid);
    // An L of three cells: 22 and 23 °C at 4.5 g/kg, 22 °C at 5.5 g/kg.
    overlay.grid.cell[23][5] = overlay.grid.cell[24][5] = overlay.grid.cell[23][6] = 1;
    // The legend must be set before the overlay chart is drawn, and its lines must differ from
    // every chart text, because isLegend knows them by their text alone.
    overlay.legend = {"ASHRAE 55-2023, |PMV| < 0.5", "1.1 met, 0.5 clo, 0.8 m/s (com efeito de resfriamento)"};
    DrawComfortChart(plain, *tables, grid, inputs);
    DrawComfortChart(over, *tables, grid, inputs, &overlay);
  }
  bool isLegend(const RecordingSurface::Operation& op) const {
    return op.kind == Kind::Text && std::find(overlay.legend.begin(), overlay.legend.end(), op.text) !=
                                        overlay.legend.end();
  }
  // Gives the indexes of the overlay's lines in drawing order, so front() is the first drawn and
  // back() the last. Width 0 selects the hatch and 2 the outline; the limit on y keeps out the
  // legend's swatch, which has the same colour.
  std::vector<std::size_t> overlayLines(int width) const {
    std::vector<std::size_t> at;
    const auto& ops = over.operations();
    for (std::size_t k = 0; k < ops.size(); ++k) {
      if (ops[k].kind == Kind::LineTo && ops[k].pen == OverlayColour && ops[k].penWidth == width &&
          ops[k].y < OverlayLegendY)
        at.push_back(k);
    }
    return at;
  }
  // A set makes the comparison independent of drawing order, but the direction of a line still
  // counts, as its start comes before its end.
  std::set<Segment> segments(const std::vector<std::size_t>& at) const {
    std::set<Segment> out;
    for (const std::size_t k : at) {
      const auto& op = over.operations()[k];
      out.insert({op.fromX, op.fromY, op.x, op.y});
    }
    return out;
  }

  const ComfortZoneInputs inputs = Inputs(0.155, 0.1, 70, 0.5, 101);
  std::unique_ptr<ChartGridTables> tables = std::make_unique<ChartGridTables>();
  ComfortGrid grid;
  ComfortChartOverlay overlay;
  RecordingSurface plain, over;
};

// Without its own lines and legend, the chart with an overlay is the chart
// without one, call for call in the same state: nothing it had moves.
TEST_F(ComfortChartOverlayTest, AddsOnlyItsOwnLinesAndLegend) {
  std::vector<std::string> without, with;
  for (const auto& op : plain.operations()) {
    if (Draws(op)) without.push_back(Drawn(op));
  }
  for (const auto& op : over.operations()) {
    // The legend is taken out by its text and the other additions by their pen, so a new overlay
    // shape in another colour would fail here as a change to the chart.
    if (Draws(op) && op.pen != OverlayColour && !isLegend(op)) with.push_back(Drawn(op));
  }
  // Sizes are compared first so that the loop can index both lists, and the loop stops at the
  // first difference, since one extra call would shift all that follow.
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t k = 0; k < with.size(); ++k) ASSERT_EQ(with[k], without[k]) << "call " << k;
  EXPECT_EQ(over.openSaves(), 0);
}

// Three cells have twelve sides; the two shared ones each count twice and are not drawn, which
// leaves eight. The cell at 22 °C and 4 to 5 g/kg spans x 250 to 260 and y 275 to 286.
TEST_F(ComfortChartOverlayTest, HatchesEachCellUnderTheGridAndOutlinesTheZoneOverIt) {
  // A diagonal a cell, from its bottom-left to its top-right corner.
  EXPECT_EQ(segments(overlayLines(0)),
            (std::set<Segment>{{250, 286, 260, 275}, {260, 286, 270, 275}, {250, 275, 260, 264}}));
  // The L's eight outer sides.
  EXPECT_EQ(segments(overlayLines(2)), (std::set<Segment>{{250, 275, 250, 286},
                                                          {270, 275, 270, 286},
                                                          {250, 264, 250, 275},
                                                          {260, 264, 260, 275},
                                                          {260, 275, 270, 275},
                                                          {250, 264, 260, 264},
                                                          {250, 286, 260, 286},
                                                          {260, 286, 270, 286}}));
  // The hatch before every line of the grid, the outline after them all.
  std::size_t firstGrid = over.operations().size(), lastGrid = 0;
  for (std::size_t k = 0; k < over.operations().size(); ++k) {
    const auto& op = over.operations()[k];
    // Overlay lines, the swatch included, are skipped, so the two indexes bound the chart's own
    // lines only.
    if (op.kind != Kind::LineTo || op.pen == OverlayColour) continue;
    firstGrid = std::min(firstGrid, k);
    lastGrid = k;
  }
  EXPECT_LT(overlayLines(0).back(), firstGrid);
  EXPECT_GT(overlayLines(2).front(), lastGrid);
}

// The legend stands under the chart, clear of every text of the chart and
// of every line but its swatch's, inside the window.
TEST_F(ComfortChartOverlayTest, TheLegendOverlapsNothingTheChartDraws) {
  std::vector<Box> legend;
  for (std::size_t k = 0; k < overlay.legend.size(); ++k) {
    const auto* op = over.findText(overlay.legend[k]);
    ASSERT_NE(op, nullptr) << overlay.legend[k];
    EXPECT_EQ(op->x, OverlayLegendX);
    EXPECT_EQ(op->y, OverlayLegendY + OverlayLegendLine * static_cast<int>(k));
    EXPECT_EQ(op->font, ChartFontF2);
    legend.push_back(TextBox(*op));
    EXPECT_LE(legend.back().right, 600);
    EXPECT_LE(legend.back().bottom, 475);
  }
  EXPECT_LE(legend.front().bottom, legend.back().top);
  for (const auto& op : over.operations()) {
    if (op.kind == Kind::Text && !isLegend(op)) {
      for (const Box& b : legend) EXPECT_FALSE(b.meets(TextBox(op))) << op.text;
    }
    if (op.kind == Kind::LineTo) {
      // The added pixel gives horizontal and vertical lines an area and counts the pixel they end
      // on. A slanted line is judged by its whole bounding box, which is stricter than the line
      // itself.
      const Box line{double(std::min(op.fromX, op.x)), double(std::min(op.fromY, op.y)),
                     double(std::max(op.fromX, op.x)) + 1, double(std::max(op.fromY, op.y)) + 1};
      const bool swatch = op.pen == OverlayColour && op.y >= OverlayLegendY;
      for (const Box& b : legend) EXPECT_TRUE(swatch || !b.meets(line)) << Drawn(op);
      // The swatch is exempt from the overlap check above, so it is held to the left of the
      // legend's text here instead.
      if (swatch) {
        EXPECT_LT(line.right, OverlayLegendX);
      }
    }
  }
}

}  // namespace
}  // namespace termalis
