#pragma once

#include "platform/gnome/DesktopOnlyWindows.h"
#include "platform/gnome/ScreenshotPortal.h"
#include "platform/wayland/CompositorScreenPixels.h"

namespace morvane {

// The primary monitor's pixels through the desktop's Screenshot portal, which draws no cursor.
class PortalScreenPixels final : public CompositorScreenPixels {
 public:
  explicit PortalScreenPixels(DesktopOnlyWindows& windows) : windows_(windows) {}

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) override;

  DesktopOnlyWindows& windows_;
  ScreenshotPortal portal_;
};

}  // namespace morvane
