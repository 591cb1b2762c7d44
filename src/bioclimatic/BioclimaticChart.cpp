#include "bioclimatic/BioclimaticChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "climate/Calendar.h"
#include "climate/ClimatePoints.h"
#include "climate/ClimateYear.h"
#include "common/NumberText.h"
#include "common/Utf8.h"
#include "draw/ClipSurface.h"

namespace termalis {
namespace {

inline constexpr FontRequest LegendFont{12, 6, 0};
// DrawDensityLegend centres its labels by this font's averageWidth, so a change here also shifts
// them.
inline constexpr FontRequest DensityLabelFont{11, 5, 0};

struct Point {
  int x, y;
};

// The zones' outlines are a fixed drawing at the standard atmosphere; the
// curved stretches follow the saturation and 80 % curves of the tables.
class ZoneOutlines {
public:
  // Keeps references only: the surface and the tables must outlive this object.
  ZoneOutlines(DrawingSurface& surface, const ChartGridTables& tables)
      : surface_(surface), tables_(tables) {}

  // Row 10 of the table is 100 % relative humidity and column 1 is 0 °C, hence t + 1: sat(0) reads
  // column 1, sat(32) column 33.
  int sat(int t) const { return ChartY(tables_.relHumidityCurve[10][t + 1]); }
  int rh80(int t) const { return ChartY(tables_.relHumidityCurve[8][t + 1]); }

  void move(int x, int y) { surface_.moveTo(x, y); }
  void line(int x, int y) { surface_.lineTo(x, y); }
  // The first point lifts the pen, so the stretch is not joined to what was drawn before; an empty
  // list draws nothing.
  void polyline(std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
      if (first) {
        surface_.moveTo(p.x, p.y);
        first = false;
      } else {
        surface_.lineTo(p.x, p.y);
      }
    }
  }
  // Continues from the current position, so a move or another line has to come first.
  void lines(std::initializer_list<Point> points) {
    for (const Point& p : points) surface_.lineTo(p.x, p.y);
  }

