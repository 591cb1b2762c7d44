#pragma once

#include <string>
#include <vector>

#include "draw/DrawingSurface.h"

namespace termalis {

// Keeps every drawing call with the pen, brush and font in force, so that
// tests compare what a chart draws with its coordinates.
class RecordingSurface : public DrawingSurface {
public:
  enum class Kind { Save, Restore, Pen, Brush, Font, TextBackground, MoveTo, LineTo, Rectangle,
                    FillRect, Text };

  struct Operation {
    Kind kind = Kind::Save;
    int x = 0, y = 0;  // MoveTo, LineTo, Text; for LineTo also the segment's start below
    int fromX = 0, fromY = 0;
    Rect rect;         // Rectangle, FillRect
    std::string text;  // Text
    Rgb pen;           // pen, brush and font in force when the call was made
    int penWidth = 0;
    Rgb brush;
    FontRequest font;
    bool opaqueText = false;
  };

  void save() override;
  void restore() override;
  void setPen(Rgb colour, int width) override;
  void setBrush(Rgb colour) override;
  void setFont(const FontRequest& font) override;
  void setTextBackground(bool opaque, Rgb colour) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(Rect r) override;
  void fillRect(Rect r) override;
  void textOut(int x, int y, std::string_view utf8) override;

  const std::vector<Operation>& operations() const { return operations_; }
  std::vector<Operation> ofKind(Kind kind) const;
  // The first text operation with exactly this text, or nullptr.
  const Operation* findText(std::string_view text) const;
  // Number of save() calls not yet matched by restore().
  int openSaves() const { return depth_; }

private:
  struct State {
    Rgb pen;
    int penWidth = 1;
    Rgb brush = White;
    FontRequest font;
    bool opaqueText = true;
    int x = 0, y = 0;
  };
  Operation make(Kind kind) const;

  std::vector<Operation> operations_;
  std::vector<State> saved_;
  State state_;
  int depth_ = 0;
};

}  // namespace termalis
