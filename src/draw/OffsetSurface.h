/*
 * Adds dx or dy to each coordinate before handing the call to the target; pen, brush, font, text
 * background, save and restore go through as they are. It keeps no drawing state of its own, so
 * the position and the saves live in the target, which is held by reference and must outlive this
 * surface.
 */
#pragma once

#include "draw/DrawingSurface.h"

namespace termalis {

// Draws on another surface moved by (dx, dy): a chart drawn at its own
// origin lands where a page wants it.
class OffsetSurface : public DrawingSurface {
public:
  OffsetSurface(DrawingSurface& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}
  void save() override { target_.save(); }
  void restore() override { target_.restore(); }
  void setPen(Rgb colour, int width) override { target_.setPen(colour, width); }
  void setBrush(Rgb colour) override { target_.setBrush(colour); }
  void setFont(const FontRequest& font) override { target_.setFont(font); }
  void setTextBackground(bool opaque, Rgb colour) override { target_.setTextBackground(opaque, colour); }
  void moveTo(int x, int y) override { target_.moveTo(x + dx_, y + dy_); }
  void lineTo(int x, int y) override { target_.lineTo(x + dx_, y + dy_); }
  // Both corners move alike, so the size stays: with dx 50, a rectangle from 10 to 30 lands at 60
  // to 80.
  void rectangle(Rect r) override { target_.rectangle({r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_}); }
  void fillRect(Rect r) override { target_.fillRect({r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_}); }
  void textOut(int x, int y, std::string_view utf8) override { target_.textOut(x + dx_, y + dy_, utf8); }

private:
  DrawingSurface& target_;
  int dx_, dy_;
};

}  // namespace termalis
