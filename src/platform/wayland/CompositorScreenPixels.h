#pragma once

#include <memory>
#include <optional>

#include "platform/ScreenPixels.h"

namespace morvane {

// Pixels the compositor copies for us, with the cursor drawn in by the compositor when asked: a
// Wayland client never sees the cursor's picture on its own.
class CompositorScreenPixels : public ScreenPixels {
 public:
  bool copyScreen(const Rect& area, const Bgr24View& target) final {
    return copy(area, target, false);
  }
  std::optional<CursorImage> currentCursor() final { return std::nullopt; }
  bool drawsCursorIntoCopies() const final { return true; }
  bool copyScreenWithCursor(const Rect& area, const Bgr24View& target) final {
    return copy(area, target, true);
  }

 private:
  // Copies `area` of the primary output into `target`; false when it could not be read.
  virtual bool copy(const Rect& area, const Bgr24View& target, bool withCursor) = 0;
};

// Pixels the compositor renders and sends a while after they were asked for: a copy made at
// once is one started and waited for.
class ArrivingCompositorPixels : public CompositorScreenPixels {
 public:
  std::unique_ptr<ArrivingPixels> startCopy(const Rect& area, const Bgr24View& target,
                                            bool withCursor) override = 0;

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) final {
    const std::unique_ptr<ArrivingPixels> arriving = startCopy(area, target, withCursor);
    return arriving && arriving->wait();
  }
};

}  // namespace morvane
