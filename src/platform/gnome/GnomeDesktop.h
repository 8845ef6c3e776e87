#pragma once

#include "platform/Desktop.h"
#include "platform/gnome/GnomeClipboard.h"
#include "platform/gnome/GnomeHotKeys.h"
#include "platform/gnome/GnomeMouseHook.h"
#include "platform/gnome/GnomeScreenPixels.h"
#include "platform/gnome/GnomeWindowSystem.h"
#include "platform/gnome/ShellExtension.h"
#include "platform/wayland/XkbKeyboardKeys.h"

namespace morvane {

// A GNOME Shell session served by our own shell extension: windows, pictures, hot keys, the
// clipboard and button releases all come from inside the shell over D-Bus. Throws
// std::runtime_error when the extension does not answer.
class GnomeDesktop final : public Desktop {
 public:
  GnomeDesktop();

  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  // The shell's signals come through the toolkit's own bus connection, served by its loop.
  void pumpEvents() override {}

 private:
  ShellExtension shell_;
  GnomeWindowSystem windows_;
  GnomeScreenPixels screen_;
  GnomeHotKeys hotKeys_;
  GnomeMouseHook mouseHook_;
  GnomeClipboard clipboard_;
  XkbKeyboardKeys keyboardKeys_;
};

}  // namespace morvane
