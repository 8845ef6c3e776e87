#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "platform/ScreenPixels.h"

namespace morvane {

// A screen whose pixel at (x, y) is given by a function; remembers every copied rectangle.
class FakeScreenPixels : public ScreenPixels {
 public:
  struct Bgr {
    std::uint8_t b, g, r;
  };
  std::function<Bgr(int x, int y)> pixelAt = [](int x, int y) {
    return Bgr{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
               static_cast<std::uint8_t>(x + y)};
  };
  std::optional<CursorImage> cursor;
  bool failCopy = false;
  std::vector<Rect> copied;
  int cursorQueries = 0;

  bool copyScreen(const Rect& area, const Bgr24View& target) override {
    copied.push_back(area);
    if (failCopy) return false;
    for (int y = 0; y < target.height; ++y) {
      std::uint8_t* row = target.row(y);
      for (int x = 0; x < target.width; ++x) {
        const Bgr p = pixelAt(area.left + x, area.top + y);
        row[3 * x] = p.b;
        row[3 * x + 1] = p.g;
        row[3 * x + 2] = p.r;
      }
    }
    return true;
  }
  std::optional<CursorImage> currentCursor() override {
    ++cursorQueries;
    return cursor;
  }
};

}  // namespace morvane
