/*
 * Draws the adaptive comfort chart on a DrawingSurface from hours already classified elsewhere;
 * the only limits computed here are those of the bands and lines. The axis ranges are settled once
 * per painting, and the same Axes value then turns degrees into chart units for the bands, points,
 * lines and ticks, so they line up. The layers go from back to front: band fills, hour points,
 * limit lines, then the frame and the legend. Nothing is kept between calls.
 */
#include "adaptive/AdaptiveChart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "climate/Calendar.h"
#include "common/NumberText.h"

namespace termalis {
namespace {

inline constexpr FontRequest TitleFont{14, 6, 0};
inline constexpr FontRequest LabelFont{12, 5, 0};
inline constexpr FontRequest SideFont{12, 5, 900};

// The plot frame in chart units, 415 across by 357 down. Vertical positions grow downwards, so
// PlotBottom is the larger number. The legend starts at 480, just right of PlotRight.
constexpr int PlotLeft = 55, PlotRight = 470, PlotTop = 48, PlotBottom = 405;

// A colour wheel through the year: winter months blue, summer ones red
// (as seen from the north; the legend names each month).
constexpr std::array<Rgb, 12> MonthColours = {{{0, 0, 170},
                                               {0, 90, 255},
                                               {0, 170, 210},
                                               {0, 150, 110},
                                               {70, 170, 0},
                                               {160, 185, 0},
                                               {235, 170, 0},
                                               {255, 110, 0},
                                               {220, 30, 0},
                                               {170, 0, 70},
                                               {140, 0, 160},
                                               {80, 40, 200}}};

// Shades of the bands, widest (lightest) first.
constexpr std::array<Rgb, MaxAdaptiveBands> BandShades = {{{215, 232, 246}, {175, 210, 238}, {135, 185, 228}}};
constexpr Rgb AirSpeedShade{205, 238, 205};
constexpr Rgb LimitPen{0, 60, 140};

// The ranges shown, in °C, and their mapping to chart units. Both spans must be above zero, as the
// mappings divide by them. Values outside the ranges are not clipped and land outside the frame.
struct Axes {
  double xMin, xMax, yMin, yMax;
  // On a 0 to 40 axis, 20 °C is half of 415, 207.5, which rounds to the even 208 and gives 55 +
  // 208 = 263.
  int x(double v) const {
    return PlotLeft + static_cast<int>(RoundHalfEven((v - xMin) / (xMax - xMin) * (PlotRight - PlotLeft)));
  }
  // Subtracted from the bottom so that warmer is higher: on -10 to 50, 20 °C is 178.5 units up,
  // rounded to the even 178, at 405 - 178 = 227.
  int y(double v) const {
    return PlotBottom - static_cast<int>(RoundHalfEven((v - yMin) / (yMax - yMin) * (PlotBottom - PlotTop)));
  }
  // The half unit gives the value at the middle of the strip from px to px + 1, not at its left
  // edge.
  double valueAtX(int px) const { return xMin + (px - PlotLeft + 0.5) * (xMax - xMin) / (PlotRight - PlotLeft); }
};

// At least 0 to 40 °C across and -10 to 50 °C up, widened by 5 K steps to
// hold every point; fitted, the y axis only holds the points and the bands.
Axes AxesOf(const AdaptiveChartView& view, bool fitToData) {
  Axes axes{0, 40, -10, 50};
  if (fitToData) {
    // An inverted range, so that the first limit or point replaces both ends.
    axes.yMin = 1e9;
    axes.yMax = -1e9;
    const AdaptiveModelInfo& info = AdaptiveModelInfoOf(view.result.options.model);
    const double raise = AirSpeedRaise(view.result.options.airSpeed).value_or(0);
    // The widest band alone is enough, as it encloses the others. For ASHRAE 55 in still air its
    // lowest limit is 17.4 °C and its highest about 31.7, so the axis spans at least 15 to 35. The
    // 0.5 step is exact in binary and meets both ends of that model's range, 10 and 33.5.
    for (double mean = axes.xMin; mean <= axes.xMax; mean += 0.5) {
      const BandLimits limits = LimitsAt(view.result.options.model, info.bands[0], mean);
      if (limits.lower) axes.yMin = std::min(axes.yMin, 5 * std::floor(*limits.lower / 5));
      if (limits.upper) axes.yMax = std::max(axes.yMax, 5 * std::ceil((*limits.upper + raise) / 5));
    }
  }
  // Skips the same hours as DrawPoints, so the axes hold exactly the points drawn. Rounding
  // outwards to multiples of 5 takes -12.3 °C to -15.
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const auto& mean = view.result.outdoorMeans[static_cast<std::size_t>(h / 24)];
    if (!view.hours.hasValue[static_cast<std::size_t>(h)] || !mean) continue;
    const double t = view.hours.dryBulb[static_cast<std::size_t>(h)];
    axes.xMin = std::min(axes.xMin, 5 * std::floor(*mean / 5));
    axes.xMax = std::max(axes.xMax, 5 * std::ceil(*mean / 5));
    axes.yMin = std::min(axes.yMin, 5 * std::floor(t / 5));
    axes.yMax = std::max(axes.yMax, 5 * std::ceil(t / 5));
  }
  // Restores the usual range if the span is empty or still inverted, which Axes::y could not
  // divide by.
  if (axes.yMin >= axes.yMax) {
    axes.yMin = -10;
    axes.yMax = 50;
  }
  return axes;
}

std::string Degrees(double v) { return FormatFixed(v, 0, v == std::floor(v) ? 0 : 1); }

// Fills the bands column by column. The widest goes first, so each narrower band is painted over
// the middle of it and the paler shade stays visible on either side.
void DrawBands(DrawingSurface& surface, const Axes& axes, const AdaptiveOptions& options) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  const double raise = options.model == AdaptiveModel::Ashrae55 ? AirSpeedRaise(options.airSpeed).value_or(0) : 0;
  // One strip per chart unit across, each with the limits at its middle.
  for (int px = PlotLeft; px < PlotRight; ++px) {
    const double mean = axes.valueAtX(px);
    for (int b = 0; b < info.bandCount; ++b) {
      const BandLimits limits = LimitsAt(options.model, info.bands[static_cast<std::size_t>(b)], mean);
      if (!limits.upper) continue;
      if (b == 0 && raise > 0) {
        // Only the part above 25 °C is gained by moving air. At a mean of 10 °C the 80 % upper
        // limit is 24.4; with 1.2 m/s it rises to 26.6, and the strip runs from 25 to 26.6.
        const double from = std::max(*limits.upper, AirSpeedMinTemperature);
        surface.setBrush(AirSpeedShade);
        surface.fillRect({px, axes.y(*limits.upper + raise), px + 1, axes.y(from) + 1});
      }
      // EN 16798-1 has an upper limit but no lower one for means above 10 and up to 15 °C. With no
      // bottom edge to fill to, the band is left unshaded there and only its upper line shows.
      if (!limits.lower) continue;
      surface.setBrush(BandShades[static_cast<std::size_t>(b)]);
      surface.fillRect({px, axes.y(*limits.upper), px + 1, axes.y(*limits.lower) + 1});
    }
  }
}