  void draw(BioclimaticZone zone) {
    using Z = BioclimaticZone;
    switch (zone) {
      // In the heating zones the saturation curve is drawn at x = 10 t + 29, one unit left of
      // ChartX(t); at 11 °C that is 139 instead of 140.
      case Z::ArtificialHeating:
        move(30, 330);
        line(30, sat(0));
        for (int t = 1; t <= 11; ++t) line(10 * t + 29, sat(t));
        polyline({{134, 254}, {134, 330}, {30, 330}});
        break;
      case Z::PassiveSolarHeating:
        polyline({{136, 330}, {136, 242}});
        for (int t = 12; t <= 14; ++t) line(10 * t + 29, sat(t));
        lines({{169, 330}, {136, 330}});
        break;
      // The top follows saturation up to 20 °C, then turns back along the 80 % curve from 19 to 18
      // °C, 2 units above it. The last x, 10 * 18 + 29 = 209, meets the vertical side down to
      // (209, 287).
      case Z::ThermalMassHeating:
        polyline({{171, 330}, {171, 220}});
        for (int t = 15; t <= 20; ++t) line(10 * t + 29, sat(t));
        line(229, 199);
        for (int t = 19; t >= 18; --t) line(10 * t + 29, rh80(t) - 2);
        lines({{209, 287}, {229, 287}, {229, 330}, {171, 330}});
        break;
      // The upper side lies on the 80 % curve itself, at the grid's own x: 19 °C gives 220 and 26
      // °C gives 290. The neighbouring zones shift their copies of this curve, which keeps the
      // outlines apart.
      case Z::Comfort:
        polyline({{211, 285}, {211, 217}});
        for (int t = 19; t <= 26; ++t) line(10 * t + 30, rh80(t));
        lines({{300, 144}, {319, 192}, {319, 285}, {211, 285}});
        break;
      case Z::Humidification:
        polyline({{231, 330}, {329, 330}, {231, 289}, {231, 330}});
        break;
      // Goes up along saturation and comes back along the 80 % curve from 24 to 20 °C, 4 units
      // above it and 1 to the right of the comfort zone's line. The last curve x is 10 * 20 + 31 =
      // 231, so the closing line to the start is vertical.
      case Z::Ventilation:
        move(231, 169);
        for (int t = 21; t <= 24; ++t) line(10 * t + 30, sat(t));
        lines({{284, 105}, {329, 105}, {342, 142}, {288, 142}});
        for (int t = 24; t >= 20; --t) line(10 * t + 31, rh80(t) - 4);
        line(231, 169);
        break;
      case Z::VentilationMass:
        polyline({{343, 143}, {348, 158}, {321, 144}, {343, 144}});
        break;
      case Z::VentilationMassEvaporative:
        polyline({{348, 160}, {349, 165}, {349, 285}, {321, 285}, {321, 192}, {302, 144},
                  {318, 144}, {348, 160}});
        break;
      case Z::ThermalMassCooling:
        polyline({{346, 144}, {360, 144}, {368, 168}, {351, 159}, {346, 144}});
        break;
      case Z::MassEvaporative:
        polyline({{350, 161}, {368, 169}, {409, 285}, {351, 285}, {351, 165}, {350, 161}});
        break;
      case Z::EvaporativeCooling:
        polyline({{371, 171}, {469, 214}, {469, 329}, {333, 329}, {232, 287}, {412, 287},
                  {371, 170}});
        break;
      case Z::AirConditioning:
        move(285, 103);
        for (int t = 26; t <= 32; ++t) line(10 * t + 30, sat(t));
        polyline({{349, 1}, {529, 1}, {529, 329}, {471, 329}, {471, 212}, {370, 168}, {362, 142},
                  {344, 142}, {331, 103}, {287, 103}});
        break;
    }
  }

private:
  DrawingSurface& surface_;
  const ChartGridTables& tables_;
};

// Bounds each loop over the points: a negative count gives 0 and one above PointCapacity stops at
// the end of the arrays.
int PlottedCount(const ClimatePoints& points) { return std::clamp(points.pointCount, 0, PointCapacity); }

// A point off the chart is not drawn; the square of one on its edge is cut
// at the frame.
void DrawPoints(DrawingSurface& surface, const ClimatePoints& points, Rgb colour = {255, 0, 0}) {
  surface.setPen(colour, 1);
  ClipSurface inside(surface, ChartFrame);
  for (int i = 0; i < PlottedCount(points); ++i) {
    if (!PointOnTheChart(points.dryBulb[i], points.humidityRatio[i])) continue;
    const int x = ChartXOf(points.dryBulb[i]);
    const int y = ChartY(points.humidityRatio[i]);
    inside.rectangle({x, y, x + 2, y + 2});
  }
}

// Row 0 is at the bottom and y grows downwards, 11 units per g/kg as in ChartY. Row 0, column 25
// gives x 280 to 290 and y 319 to 330.
Rect DensityCell(int row, int column) {
  return {ChartX(column), 330 - 11 * (row + 1), ChartX(column + 1), 330 - 11 * row};
}

// Each cell holding points filled in its colour, under the grid.
void DrawDensityCells(DrawingSurface& surface, const ChartDensity& density, const DensityScale& scale) {
  for (int row = 0; row < DensityRows; ++row) {
    for (int column = 0; column < DensityColumns; ++column) {
      const int count = density.hours[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      // An empty cell keeps the page's colour; the scale starts at a count of 1.
      if (count == 0) continue;
      surface.setBrush(DensityColour(scale, count));
      surface.fillRect(DensityCell(row, column));
    }
  }
}

// The scale under the chart: its title, then one swatch per class with the
// counts it stands for under it.
void DrawDensityLegend(DrawingSurface& surface, const DensityScale& scale, bool monthlyMeans) {
  // With the full 8 classes the bar ends at 220 + 8 * 45 = 580, within the chart's width of 600.
  constexpr int titleY = 445, barLeft = 220, swatch = 45, barTop = 447, barBottom = 457, labelY = 460;
  surface.setFont(LegendFont);
  surface.textOut(10, titleY, DensityLegendTitle(monthlyMeans));
  // The scale has no classes when no cell holds a point, and there is then no bar to draw.
  if (scale.upper.empty()) {
    surface.textOut(barLeft, titleY, "nenhum ponto na carta");
    return;
  }
  const int classes = static_cast<int>(scale.upper.size());
  surface.setFont(DensityLabelFont);
  for (int k = 0; k < classes; ++k) {
    const int left = barLeft + k * swatch;
    const auto kk = static_cast<std::size_t>(k);
    // The swatch asks for the colour of the smallest count in its class, through the function that
    // colours the cells, so scale and cells agree. With classes ending at 1, 5 and 10, the second
    // swatch asks for a count of 2.
    surface.setBrush(DensityColour(scale, kk == 0 ? 1 : scale.upper[kk - 1] + 1));
    surface.fillRect({left, barTop, left + swatch, barBottom});
    const std::string label = DensityClassLabel(scale, kk);
    // The dash in a label takes several bytes in UTF-8, so the width goes by characters, not by
    // size(). "201–358" is 7 * 5 = 35 units wide and starts (45 - 35) / 2 = 5 units into its
    // swatch.
    const int width = static_cast<int>(CharacterCount(label)) * DensityLabelFont.averageWidth;
    surface.textOut(left + (swatch - width) / 2, labelY, label);
  }
  // A thin frame keeps the palest swatch apart from the white page.
  const int right = barLeft + classes * swatch;
  surface.setPen(Black, 0);
  surface.moveTo(barLeft, barTop);
  surface.lineTo(right, barTop);
  surface.lineTo(right, barBottom);
  surface.lineTo(barLeft, barBottom);
  surface.lineTo(barLeft, barTop);
}

void DrawOffChartText(DrawingSurface& surface, int offChart) {
  if (offChart == 0) return;
  surface.setFont(ChartFontF2);
  surface.textOut(10, 420, std::to_string(offChart) + (offChart == 1 ? " ponto fora da carta (não desenhado)"
                                                                      : " pontos fora da carta (não desenhados)"));
}

// Sets no font, so it writes in the one current at the call; PaintBioclimaticChart calls it before
// the texts that choose their own.
void DrawHourText(DrawingSurface& surface, const ClimateData& climate) {
  if (climate.monthlyMeansPlotted) {
    surface.textOut(10, 380, "médias mensais para o ano inteiro");
    return;
  }
  const int count = climate.points.pointCount;
  surface.textOut(10, 380, std::to_string(count) + " Horas Analisadas");
  if (count == 0) return;
  // 88 is the first count to reach 1 % of 8760 hours: 87 is 0.993 %, 88 is 1.005 %. Below it the
  // rounded share would read 1 % or 0 %.
  if (count < 88) {
    surface.textOut(10, 400, "menos de 1% das horas do ano");
  } else {
    const long share = static_cast<long>(RoundHalfEven(count / 8760.0 * 100.0));
    surface.textOut(10, 400, "Percentagem das horas do ano: " + std::to_string(share) + "%");
  }
}

// The second climate of a comparison: its points over the first's, and one
// line in the free space between the hour count and the read-out saying
// what the mark stands for ("B: 8760 horas"). The pen, brush and font are
// given back, so that what follows draws as without a comparison.
void DrawComparedClimate(DrawingSurface& surface, const ClimateData& compared) {
  surface.save();
  DrawPoints(surface, compared.points, ComparedPointColour);
  constexpr int markX = 250, textX = 260, y = 380;
  surface.setBrush(ComparedPointColour);
  surface.fillRect({markX, y + 4, markX + 6, y + 10});
  surface.setFont(LegendFont);
  const int count = PlottedCount(compared.points);
  surface.textOut(textX, y,
                  "B: " + std::to_string(count) + (compared.monthlyMeansPlotted ? " pontos" : " horas"));
  surface.restore();
}

// Keeps the points of the lines drawn, nothing else.
class OutlineCollector : public DrawingSurface {
public:
  std::vector<std::pair<int, int>> points;
  void save() override {}
  void restore() override {}
  void setPen(Rgb, int) override {}
  void setBrush(Rgb) override {}
  void setFont(const FontRequest&) override {}
  void setTextBackground(bool, Rgb) override {}
  void moveTo(int x, int y) override { points.emplace_back(x, y); }
  void lineTo(int x, int y) override { points.emplace_back(x, y); }
  void rectangle(Rect) override {}
  void fillRect(Rect) override {}
  void textOut(int, int, std::string_view) override {}
};

// Keeps the boxes of the texts drawn (each its characters' count times the
// font's average width across and its cell's height down) and of the areas
// filled: the density view's cells and swatches.
class TextBoxCollector : public DrawingSurface {
public:
  std::vector<Rect> boxes;
  void save() override {}
  void restore() override {}
  void setPen(Rgb, int) override {}
  void setBrush(Rgb) override {}
  void setFont(const FontRequest& font) override { font_ = font; }
  void setTextBackground(bool, Rgb) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void rectangle(Rect) override {}
  void fillRect(Rect r) override { boxes.push_back(r); }
  void textOut(int x, int y, std::string_view utf8) override {
    if (font_.escapement == 0) {
      boxes.push_back(TextBox(x, y, utf8, font_));
      return;
    }
    // A turned text: a square of the cell's height at each character along
    // its line, not the line's whole bounding box.
    const double angle = font_.escapement / 10.0 * std::numbers::pi / 180.0;
    const double ax = std::cos(angle), ay = -std::sin(angle);  // along the line, y down
    const double dx = -ay, dy = ax;                            // down from it
    const int characters = static_cast<int>(CharacterCount(utf8));
    for (int k = 0; k < characters; ++k) {
      const double along = (k + 0.5) * font_.averageWidth;
      const double half = font_.height / 2.0;
      const int cx = static_cast<int>(std::lround(x + ax * along + dx * half));
      const int cy = static_cast<int>(std::lround(y + ay * along + dy * half));
      const int r = static_cast<int>(std::ceil(half));
      boxes.push_back({cx - r, cy - r, cx + r, cy + r});
    }
  }

private:
  FontRequest font_;
};

// The square of the distance from the point to the nearest point of the box.
long SquaredDistance(const Rect& box, int x, int y) {
  const long dx = std::max({box.left - x, 0, x - box.right});
  const long dy = std::max({box.top - y, 0, y - box.bottom});
  return dx * dx + dy * dy;
}

bool BoxesMeet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void PaintChartBody(DrawingSurface& surface, const BioclimaticChartView& view);

}  // namespace

std::string ClimateChartTitle(const ClimateYear& year) {
  std::string title = year.name == "-" ? std::string("entrada padrão") : year.name;
  if (const auto slash = title.find_last_of('/'); slash != std::string::npos) title.erase(0, slash + 1);
  if (IsDatedKind(year.kind)) {
    const std::string place = year.location.placeName();
    if (!place.empty()) title += " — " + place;
  }
  return title;
}

Rect TextBox(int x, int y, std::string_view utf8, const FontRequest& font) {
  while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
  return {x, y, x + static_cast<int>(CharacterCount(utf8)) * font.averageWidth, y + font.height};
}

std::vector<MonthLabel> PlaceMonthLabels(const ClimatePoints& points, const std::vector<Rect>& taken) {
  std::vector<Rect> occupied = taken;
  // The means themselves, as drawn (a 3-unit square) with a unit of room,
  // and the cell of each on the density view.
  for (int i = 0; i < PlottedCount(points); ++i) {
    if (!PointOnTheChart(points.dryBulb[i], points.humidityRatio[i])) continue;
    const int x = ChartXOf(points.dryBulb[i]);
    const int y = ChartY(points.humidityRatio[i]);
    occupied.push_back({x - 1, y - 1, x + 4, y + 4});
  }
  // Inside the frame's lines, so that no label crosses the axes' numbers.
  const Rect inside{ChartFrame.left + 2, ChartFrame.top + 2, ChartFrame.right - 2, ChartFrame.bottom - 2};
  std::vector<MonthLabel> labels;
  for (int i = 0; i < PlottedCount(points); ++i) {
    const int month = points.month[static_cast<std::size_t>(i)];
    if (month < 1 || month > 12 || !PointOnTheChart(points.dryBulb[i], points.humidityRatio[i])) continue;
    const int x = ChartXOf(points.dryBulb[i]);
    const int y = ChartY(points.humidityRatio[i]);
    const std::string text = MonthAbbreviation(month);
    const Rect size = TextBox(0, 0, text, MonthLabelFont);
    const int w = size.right, h = size.bottom;
    // Right of the dot first (where a reader looks), then left, above,
    // below and the corners; then the same rings farther out. First only
    // where the name lies nearer its own mean than any other, so that it
    // reads as that mean's; failing that, anywhere free, with a line to it.
    const auto fits = [&](const Rect& box, bool ownNearest) {
      if (box.left < inside.left || box.top < inside.top || box.right > inside.right || box.bottom > inside.bottom) {
        return false;
      }
      if (std::any_of(occupied.begin(), occupied.end(), [&](const Rect& r) { return BoxesMeet(box, r); })) return false;
      if (!ownNearest) return true;
      const long own = SquaredDistance(box, x + 1, y + 1);
      for (int j = 0; j < PlottedCount(points); ++j) {
        if (j == i || !PointOnTheChart(points.dryBulb[j], points.humidityRatio[j])) continue;
        const long other = SquaredDistance(box, ChartXOf(points.dryBulb[j]) + 1, ChartY(points.humidityRatio[j]) + 1);
        if (other <= own) return false;
      }
      return true;
    };
    bool placed = false;
    for (int pass = 0; pass < 2 && !placed; ++pass) {
      const int rings = pass == 0 ? 10 : 6, step = pass == 0 ? 3 : 6;
      for (int ring = 0; ring < rings && !placed; ++ring) {
        const int d = 2 + step * ring;
        const std::array<std::pair<int, int>, 8> at = {{{x + 3 + d, y + 1 - h / 2},
                                                       {x - 1 - d - w, y + 1 - h / 2},
                                                       {x + 1 - w / 2, y - 1 - d - h},
                                                       {x + 1 - w / 2, y + 3 + d},
                                                       {x + 3 + d, y - 1 - d - h},
                                                       {x + 3 + d, y + 3 + d},
                                                       {x - 1 - d - w, y - 1 - d - h},
                                                       {x - 1 - d - w, y + 3 + d}}};
        for (const auto& [left, top] : at) {
          const Rect box{left, top, left + w, top + h};
          if (!fits(box, pass == 0)) continue;
          occupied.push_back(box);
          labels.push_back({month, text, left, top, pass == 1, x + 1, y + 1});
          placed = true;
          break;
        }
      }
    }
  }
  return labels;
}

// Reads the curves without testing gridTablesReady, so the tables must have been computed before
// the call.
std::vector<std::pair<int, int>> ZoneOutline(BioclimaticZone zone, const ChartGridTables& tables) {
  OutlineCollector collector;
  ZoneOutlines outlines(collector, tables);
  outlines.draw(zone);
  return collector.points;
}

bool PointOnTheChart(double t, double w) { return t >= 0.0 && t <= 50.0 && w >= 0.0 && w <= 0.030; }

// Each plotted point lands either in one cell or in offChart, so the cells and offChart add up to
// PlottedCount. The chart test comes first because the indices below hold only for values on the
// chart.
ChartDensity CountChartDensity(const ClimatePoints& points) {
  ChartDensity density;
  for (int i = 0; i < PlottedCount(points); ++i) {
    const double t = points.dryBulb[i], w = points.humidityRatio[i];
    if (!PointOnTheChart(t, w)) {
      ++density.offChart;
      continue;
    }
    // The upper edges belong to the last cells: 50 °C floors to 50 and is put in column 49, and 30
    // g/kg goes to row 29 in the same way.
    const auto column = static_cast<std::size_t>(std::min(static_cast<int>(std::floor(t)), DensityColumns - 1));
    const auto row = static_cast<std::size_t>(std::min(static_cast<int>(std::floor(1000.0 * w)), DensityRows - 1));
    // The cell is raised before the comparison, so the maximum includes this point.
    density.most = std::max(density.most, ++density.hours[row][column]);
  }
  return density;
}

// Steps through 1, 2, 5 times each power of ten and closes with the largest count itself. For 358
// it gives 1, 5, 10, 20, 50, 100, 200, 358.
DensityScale DensityScaleFor(int most) {
  DensityScale scale;
  if (most <= 0) return scale;
  for (int decade = 1; decade < most; decade *= 10) {
    for (const int bound : {decade, 2 * decade, 5 * decade}) {
      if (bound == 2) continue;  // 1, then 2 to 5: a class of one point says "a stray hour"
      // Strictly below the largest count, which is added after the loop; a largest count of 50
      // would otherwise appear twice.
      if (bound < most) scale.upper.push_back(bound);
    }
  }
  scale.upper.push_back(most);
  // Dropping the lowest bounds widens the first class, which always starts at 1. A largest count
  // of 600 gives nine bounds; without the bound 1 the first class becomes 1 to 5.
  if (scale.upper.size() > static_cast<std::size_t>(DensityMaxClasses)) {
    scale.upper.erase(scale.upper.begin(), scale.upper.end() - DensityMaxClasses);
  }
  return scale;
}

Rgb DensityColour(const DensityScale& scale, int count) {
  // From pale yellow for few to dark red for many, in even steps of lightness.
  constexpr std::array<Rgb, DensityMaxClasses> palette = {{{255, 237, 160},
                                                           {254, 217, 118},
                                                           {254, 178, 76},
                                                           {253, 141, 60},
                                                           {252, 78, 42},
                                                           {227, 26, 28},
                                                           {189, 0, 38},
                                                           {128, 0, 38}}};
  const std::size_t classes = scale.upper.size();
  // Also keeps the division by classes - 1 below from dividing by zero.
  if (classes <= 1) return palette[3];
  // Finds the first class whose upper bound holds the count; a count above the last bound stays in
  // the last class. The class then picks a palette entry by rounded division: four classes take
  // entries 0, 2, 5 and 7, eight take each entry in turn.
  std::size_t k = 0;
  while (k + 1 < classes && count > scale.upper[k]) ++k;
  // The palette's ends for the first and last class, the others spread between.
  return palette[(k * (palette.size() - 1) + (classes - 1) / 2) / (classes - 1)];
}

// k must be below the number of classes; it isn't checked. A lone class ending at 4 reads "1–4".
std::string DensityClassLabel(const DensityScale& scale, std::size_t k) {
  const int first = k == 0 ? 1 : scale.upper[k - 1] + 1;
  const int last = scale.upper[k];
  return first == last ? std::to_string(last) : std::to_string(first) + "–" + std::to_string(last);
}

std::string DensityLegendTitle(bool monthlyMeans) {
  return monthlyMeans ? "Pontos por célula (1 °C × 1 g/kg):" : "Horas por célula (1 °C × 1 g/kg):";
}

void PaintBioclimaticChart(DrawingSurface& surface, const BioclimaticChartView& view) {
  if (!view.tables.gridTablesReady) return;
  PaintChartBody(surface, view);
  if (!view.climate.climateLoaded || !view.climate.monthlyMeansPlotted) return;
  // Each mean named by its month, where no text of the chart and no other
  // label or mean lies.
  TextBoxCollector texts;
  PaintChartBody(texts, view);
  surface.save();
  surface.setTextBackground(false, White);
  surface.setFont(MonthLabelFont);
  surface.setPen(MonthLeaderColour, 0);
  for (const MonthLabel& label : PlaceMonthLabels(view.climate.points, texts.boxes)) {
    surface.textOut(label.x, label.y, label.text);
    if (!label.leader) continue;
    // From the mean to the nearest point of its name's box.
    const Rect box = TextBox(label.x, label.y, label.text, MonthLabelFont);
    surface.moveTo(label.pointX, label.pointY);
    surface.lineTo(std::clamp(label.pointX, box.left, box.right), std::clamp(label.pointY, box.top, box.bottom));
  }
  surface.restore();
}

namespace {

void PaintChartBody(DrawingSurface& surface, const BioclimaticChartView& view) {
  surface.save();
  surface.setTextBackground(false, White);
  const bool loaded = view.climate.climateLoaded;
  const bool density = loaded && view.densityShown;
  const ChartDensity counts = loaded ? CountChartDensity(view.climate.points) : ChartDensity{};
  const DensityScale scale = DensityScaleFor(counts.most);
  if (density) DrawDensityCells(surface, counts, scale);
  DrawChartGrid(surface, view.tables, 101);
  if (loaded) {
    if (!density) DrawPoints(surface, view.climate.points);
    DrawHourText(surface, view.climate);
    DrawOffChartText(surface, counts.offChart);
    if (density) DrawDensityLegend(surface, scale, view.climate.monthlyMeansPlotted);
    if (view.compared != nullptr && view.compared->climateLoaded) DrawComparedClimate(surface, *view.compared);
  }
  surface.setFont(LegendFont);
  if (view.zonesShown) {
    // The legend reads top to bottom, rows 50 to 160.
    for (int y = 50; y <= 160; y += 10) {
      for (BioclimaticZone zone : ZoneDrawingOrder) {
        const ZoneInfo& info = ZoneInfoOf(zone);
        if (info.legendY == y) surface.textOut(20, y, info.chartLabel);
      }
    }
    ClipSurface inside(surface, ChartFrame);
    ZoneOutlines outlines(inside, view.tables);
    for (BioclimaticZone zone : ZoneDrawingOrder) {
      const ZoneInfo& info = ZoneInfoOf(zone);
      surface.setPen(info.colour, 2);
      outlines.draw(zone);
      surface.moveTo(10, info.legendY + 7);
      surface.lineTo(15, info.legendY + 7);
    }
  }
  surface.restore();
}

}  // namespace

}  // namespace termalis
