#pragma once

#include <functional>

#include "platform/Desktop.h"
#include "platform/x11/QtClipboard.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11KeyboardKeys.h"
#include "platform/x11/X11MouseHook.h"
#include "platform/x11/X11RawInput.h"
#include "platform/x11/X11ScreenPixels.h"
#include "platform/x11/X11WindowSystem.h"

namespace morvane {

// An X11 session, or a Wayland one reached through XWayland. Throws std::runtime_error when the
// display cannot be opened.
class X11Desktop final : public Desktop {
 public:
  // `ownKeyboard` tells when a key press belongs to our own open menu instead of a hot key.
  explicit X11Desktop(std::function<bool()> ownKeyboard);

  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  void pumpEvents() override { display_.pumpEvents(); }

 private:
  // The connection is hooked into the event loop before any service on it is made.
  struct DispatchedDisplay : X11Display {
    DispatchedDisplay() { dispatchEventsInQtLoop(); }
  };

  DispatchedDisplay display_;
  X11WindowSystem windows_;
  X11ScreenPixels screen_;
  X11RawInput rawInput_;
  X11HotKeys hotKeys_;
  X11MouseHook mouseHook_;
  QtClipboard clipboard_;
  X11KeyboardKeys keyboardKeys_;
};

}  // namespace morvane
