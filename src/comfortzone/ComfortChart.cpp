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

}  // namespace

ComfortChartCaptions MakeComfortChartCaptions(const ComfortZoneInputs& inputs) {
  ComfortChartCaptions captions;
  captions.clothing = "Resistência Térmica das Roupas " +
                      TruncatedTenths(inputs.clothingInsulation / 0.155) + " [clo]";
  captions.velocity = "Velocidade do vento " + TruncatedTenths(inputs.airVelocity) + " [m/s]";
  // The caption names the met, so it shows the rate in met (58.2 W/m²) rather
  // than the W/m² number under the met's name.
  captions.activity = "Metabolismo " + TruncatedTenths(inputs.metabolicRate / 58.2) + " [Met]";
  captions.pmvLimit = "PMV ± " + TruncatedTenths(inputs.pmvLimit);
  return captions;
}

void DrawComfortChart(DrawingSurface& surface, const ChartGridTables& tables,
                      const ComfortGrid& grid, const ComfortZoneInputs& inputs) {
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
  DrawChartGrid(surface, tables, static_cast<int>(std::trunc(grid.pressurePa / 1000.0)));
  const ComfortChartCaptions captions = MakeComfortChartCaptions(inputs);
  surface.textOut(10, 30, captions.clothing);
  surface.textOut(10, 50, captions.velocity);
  surface.textOut(10, 70, captions.activity);
  surface.textOut(10, 90, captions.pmvLimit);
  surface.restore();
}

}  // namespace termalis
