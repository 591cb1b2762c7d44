#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "draw/RecordingSurface.h"

namespace termalis {

// Colours print as their components in failure messages.
inline void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "rgb(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

}  // namespace termalis

namespace termalis::test {

struct ChartPoint {
  int x = 0, y = 0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ChartPoint& p) {
    return out << "(" << p.x << ", " << p.y << ")";
  }
};

// A move followed by its lines, with the pen they were drawn in.
struct RecordedPolyline {
  Rgb pen;
  int penWidth = 0;
  std::vector<ChartPoint> points;
};

// The polylines of a recording, in drawing order.
std::vector<RecordedPolyline> Polylines(const RecordingSurface& surface);

// The polylines drawn in one pen colour.
std::vector<RecordedPolyline> PolylinesInColour(const RecordingSurface& surface, Rgb colour);

// True when `part` appears in `points` as a contiguous run.
bool ContainsRun(const std::vector<ChartPoint>& points, const std::vector<ChartPoint>& part);

// Where an operation puts ink, as a Rect (right and bottom outside); empty
// for one that draws nothing. A text's box is estimated from its font: its
// characters times nine tenths of the average width by the cell height,
// turned by the escapement about its top-left corner.
Rect InkOf(const RecordingSurface::Operation& op);

// The operations that put ink outside `area`, described for a failure message.
std::vector<std::string> DrawnOutside(const RecordingSurface& surface, const Rect& area);

}  // namespace termalis::test
