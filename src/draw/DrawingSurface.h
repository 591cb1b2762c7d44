#pragma once

#include <cstdint>
#include <string_view>

namespace termalis {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};

// Left, top, right, bottom in chart units; right and bottom are outside the
// area a filled rectangle covers.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A font asked for by its looks; the surface picks the face. The family is
// always a proportional serif ("roman") face of normal weight.
struct FontRequest {
  int height = 0;        // character cell height [chart units]
  int averageWidth = 0;  // average character width [chart units]
  int escapement = 0;    // counter-clockwise rotation of the text line, tenths of a degree
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// What the charts draw on: a window, a printed page, an image or a recording.
// Coordinates are chart units, x to the right, y downward, origin top-left.
class DrawingSurface {
public:
  virtual ~DrawingSurface() = default;
  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void setPen(Rgb colour, int width) = 0;  // width 0: the thinnest line
  virtual void setBrush(Rgb colour) = 0;
  virtual void setFont(const FontRequest& font) = 0;
  virtual void setTextBackground(bool opaque, Rgb colour) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  virtual void rectangle(Rect r) = 0;  // outline in the current pen, white inside
  virtual void fillRect(Rect r) = 0;   // the current brush, no outline
  virtual void textOut(int x, int y, std::string_view utf8) = 0;  // (x, y): top-left corner
};

}  // namespace termalis
