#pragma once

#include <cstring>
#include <functional>
#include <memory>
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

  // With arriveLater, copies are started and their pixels written (as copyScreen writes them)
  // only when their arrival is waited for.
  bool arriveLater = false;
  std::unique_ptr<ArrivingPixels> startCopy(const Rect& area, const Bgr24View& target,
                                            bool) override {
    if (!arriveLater) return nullptr;
    return std::make_unique<Arrival>(*this, area, target);
  }

 private:
  class Arrival final : public ArrivingPixels {
   public:
    Arrival(FakeScreenPixels& screen, Rect area, Bgr24View target)
        : screen_(screen), area_(area), target_(target) {}
    bool wait() override { return screen_.copyScreen(area_, target_); }

   private:
    FakeScreenPixels& screen_;
    Rect area_;
    Bgr24View target_;
  };
};

}  // namespace morvane
