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
  DrawChartGrid(surface, tables, PressureLabelKPa(grid.pressurePa));
  const ComfortChartCaptions captions = MakeComfortChartCaptions(inputs);
  surface.textOut(10, 30, captions.clothing);
  surface.textOut(10, 50, captions.velocity);
  surface.textOut(10, 70, captions.activity);
  surface.textOut(10, 90, captions.pmvLimit);
  surface.restore();
}

}  // namespace termalis
