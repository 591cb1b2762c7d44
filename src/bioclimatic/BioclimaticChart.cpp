#include "bioclimatic/BioclimaticChart.h"

#include <array>
#include <string>
#include <vector>

#include "bioclimatic/ZoneClassification.h"
#include "climate/ClimatePoints.h"
#include "common/NumberText.h"

namespace termalis {
namespace {

inline constexpr FontRequest LegendFont{12, 6, 0};

struct Point {
  int x, y;
};

// The zones' outlines are a fixed drawing at the standard atmosphere; the
// curved stretches follow the saturation and 80 % curves of the tables.
class ZoneOutlines {
public:
  ZoneOutlines(DrawingSurface& surface, const ChartGridTables& tables)
      : surface_(surface), tables_(tables) {}

  int sat(int t) const { return ChartY(tables_.relHumidityCurve[10][t + 1]); }
  int rh80(int t) const { return ChartY(tables_.relHumidityCurve[8][t + 1]); }

  void move(int x, int y) { surface_.moveTo(x, y); }
  void line(int x, int y) { surface_.lineTo(x, y); }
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
  void lines(std::initializer_list<Point> points) {
    for (const Point& p : points) surface_.lineTo(p.x, p.y);
  }

  void draw(BioclimaticZone zone) {
    using Z = BioclimaticZone;
    switch (zone) {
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
      case Z::ThermalMassHeating:
        polyline({{171, 330}, {171, 220}});
        for (int t = 15; t <= 20; ++t) line(10 * t + 29, sat(t));
        line(229, 199);
        for (int t = 19; t >= 18; --t) line(10 * t + 29, rh80(t) - 2);
        lines({{209, 287}, {229, 287}, {229, 330}, {171, 330}});
        break;
      case Z::Comfort:
        polyline({{211, 285}, {211, 217}});
        for (int t = 19; t <= 26; ++t) line(10 * t + 30, rh80(t));
        lines({{300, 144}, {319, 192}, {319, 285}, {211, 285}});
        break;
      case Z::Humidification:
        polyline({{231, 330}, {329, 330}, {231, 289}, {231, 330}});
        break;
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

void DrawPoints(DrawingSurface& surface, const ClimatePoints& points) {
  surface.setPen({255, 0, 0}, 1);
  for (int i = 0; i < points.pointCount && i < PointCapacity; ++i) {
    const int x = ChartXOf(points.dryBulb[i]);
    const int y = ChartY(points.humidityRatio[i]);
    surface.rectangle({x, y, x + 2, y + 2});
  }
}

void DrawHourText(DrawingSurface& surface, const ClimateData& climate) {
  if (climate.monthlyMeansPlotted) {
    surface.textOut(10, 380, "médias mensais para o ano inteiro");
    return;
  }
  const int count = climate.points.pointCount;
  surface.textOut(10, 380, std::to_string(count) + " Horas Analisadas");
  if (count == 0) return;
  if (count < 88) {
    surface.textOut(10, 400, "menos de 1% das horas do ano");
  } else {
    const long share = static_cast<long>(RoundHalfEven(count / 8760.0 * 100.0));
    surface.textOut(10, 400, "Percentagem das horas do ano: " + std::to_string(share) + "%");
  }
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

}  // namespace

std::vector<std::pair<int, int>> ZoneOutline(BioclimaticZone zone, const ChartGridTables& tables) {
  OutlineCollector collector;
  ZoneOutlines outlines(collector, tables);
  outlines.draw(zone);
  return collector.points;
}

void PaintBioclimaticChart(DrawingSurface& surface, const BioclimaticChartView& view) {
  if (!view.tables.gridTablesReady) return;
  surface.save();
  surface.setTextBackground(false, White);
  DrawChartGrid(surface, view.tables, 101);
  if (view.climate.climateLoaded) {
    DrawPoints(surface, view.climate.points);
    DrawHourText(surface, view.climate);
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
    ZoneOutlines outlines(surface, view.tables);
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

}  // namespace termalis
