#pragma once

#include "platform/MouseHook.h"

namespace morvane {

// Wayland gives no client the pointer's buttons outside its own windows: the hook never installs,
// and the settings dialog hides the mouse-click capture.
class NoMouseHook final : public MouseHook {
 public:
  bool install(ReleaseHandler) override { return false; }
  void uninstall() override {}
};

}  // namespace morvane
