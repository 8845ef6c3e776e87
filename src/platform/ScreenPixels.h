#pragma once

#include <cstdint>
#include <memory>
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

// The pixels of a copy that are still on their way into its target.
class ArrivingPixels {
 public:
  // Waits for the copy to end, so that the target is never written after.
  virtual ~ArrivingPixels() = default;
  // Blocks, on any thread, until every pixel is in the target; false when they could not be
  // read. Throws std::runtime_error with the user's message when the copy was refused. Called
  // once.
  virtual bool wait() = 0;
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
  // Where pixels come a while after they were asked for (a compositor that renders the picture
  // and sends it through a pipe): asks for `area` as the screen shows it now, with the cursor
  // drawn in when `withCursor`, and returns what waits for the pixels, which are written into
  // `target` meanwhile; the target stays untouched by anyone else until then. Nothing where
  // copies are only made at once, by copyScreen.
  virtual std::unique_ptr<ArrivingPixels> startCopy(const Rect& /*area*/,
                                                    const Bgr24View& /*target*/,
                                                    bool /*withCursor*/) {
    return nullptr;
  }
};

}  // namespace morvane
