#pragma once

#include "platform/gnome/GnomeWindowSystem.h"
#include "platform/gnome/ShellExtension.h"
#include "platform/wayland/CompositorScreenPixels.h"

namespace morvane {

// The primary monitor's pixels as the shell draws them for our extension, with the cursor drawn
// in by the shell when asked.
class GnomeScreenPixels final : public CompositorScreenPixels {
 public:
  GnomeScreenPixels(ShellExtension& shell, GnomeWindowSystem& windows)
      : shell_(shell), windows_(windows) {}

 private:
  bool copy(const Rect& area, const Bgr24View& target, bool withCursor) override;

  ShellExtension& shell_;
  GnomeWindowSystem& windows_;
};

}  // namespace morvane