void DrawLimitLines(DrawingSurface& surface, const Axes& axes, const AdaptiveOptions& options) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  surface.setPen(LimitPen, 1);
  for (int b = 0; b < info.bandCount; ++b) {
    const AdaptiveBand& band = info.bands[static_cast<std::size_t>(b)];
    for (const bool upper : {false, true}) {
      // Whether the pen already stands at the end of the previous strip. It is cleared wherever
      // the limit is undefined, so the next stretch starts with a moveTo and no line bridges the
      // gap.
      bool drawing = false;
      for (int px = PlotLeft; px < PlotRight; ++px) {
        const BandLimits limits = LimitsAt(options.model, band, axes.valueAtX(px));
        const auto& limit = upper ? limits.upper : limits.lower;
        if (!limit) {
          drawing = false;
          continue;
        }
        if (!drawing) surface.moveTo(px, axes.y(*limit));
        surface.lineTo(px + 1, axes.y(*limit));
        drawing = true;
      }
    }
  }
  // The comfort temperature where the model holds.
  surface.setPen({0, 0, 0}, 2);
  bool drawing = false;
  for (int px = PlotLeft; px < PlotRight; ++px) {
    const double mean = axes.valueAtX(px);
    // The upper limit serves as the range test, because under EN 16798-1 the lower one starts only
    // above 15 °C and would cut the comfort line short.
    if (!LimitsAt(options.model, info.bands[0], mean).upper) {
      drawing = false;
      continue;
    }
    const int y = axes.y(ComfortTemperature(options.model, mean));
    if (!drawing) surface.moveTo(px, y);
    surface.lineTo(px + 1, y);
    drawing = true;
  }
}

