#pragma once

#include "platform/Desktop.h"
#include "platform/gnome/DesktopOnlyWindows.h"
#include "platform/gnome/PortalScreenPixels.h"
#include "platform/wayland/NoClipboard.h"
#include "platform/wayland/NoHotKeys.h"
#include "platform/wayland/NoMouseHook.h"
#include "platform/wayland/XkbKeyboardKeys.h"

namespace morvane {

// A GNOME Shell session before our extension serves us: the shell lets a program see only the
// whole screen, through the desktop's Screenshot portal. No window, global key, button or
// clipboard change reaches us; the desktop stands in for every window.
class GnomePortalDesktop final : public Desktop {
 public:
  GnomePortalDesktop() : screen_(windows_) {}

  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  void pumpEvents() override {}
  void setTell(Tell tell) override { windows_.setTell(std::move(tell)); }
  std::string clipboardUnavailable() const override { return "要拡張機能"; }

 private:
  DesktopOnlyWindows windows_;
  PortalScreenPixels screen_;
  NoHotKeys hotKeys_;
  NoMouseHook mouseHook_;
  NoClipboard clipboard_;
  XkbKeyboardKeys keyboardKeys_;
};

}  // namespace morvane
