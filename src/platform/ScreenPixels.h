#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// The mouse cursor as currently shown: premultiplied ARGB pixels, top row first.
struct CursorImage {
  int width = 0;
  int height = 0;
  Point hotspot;
  Point position;  // pointer position relative to the primary screen
  std::vector<std::uint32_t> argb;
};

class ScreenPixels {
 public:
  virtual ~ScreenPixels() = default;

  // Copies the displayed pixels of `area` (inside the primary screen, same size as `target`)
  // into `target`. False when the pixels could not be read.
  virtual bool copyScreen(const Rect& area, const Bgr24View& target) = 0;
  // The current cursor; empty when there is none.
  virtual std::optional<CursorImage> currentCursor() = 0;
  // Window systems that never show the cursor's picture on its own draw it into the copy
  // instead; where this is true the cursor comes with copyScreenWithCursor, not currentCursor.
  virtual bool drawsCursorIntoCopies() const { return false; }
  virtual bool copyScreenWithCursor(const Rect& area, const Bgr24View& target) {
    return copyScreen(area, target);
  }
};

}  // namespace morvane
