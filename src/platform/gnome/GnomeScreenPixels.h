#pragma once

#include "platform/gnome/GnomeWindowSystem.h"
#include "platform/gnome/ShellExtension.h"
#include "platform/wayland/CompositorScreenPixels.h"

namespace morvane {

// The primary monitor's pixels as the shell draws them for our extension, with the cursor drawn
// in by the shell when asked; they arrive while the program goes on.
class GnomeScreenPixels final : public ArrivingCompositorPixels {
 public:
  GnomeScreenPixels(ShellExtension& shell, GnomeWindowSystem& windows)
      : shell_(shell), windows_(windows) {}

  std::unique_ptr<ArrivingPixels> startCopy(const Rect& area, const Bgr24View& target,
                                            bool withCursor) override;

 private:
  ShellExtension& shell_;
  GnomeWindowSystem& windows_;
};

}  // namespace morvane
