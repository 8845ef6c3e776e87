#pragma once

#include "platform/sway/SwayWindowSystem.h"
#include "platform/wayland/CompositorScreenPixels.h"
#include "platform/wayland/ScreenCopier.h"

namespace morvane {

// The pixels of the output under the focused window, by screen copy.
class SwayScreenPixels final : public CompositorScreenPixels {
 public:
  SwayScreenPixels(SwayWindowSystem& windows, ScreenCopier& copier)
      : windows_(windows), copier_(copier) {}

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) override {
    const std::optional<SwayOutput> output = windows_.primaryOutput();
    return output && copier_.copy(output->name, area, withCursor, target);
  }

  SwayWindowSystem& windows_;
  ScreenCopier& copier_;
};

}  // namespace morvane
