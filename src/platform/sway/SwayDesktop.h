#pragma once

#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/sway/SwayHotKeys.h"
#include "platform/sway/SwayScreenPixels.h"
#include "platform/sway/SwayWindowSystem.h"
#include "platform/wayland/DataControlClipboard.h"
#include "platform/wayland/NoMouseHook.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/XkbKeyboardKeys.h"

namespace morvane {

// A sway session: windows and hot keys over the compositor's IPC socket, pictures and the
// clipboard over our own Wayland connection, keys named as the seat's keyboard layout has them.
// Throws std::runtime_error when either is missing.
class SwayDesktop final : public Desktop {
 public:
  // `copyName` and `bindingRecordPath` as SwayHotKeys takes them.
  SwayDesktop(const std::string& socketPath, std::string copyName, std::string bindingRecordPath);

  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  void pumpEvents() override { connection_.pumpEvents(); }

 private:
  WaylandConnection connection_;
  SwayWindowSystem windows_;
  ScreenCopier copier_;
  SwayScreenPixels screen_;
  SwayHotKeys hotKeys_;
  NoMouseHook mouseHook_;
  DataControlClipboard clipboard_;
  XkbKeyboardKeys keyboardKeys_;
};

}  // namespace morvane