// Draws each hour as a 2 by 2 square. The outdoor mean belongs to the day, so its 24 hours share
// one x and form a vertical column. Later months cover earlier ones where they overlap.
void DrawPoints(DrawingSurface& surface, const Axes& axes, const AdaptiveChartView& view) {
  for (int h = 0; h < HoursPerClimateYear; ++h) {
    const auto& mean = view.result.outdoorMeans[static_cast<std::size_t>(h / 24)];
    if (!view.hours.hasValue[static_cast<std::size_t>(h)] || !mean) continue;
    // Days count from 1 here: hour 744 gives 744 / 24 + 1 = 32, the first of February.
    surface.setBrush(MonthColour(MonthOfDay(h / 24 + 1)));
    const int x = axes.x(*mean);
    const int y = axes.y(view.hours.dryBulb[static_cast<std::size_t>(h)]);
    surface.fillRect({x - 1, y - 1, x + 1, y + 1});
  }
}

void DrawAxes(DrawingSurface& surface, const Axes& axes, const AdaptiveOptions& options, const std::string& label) {
  surface.setPen(Black, 1);
  surface.moveTo(PlotLeft, PlotTop);
  surface.lineTo(PlotLeft, PlotBottom);
  surface.lineTo(PlotRight, PlotBottom);
  surface.lineTo(PlotRight, PlotTop);
  surface.lineTo(PlotLeft, PlotTop);
  surface.setFont(LabelFont);
  // The ends are multiples of 5, so ticks fall on both; the small tolerance keeps the last one in
  // spite of rounding.
  for (double v = axes.xMin; v <= axes.xMax + 1e-9; v += 5) {
    const int x = axes.x(v);
    surface.moveTo(x, PlotBottom);
    surface.lineTo(x, PlotBottom + 4);
    const std::string text = Degrees(v);
    // Centres the number on its tick, allowing 6 units a character: "25" starts 6 units to the
    // left.
    surface.textOut(x - 3 * static_cast<int>(text.size()), PlotBottom + 5, text);
  }
  for (double v = axes.yMin; v <= axes.yMax + 1e-9; v += 5) {
    const int y = axes.y(v);
    surface.moveTo(PlotLeft - 4, y);
    surface.lineTo(PlotLeft, y);
    const std::string text = Degrees(v);
    // Right-aligns by the same allowance: "50" starts at 35 and "-10" at 29, both ending 8 units
    // left of the frame.
    surface.textOut(PlotLeft - 8 - 6 * static_cast<int>(text.size()), y - 6, text);
  }
  const std::string mean = !label.empty() ? label
                           : options.model == AdaptiveModel::Ashrae55
                               ? "Média predominante da temperatura externa t_pma (" +
                                     std::to_string(options.days) + " dias) [°C]"
                               : "Média móvel ponderada da temperatura externa θ_rm (7 dias) [°C]";
  surface.textOut(PlotLeft + 30, PlotBottom + 20, mean);
  surface.setFont(SideFont);
  surface.textOut(4, PlotBottom - 20, "Bulbo seco externo = temperatura operativa [°C]");
}

