#include "support/RecordedShapes.h"

#include <algorithm>

namespace termalis::test {

std::vector<RecordedPolyline> Polylines(const RecordingSurface& surface) {
  std::vector<RecordedPolyline> lines;
  bool open = false;
  for (const auto& op : surface.operations()) {
    using Kind = RecordingSurface::Kind;
    if (op.kind == Kind::MoveTo) {
      lines.push_back({op.pen, op.penWidth, {{op.x, op.y}}});
      open = true;
    } else if (op.kind == Kind::LineTo) {
      if (!open || lines.back().pen != op.pen || lines.back().penWidth != op.penWidth) {
        lines.push_back({op.pen, op.penWidth, {{op.fromX, op.fromY}}});
        open = true;
      }
      lines.back().points.push_back({op.x, op.y});
    } else if (op.kind == Kind::Pen) {
      open = false;
    }
  }
  // A move that no line followed draws nothing.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const RecordedPolyline& l) { return l.points.size() < 2; }),
              lines.end());
  return lines;
}

std::vector<RecordedPolyline> PolylinesInColour(const RecordingSurface& surface, Rgb colour) {
  std::vector<RecordedPolyline> selected;
  for (auto& line : Polylines(surface)) {
    if (line.pen == colour) selected.push_back(line);
  }
  return selected;
}

bool ContainsRun(const std::vector<ChartPoint>& points, const std::vector<ChartPoint>& part) {
  return std::search(points.begin(), points.end(), part.begin(), part.end()) != points.end();
}

}  // namespace termalis::test
