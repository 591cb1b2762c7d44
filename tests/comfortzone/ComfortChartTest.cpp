/*
 * Draws the comfort chart onto a surface that records its operations and checks which shapes come,
 * in which order and with which captions. The tables and the grid have to be computed before
 * drawing; with tables that are not ready the drawing leaves the surface untouched. The zone's
 * cells are filled rectangles that lie under the grid lines, while the captions are made from the
 * inputs.
 */
#include "comfortzone/ComfortChart.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/RecordedShapes.h"

namespace termalis {
namespace {

using Kind = RecordingSurface::Kind;

// Takes clothing in m²K/W, velocity in m/s, metabolic rate in W/m², the PMV limit and the pressure
// in kPa, in that order.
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
  // Fills both the tables and the grid for the pressure in the inputs; the drawing below reads
  // them.
  ComputeComfortChart(inputs, *tables, grid);
  RecordingSurface surface;
  DrawComfortChart(surface, *tables, grid, inputs);

  const auto cells = surface.ofKind(Kind::FillRect);
  // One rectangle per cell in the zone. Being equal to the grid's count, it also rules out a cell
  // drawn twice.
  ASSERT_EQ(static_cast<int>(cells.size()), grid.count());
  // Cells go column by column: the first is the coolest, 19 °C at 8 to 9 g/kg.
  EXPECT_EQ(cells.front().rect, (Rect{220, 231, 230, 242}));
  EXPECT_EQ(cells.front().brush, (Rgb{127, 127, 0}));
  EXPECT_EQ(cells.front().penWidth, 0);
  // The grid comes after every cell.
  const auto& ops = surface.operations();
  // The size of the list means that no grid line has been seen yet, so the first one found is
  // kept.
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
  // The saves of the surface's state are matched by restores, so the drawing leaves no setting
  // behind.
  EXPECT_EQ(surface.openSaves(), 0);
}

// Clothing goes in as m²K/W and is shown in clo: 0.155 gives 1.0. The velocity 0.15 tells cutting
// from rounding, which would show 0.2.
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
  // A PMV limit of 0 leaves no cell in the zone, yet the chart around it must still appear.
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

TEST(ComfortChart, DrawsNothingBeforeTheTablesAreReady) {
  // Newly made tables that have not been computed count as not ready.
  ChartGridTables tables;
  RecordingSurface surface;
  DrawComfortChart(surface, tables, ComfortGrid{}, Inputs(0.155, 0.1, 70, 0.5, 101));
  EXPECT_TRUE(surface.operations().empty());
}

}  // namespace
}  // namespace termalis
