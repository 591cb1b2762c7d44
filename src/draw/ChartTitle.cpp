/*
 * Puts a one-line title above a chart whose painting code stays unaware of it: the chart paints
 * from its own origin on a surface shifted down by the title's height. Page height and painting
 * both test for an empty title, so they agree.
 */
#include "draw/ChartTitle.h"

#include "common/Utf8.h"
#include "draw/OffsetSurface.h"

namespace termalis {

int TitledChartHeight(int chartHeight, std::string_view title) {
  return title.empty() ? chartHeight : chartHeight + ChartTitleHeight;
}

std::string FittedChartTitle(std::string_view title, int widthUnits) {
  // With 600 units, (600 - 20) / 7 leaves room for 82 characters; a title of 83 keeps its first 81
  // and "…" takes the last place.
  const int room = (widthUnits - 2 * ChartTitleLeft) / ChartTitleFont.averageWidth;
  if (static_cast<int>(CharacterCount(title)) <= room) return std::string(title);
  // Whole characters: a UTF-8 continuation byte never starts one.
  std::string cut;
  int characters = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const auto byte = static_cast<unsigned char>(title[i]);
    if ((byte & 0xC0) != 0x80 && ++characters > room - 1) break;
    cut += title[i];
  }
  return cut + "…";
}

void PaintTitledChart(DrawingSurface& surface, std::string_view title, int widthUnits,
                      const std::function<void(DrawingSurface&)>& paint) {
  if (title.empty()) {
    paint(surface);
    return;
  }
  surface.save();
  surface.setPen(Black, 0);
  surface.setTextBackground(false, White);
  surface.setFont(ChartTitleFont);
  surface.textOut(ChartTitleLeft, (ChartTitleHeight - ChartTitleFont.height) / 2, FittedChartTitle(title, widthUnits));
  // Restored before the chart paints, so that it does not inherit the title's pen, font and
  // transparent text.
  surface.restore();
  OffsetSurface below(surface, 0, ChartTitleHeight);
  paint(below);
}

}  // namespace termalis
