#include "draw/ClipSurface.h"

#include <algorithm>
#include <cmath>

namespace termalis {

bool ClipSegment(const Rect& clip, int& x0, int& y0, int& x1, int& y1) {
  // Liang and Barsky: the segment as p(t) = p0 + t (p1 - p0), 0 <= t <= 1,
  // narrowed by each of the four edges in turn.
  const double left = clip.left, right = clip.right - 1, top = clip.top, bottom = clip.bottom - 1;
  if (right < left || bottom < top) return false;
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  double enter = 0.0, leave = 1.0;
  const auto edge = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;  // parallel: inside this edge or not at all
    const double t = q / p;
    if (p < 0.0) {
      if (t > leave) return false;
      enter = std::max(enter, t);
    } else {
      if (t < enter) return false;
      leave = std::min(leave, t);
    }
    return true;
  };
  if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top) || !edge(dy, bottom - y0)) {
    return false;
  }
  const auto at = [](int from, double delta, double t, double low, double high) {
    return static_cast<int>(std::clamp(std::round(from + t * delta), low, high));
  };
  const int ax = enter > 0.0 ? at(x0, dx, enter, left, right) : x0;
  const int ay = enter > 0.0 ? at(y0, dy, enter, top, bottom) : y0;
  const int bx = leave < 1.0 ? at(x0, dx, leave, left, right) : x1;
  const int by = leave < 1.0 ? at(y0, dy, leave, top, bottom) : y1;
  x0 = ax;
  y0 = ay;
  x1 = bx;
  y1 = by;
  return true;
}

Rect ClipRect(const Rect& clip, Rect r) {
  r.left = std::max(r.left, clip.left);
  r.top = std::max(r.top, clip.top);
  r.right = std::min(r.right, clip.right);
  r.bottom = std::min(r.bottom, clip.bottom);
  return r;
}

void ClipSurface::moveTo(int x, int y) {
  // Passed on when a line starts from here: a move outside draws nothing.
  x_ = x;
  y_ = y;
  moved_ = true;
}

void ClipSurface::lineTo(int x, int y) {
  int x0 = x_, y0 = y_, x1 = x, y1 = y;
  x_ = x;
  y_ = y;
  const bool point = x0 == x1 && y0 == y1;
  if (!ClipSegment(clip_, x0, y0, x1, y1)) return;
  if (!point && x0 == x1 && y0 == y1) return;  // a line that only touches the clip at a corner
  if (moved_ || targetX_ != x0 || targetY_ != y0) target_.moveTo(x0, y0);
  target_.lineTo(x1, y1);
  targetX_ = x1;
  targetY_ = y1;
  moved_ = false;
}

void ClipSurface::rectangle(Rect r) {
  const Rect inside = ClipRect(clip_, r);
  if (inside.right > inside.left && inside.bottom > inside.top) target_.rectangle(inside);
}

void ClipSurface::fillRect(Rect r) {
  const Rect inside = ClipRect(clip_, r);
  if (inside.right > inside.left && inside.bottom > inside.top) target_.fillRect(inside);
}

}  // namespace termalis
