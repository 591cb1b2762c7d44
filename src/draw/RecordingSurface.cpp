/*
 * Setters change a current state, and every drawing call appends one operation that make() stamps
 * with that state, so a reader of the list need not replay earlier calls. save() and restore()
 * keep whole copies of the state on a stack, the current position included. ofKind() and
 * findText() then search the list in call order.
 */
#include "draw/RecordingSurface.h"

namespace termalis {

RecordingSurface::Operation RecordingSurface::make(Kind kind) const {
  Operation op;
  op.kind = kind;
  op.pen = state_.pen;
  op.penWidth = state_.penWidth;
  op.brush = state_.brush;
  op.font = state_.font;
  op.opaqueText = state_.opaqueText;
  return op;
}

void RecordingSurface::save() {
  saved_.push_back(state_);
  ++depth_;
  operations_.push_back(make(Kind::Save));
}

void RecordingSurface::restore() {
  // A restore without a save leaves the state alone but is still recorded and counted: one save
  // and two restores bring depth_ to -1.
  if (!saved_.empty()) {
    state_ = saved_.back();
    saved_.pop_back();
  }
  --depth_;
  operations_.push_back(make(Kind::Restore));
}

void RecordingSurface::setPen(Rgb colour, int width) {
  state_.pen = colour;
  state_.penWidth = width;
  operations_.push_back(make(Kind::Pen));
}

void RecordingSurface::setBrush(Rgb colour) {
  state_.brush = colour;
  operations_.push_back(make(Kind::Brush));
}

void RecordingSurface::setFont(const FontRequest& font) {
  state_.font = font;
  operations_.push_back(make(Kind::Font));
}

// Only the opaque flag is recorded; the colour is dropped.
void RecordingSurface::setTextBackground(bool opaque, Rgb /*colour*/) {
  state_.opaqueText = opaque;
  operations_.push_back(make(Kind::TextBackground));
}

void RecordingSurface::moveTo(int x, int y) {
  state_.x = x;
  state_.y = y;
  Operation op = make(Kind::MoveTo);
  op.x = x;
  op.y = y;
  operations_.push_back(op);
}

void RecordingSurface::lineTo(int x, int y) {
  // The start is read before the position moves on: after moveTo(5, 5) and lineTo(9, 5), the next
  // line is recorded as starting at (9, 5).
  Operation op = make(Kind::LineTo);
  op.fromX = state_.x;
  op.fromY = state_.y;
  op.x = x;
  op.y = y;
  operations_.push_back(op);
  state_.x = x;
  state_.y = y;
}

void RecordingSurface::rectangle(Rect r) {
  Operation op = make(Kind::Rectangle);
  op.rect = r;
  operations_.push_back(op);
}

void RecordingSurface::fillRect(Rect r) {
  Operation op = make(Kind::FillRect);
  op.rect = r;
  operations_.push_back(op);
}

void RecordingSurface::textOut(int x, int y, std::string_view utf8) {
  Operation op = make(Kind::Text);
  op.x = x;
  op.y = y;
  op.text = std::string(utf8);
  operations_.push_back(op);
}

std::vector<RecordingSurface::Operation> RecordingSurface::ofKind(Kind kind) const {
  std::vector<Operation> selected;
  for (const auto& op : operations_) {
    if (op.kind == kind) selected.push_back(op);
  }
  return selected;
}

// The pointer reaches into operations_, so the next recorded call may leave it dangling.
const RecordingSurface::Operation* RecordingSurface::findText(std::string_view text) const {
  for (const auto& op : operations_) {
    if (op.kind == Kind::Text && op.text == text) return &op;
  }
  return nullptr;
}

}  // namespace termalis