// Lists the colours from top to bottom, y being the top of the next entry. The band shades are
// taken by the same index as in DrawBands, so swatch and fill agree.
void DrawLegend(DrawingSurface& surface, const AdaptiveOptions& options) {
  const AdaptiveModelInfo& info = AdaptiveModelInfoOf(options.model);
  surface.setFont(LabelFont);
  int y = PlotTop;
  surface.textOut(480, y, "Faixas");
  y += 16;
  for (int b = 0; b < info.bandCount; ++b) {
    const AdaptiveBand& band = info.bands[static_cast<std::size_t>(b)];
    surface.setBrush(BandShades[static_cast<std::size_t>(b)]);
    surface.fillRect({480, y + 2, 492, y + 12});
    surface.textOut(496, y, std::string(band.label));
    y += 15;
  }
  const double raise = options.model == AdaptiveModel::Ashrae55 ? AirSpeedRaise(options.airSpeed).value_or(0) : 0;
  // The same condition as for the strip in DrawBands, so the entry appears only when that shade
  // can be on the chart.
  if (raise > 0) {
    surface.setBrush(AirSpeedShade);
    surface.fillRect({480, y + 2, 492, y + 12});
    surface.textOut(496, y, "Ar a " + FormatFixed(options.airSpeed, 0, 1) + " m/s");
    y += 15;
  }
  surface.setPen(Black, 2);
  surface.moveTo(480, y + 7);
  surface.lineTo(492, y + 7);
  surface.textOut(496, y, "Conforto");
  y += 25;
  surface.textOut(480, y, "Horas por mês");
  y += 16;
  for (int m = 1; m <= 12; ++m) {
    surface.setBrush(MonthColour(m));
    surface.fillRect({482, y + 4, 488, y + 10});
    surface.textOut(496, y, MonthAbbreviation(m));
    y += 14;
  }
  if (options.model == AdaptiveModel::En16798) {
    y += 10;
    surface.textOut(480, y, "θ_rm de 10 a 15 °C:");
    surface.textOut(480, y + 14, "só limite superior");
    surface.textOut(480, y + 28, "(sem limite inferior)");
  }
}

}  // namespace

// A month outside 1 to 12 gives black instead of reading past the table.
Rgb MonthColour(int month) {
  return month >= 1 && month <= 12 ? MonthColours[static_cast<std::size_t>(month - 1)] : Black;
}

void PaintAdaptiveChart(DrawingSurface& surface, const AdaptiveChartView& view) {
  PaintAdaptiveChart(surface, view, AdaptiveChartStyle{});
}

void PaintAdaptiveChart(DrawingSurface& surface, const AdaptiveChartView& view, const AdaptiveChartStyle& style) {
  const AdaptiveOptions& options = view.result.options;
  const Axes axes = AxesOf(view, style.fitToData);
  // Pairs with the restore at the end, which gives the caller back the surface settings changed by
  // the helpers.
  surface.save();
  surface.setTextBackground(false, White);
  surface.setFont(TitleFont);
  std::string title = "Conforto adaptativo - " + std::string(AdaptiveModelInfoOf(options.model).name);
  if (!view.caption.empty()) title += " - " + view.caption;
  surface.textOut(PlotLeft, 4, title);
  surface.setFont(LabelFont);
  surface.textOut(PlotLeft, 24,
                  "Temperatura operativa tomada como o bulbo seco externo (edificação sem climatização)");
  // The order matters: the fills would hide points drawn before them, and the limit lines must
  // stay readable over a dense cloud of points.
  DrawBands(surface, axes, options);
  DrawPoints(surface, axes, view);
  DrawLimitLines(surface, axes, options);
  DrawAxes(surface, axes, options, style.meanAxisLabel);
  DrawLegend(surface, options);
  surface.setFont(LabelFont);
  surface.textOut(PlotLeft, 450,
                  std::to_string(view.result.year.analysed()) +
                      " horas; ano típico: as médias do início do ano usam o fim do mesmo ano");
  surface.restore();
}

}  // namespace termalis
