#include "comfortzone/ComfortChart.h"

#include <cmath>
#include <string>

namespace termalis {
namespace {

// "w.t" of a value with both parts truncated; a value that is not finite (or
// too large for a caption) shows as "---".
std::string TruncatedTenths(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e9) return "---";
  const double whole = std::trunc(value);
  const long tenth = std::labs(static_cast<long>(std::trunc((value - whole) * 10.0)));
  return std::to_string(static_cast<long>(whole)) + "." + std::to_string(tenth);
}

// The whole kPa of the grid's pressure for the chart's label. A pressure
// that is not a number or is beyond any atmosphere (only a caller that
// skipped the region's checks has one) is labelled 0 instead of
// overflowing the conversion to int.
int PressureLabelKPa(double pressurePa) {
  const double kPa = std::trunc(pressurePa / 1000.0);
  return std::fabs(kPa) < 1e6 ? static_cast<int>(kPa) : 0;
}

// A cell's corners on the chart, as the zone's cells are filled.
int CellLeft(int i) { return 10 * i + 20; }
int CellRight(int i) { return 10 * i + 30; }
int CellTop(int j) { return 330 - 11 * j; }
int CellBottom(int j) { return 341 - 11 * j; }

bool InZone(const ComfortGrid& grid, int i, int j) {
  return i >= 1 && i <= ComfortGridColumns && j >= 1 && j <= ComfortGridRows && grid.cell[i][j] != 0;
}

void Line(DrawingSurface& surface, int x0, int y0, int x1, int y1) {
  surface.moveTo(x0, y0);
  surface.lineTo(x1, y1);
}

// One diagonal a cell, which join into a hatch across the zone.
void DrawOverlayHatch(DrawingSurface& surface, const ComfortGrid& grid) {
  surface.setPen(OverlayColour, 0);
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    for (int j = 1; j <= ComfortGridRows; ++j) {
      if (InZone(grid, i, j)) Line(surface, CellLeft(i), CellBottom(j), CellRight(i), CellTop(j));
    }
  }
}

// The zone's outline, over the grid whose lines would hide it: every side
// of a cell that no other cell of the zone shares.
void DrawOverlayOutline(DrawingSurface& surface, const ComfortGrid& grid) {
  surface.setPen(OverlayColour, 2);
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    for (int j = 1; j <= ComfortGridRows; ++j) {
      if (!InZone(grid, i, j)) continue;
      if (!InZone(grid, i - 1, j)) Line(surface, CellLeft(i), CellTop(j), CellLeft(i), CellBottom(j));
      if (!InZone(grid, i + 1, j)) Line(surface, CellRight(i), CellTop(j), CellRight(i), CellBottom(j));
      if (!InZone(grid, i, j + 1)) Line(surface, CellLeft(i), CellTop(j), CellRight(i), CellTop(j));
      if (!InZone(grid, i, j - 1)) Line(surface, CellLeft(i), CellBottom(j), CellRight(i), CellBottom(j));
    }
  }
}

void DrawOverlayLegend(DrawingSurface& surface, const std::vector<std::string>& legend) {
  if (legend.empty()) return;
  // The swatch: a cell's size, outlined and crossed as the zone is.
  const int x = OverlaySwatchX, y = OverlayLegendY + 2;
  surface.setPen(OverlayColour, 0);
  Line(surface, x, y + 11, x + 20, y);
  surface.setPen(OverlayColour, 2);
  Line(surface, x, y, x + 20, y);
  Line(surface, x + 20, y, x + 20, y + 11);
  Line(surface, x + 20, y + 11, x, y + 11);
  Line(surface, x, y + 11, x, y);
  for (std::size_t k = 0; k < legend.size(); ++k) {
    surface.textOut(OverlayLegendX, OverlayLegendY + OverlayLegendLine * static_cast<int>(k), legend[k]);
  }
}

}  // namespace

ComfortChartCaptions MakeComfortChartCaptions(const ComfortZoneInputs& inputs) {
  ComfortChartCaptions captions;
  captions.clothing = "Resistência Térmica das Roupas " +
                      TruncatedTenths(inputs.clothingInsulation / 0.155) + " [clo]";
  captions.velocity = "Velocidade do vento " + TruncatedTenths(inputs.airVelocity) + " [m/s]";
  // The rate is shown as entered, in W/m², under its own unit: the activities'
  // rates (46, 58, 70 ... W/m²) truncated in met would read 0.7, 0.9, 1.2.
  const double rate = inputs.metabolicRate;
  const std::string rateText = std::isfinite(rate) && std::fabs(rate) < 1e9
                                   ? std::to_string(static_cast<long>(std::trunc(rate)))
                                   : std::string("---");
  captions.activity = "Metabolismo " + rateText + " [W/m²]";
  captions.pmvLimit = "PMV ± " + TruncatedTenths(inputs.pmvLimit);
  return captions;
}

void DrawComfortChart(DrawingSurface& surface, const ChartGridTables& tables,
                      const ComfortGrid& grid, const ComfortZoneInputs& inputs,
                      const ComfortChartOverlay* overlay) {
  if (!tables.gridTablesReady) return;
  constexpr Rgb Olive{127, 127, 0};
  surface.save();
  surface.setTextBackground(false, White);
  surface.setFont(ChartFontF2);
  surface.setPen(Olive, 0);
  surface.setBrush(Olive);
  for (int i = 1; i <= ComfortGridColumns; ++i) {
    for (int j = 1; j <= ComfortGridRows; ++j) {
      if (grid.cell[i][j]) surface.fillRect({10 * i + 20, 330 - 11 * j, 10 * i + 30, 341 - 11 * j});
    }
  }
  // The overlay's pens go with it: the rest is drawn as without it.
  if (overlay != nullptr) {
    surface.save();
    DrawOverlayHatch(surface, overlay->grid);
    surface.restore();
  }
  DrawChartGrid(surface, tables, PressureLabelKPa(grid.pressurePa));
  if (overlay != nullptr) {
    surface.save();
    DrawOverlayOutline(surface, overlay->grid);
    surface.restore();
  }
  const ComfortChartCaptions captions = MakeComfortChartCaptions(inputs);
  surface.textOut(10, 30, captions.clothing);
  surface.textOut(10, 50, captions.velocity);
  surface.textOut(10, 70, captions.activity);
  surface.textOut(10, 90, captions.pmvLimit);
  if (overlay != nullptr) DrawOverlayLegend(surface, overlay->legend);
  surface.restore();
}

}  // namespace termalis
