#pragma once

#include "platform/Desktop.h"
#include "platform/kde/KGlobalAccelHotKeys.h"
#include "platform/kde/KdeScreenPixels.h"
#include "platform/kde/KdeWindowSystem.h"
#include "platform/wayland/DataControlClipboard.h"
#include "platform/wayland/NoMouseHook.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutputs.h"
#include "platform/wayland/XkbKeyboardKeys.h"

namespace morvane {

// A KDE Plasma session: pictures, hot keys and windows over KWin's D-Bus interfaces, the
// clipboard over our own Wayland connection. Throws std::runtime_error when any of them is
// missing. A copy KWin does not yet know as allowed to take pictures gets its desktop entry.
class KdeDesktop final : public Desktop {
 public:
  KdeDesktop();

  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  void pumpEvents() override { connection_.pumpEvents(); }
  std::string startNotice() const override { return startNotice_; }

 private:
  std::string startNotice_;
  WaylandConnection connection_;
  WaylandOutputs outputs_;
  KdeScreenPixels screen_;
  KdeWindowSystem windows_;
  KGlobalAccelHotKeys hotKeys_;
  NoMouseHook mouseHook_;
  DataControlClipboard clipboard_;
  XkbKeyboardKeys keyboardKeys_;
};

}  // namespace morvane
