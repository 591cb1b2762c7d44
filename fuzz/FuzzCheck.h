#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "draw/DrawingSurface.h"

// A broken property ends the run as a crash, with the condition and its line.
#define FUZZ_CHECK(condition)                                                        \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)

namespace termalis {

// True when the text holds "nan" or "inf" in any case: what printf makes of a
// value that is not finite, which the program must never show or write.
inline bool ContainsNonFiniteWord(std::string_view text) {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = lower(text[i]), b = lower(text[i + 1]), c = lower(text[i + 2]);
    if ((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')) return true;
  }
  return false;
}

// A surface that keeps nothing and checks every call: saves balanced, no
// text with a non-finite number, and coordinates near the chart (damaged
// values are clamped far off the page, never wrapped around).
class CheckingSurface : public DrawingSurface {
public:
  ~CheckingSurface() override { FUZZ_CHECK(depth_ == 0); }
  void save() override { ++depth_; }
  void restore() override {
    FUZZ_CHECK(depth_ > 0);
    --depth_;
  }
  void setPen(Rgb, int width) override { FUZZ_CHECK(width >= 0); }
  void setBrush(Rgb) override {}
  void setFont(const FontRequest& font) override { FUZZ_CHECK(font.height > 0); }
  void setTextBackground(bool, Rgb) override {}
  void moveTo(int x, int y) override { point(x, y); }
  void lineTo(int x, int y) override { point(x, y); }
  void rectangle(Rect r) override { area(r); }
  void fillRect(Rect r) override { area(r); }
  void textOut(int x, int y, std::string_view utf8) override {
    point(x, y);
    FUZZ_CHECK(!ContainsNonFiniteWord(utf8));
    ++texts;
  }
  int texts = 0;

private:
  static constexpr int Far = 2'000'000;
  static void point(int x, int y) { FUZZ_CHECK(x > -Far && x < Far && y > -Far && y < Far); }
  static void area(Rect r) {
    point(r.left, r.top);
    point(r.right, r.bottom);
  }
  int depth_ = 0;
};

}  // namespace termalis
