/*
 * Rebuilds shapes from the flat list of operations a surface recorded, so that tests can compare
 * what was drawn. Moves and lines are joined into polylines, which the colour filter then picks
 * from. Separately, each operation is reduced to the box it inks, and the boxes that leave an area
 * are described as text.
 */
#include "support/RecordedShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Utf8.h"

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
      // A line goes on from the last polyline only while its pen colour and width match; otherwise
      // it starts a new one at its own from-point. Testing `open` first also keeps back() off an
      // empty list.
      if (!open || lines.back().pen != op.pen || lines.back().penWidth != op.penWidth) {
        lines.push_back({op.pen, op.penWidth, {{op.fromX, op.fromY}}});
        open = true;
      }
      lines.back().points.push_back({op.x, op.y});
    } else if (op.kind == Kind::Pen) {
      // Selecting a pen ends the polyline even if the pen is the same, so the next line starts
      // afresh.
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
  // An empty `part` is found in any non-empty list, but not in an empty one, where begin and end
  // coincide.
  return std::search(points.begin(), points.end(), part.begin(), part.end()) != points.end();
}

Rect InkOf(const RecordingSurface::Operation& op) {
  using Kind = RecordingSurface::Kind;
  switch (op.kind) {
    case Kind::LineTo:
      // One is added because right and bottom lie outside: a line from (20, 5) to (10, 5) gives
      // 10..21 by 5..6. The pen width is not counted.
      return {std::min(op.fromX, op.x), std::min(op.fromY, op.y), std::max(op.fromX, op.x) + 1,
              std::max(op.fromY, op.y) + 1};
    case Kind::Rectangle:
    case Kind::FillRect:
      return op.rect;
    case Kind::Text: {
      // Nine tenths: spaces, digits and stops are narrower than the letters
      // the average width is taken over (a report's longest lines measure so in its PDF).
      const double across = 0.9 * static_cast<double>(CharacterCount(op.text)) * op.font.averageWidth;
      const double down = op.font.height;
      // The escapement is in tenths of a degree, so 900 becomes 90 degrees.
      const double angle = op.font.escapement / 10.0 * std::numbers::pi / 180.0;
      double left = op.x, right = op.x, top = op.y, bottom = op.y;
      // The other three corners are turned about (op.x, op.y). As y grows downwards, a positive
      // angle turns the text anticlockwise: at 900, a text 90 across and 10 down reaches up 90 and
      // right 10.
      for (const auto& [u, v] : {std::pair{across, 0.0}, std::pair{0.0, down}, std::pair{across, down}}) {
        const double x = op.x + u * std::cos(angle) + v * std::sin(angle);
        const double y = op.y - u * std::sin(angle) + v * std::cos(angle);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
      // Rounding outwards keeps a partly covered pixel in the box.
      return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
              static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    }
    default:
      return {};
  }
}

std::vector<std::string> DrawnOutside(const RecordingSurface& surface, const Rect& area) {
  std::vector<std::string> outside;
  for (const auto& op : surface.operations()) {
    const Rect ink = InkOf(op);
    if (ink.right <= ink.left || ink.bottom <= ink.top) continue;
    // Both boxes exclude their right and bottom, so ink that ends exactly on the area's edge is
    // still inside.
    if (ink.left >= area.left && ink.top >= area.top && ink.right <= area.right && ink.bottom <= area.bottom) continue;
    std::string what = op.kind == RecordingSurface::Kind::Text ? "text \"" + op.text + "\""
                       : op.kind == RecordingSurface::Kind::LineTo ? std::string("line")
                                                                   : std::string("rectangle");
    outside.push_back(what + " at " + std::to_string(ink.left) + ".." + std::to_string(ink.right) + " x " +
                      std::to_string(ink.top) + ".." + std::to_string(ink.bottom));
  }
  return outside;
}

}  // namespace termalis::test
