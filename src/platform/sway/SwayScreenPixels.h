#pragma once

#include "platform/ScreenPixels.h"
#include "platform/sway/SwayWindowSystem.h"
#include "platform/wayland/ScreenCopier.h"

namespace morvane {

// The primary output's pixels, copied by the compositor with the cursor drawn in when asked: a
// Wayland client never sees the cursor's picture on its own.
class SwayScreenPixels final : public ScreenPixels {
 public:
  SwayScreenPixels(SwayWindowSystem& windows, ScreenCopier& copier)
      : windows_(windows), copier_(copier) {}

  bool copyScreen(const Rect& area, const Bgr24View& target) override {
    return copy(area, target, false);
  }
  std::optional<CursorImage> currentCursor() override { return std::nullopt; }
  bool drawsCursorIntoCopies() const override { return true; }
  bool copyScreenWithCursor(const Rect& area, const Bgr24View& target) override {
    return copy(area, target, true);
  }

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) {
    const std::optional<SwayOutput> output = windows_.primaryOutput();
    return output && copier_.copy(output->name, area, withCursor, target);
  }

  SwayWindowSystem& windows_;
  ScreenCopier& copier_;
};

}  // namespace morvane
