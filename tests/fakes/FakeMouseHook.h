/*
 * Keeps the one handler given to install and calls it when a test releases a button; a refused
 * install leaves an earlier handler in place.
 */
#pragma once

#include "platform/MouseHook.h"

namespace morvane {

class FakeMouseHook : public MouseHook {
 public:
  bool available = true;
  ReleaseHandler onRelease;

  bool install(ReleaseHandler handler) override {
    if (!available) return false;
    onRelease = std::move(handler);
    return true;
  }
  void uninstall() override { onRelease = nullptr; }
  bool installed() const { return static_cast<bool>(onRelease); }
  void release(MouseButton button) {
    if (onRelease) onRelease(button);
  }
};

}  // namespace morvane
