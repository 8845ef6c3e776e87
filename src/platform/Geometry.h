#pragma once

#include <cstdint>

namespace morvane {

// A top-level window of the desktop; 0 names no window.
using WindowId = std::uint64_t;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Edges in pixels relative to the primary screen's top-left corner; right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return width() <= 0 || height() <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace morvane
