#pragma once

#include "platform/MouseHook.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11RawInput.h"

namespace morvane {

// Mouse-button releases anywhere on the desktop, read from the raw events of the master pointers.
// Nothing is grabbed: every click still reaches its window. The wheel's buttons never count.
class X11MouseHook : public MouseHook {
 public:
  X11MouseHook(X11Display& display, X11RawInput& rawInput);
  ~X11MouseHook() override;
  X11MouseHook(const X11MouseHook&) = delete;
  X11MouseHook& operator=(const X11MouseHook&) = delete;

  bool install(ReleaseHandler handler) override;
  void uninstall() override;

 private:
  void onRelease(const X11RawInput::Event& event);

  X11Display& display_;
  X11RawInput& rawInput_;
  int subscription_ = 0;
  ReleaseHandler onRelease_;
};

}  // namespace morvane
