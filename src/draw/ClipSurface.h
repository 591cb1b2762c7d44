#pragma once

#include "draw/DrawingSurface.h"

namespace termalis {

// Draws on another surface only what lies inside a rectangle: lines are cut
// where they leave it, rectangles are trimmed to it and texts are passed on
// unchanged. The clip covers left..right-1 and top..bottom-1, as a filled
// rectangle does; a line may run along the last column and row.
class ClipSurface : public DrawingSurface {
public:
  ClipSurface(DrawingSurface& target, Rect clip) : target_(target), clip_(clip) {}
  void save() override { target_.save(); }
  void restore() override { target_.restore(); }
  void setPen(Rgb colour, int width) override { target_.setPen(colour, width); }
  void setBrush(Rgb colour) override { target_.setBrush(colour); }
  void setFont(const FontRequest& font) override { target_.setFont(font); }
  void setTextBackground(bool opaque, Rgb colour) override { target_.setTextBackground(opaque, colour); }
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(Rect r) override;
  void fillRect(Rect r) override;
  void textOut(int x, int y, std::string_view utf8) override { target_.textOut(x, y, utf8); }

private:
  DrawingSurface& target_;
  Rect clip_;
  int x_ = 0, y_ = 0;             // the current position asked for, inside the clip or not
  int targetX_ = 0, targetY_ = 0;  // where the last line passed on ended
  bool moved_ = true;              // a move since that line: the next line starts with one
};

// The part of the segment from (x0, y0) to (x1, y1) inside the clip (as
// ClipSurface cuts it, ends rounded to whole units); false when none is.
bool ClipSegment(const Rect& clip, int& x0, int& y0, int& x1, int& y1);

// The rectangle trimmed to the clip; empty (right <= left or bottom <= top) when outside it.
Rect ClipRect(const Rect& clip, Rect r);

}  // namespace termalis
