#pragma once

#include "platform/Desktop.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinHotKeys.h"
#include "platform/win32/WinKeyboardKeys.h"
#include "platform/win32/WinMouseHook.h"
#include "platform/win32/WinScreenPixels.h"
#include "platform/win32/WinWindowSystem.h"

namespace morvane {

// The Windows desktop. Its services talk to the system through windows of the thread that makes
// them, whose message loop delivers their events.
class WinDesktop final : public Desktop {
 public:
  WindowSystem& windows() override { return windows_; }
  ScreenPixels& screen() override { return screen_; }
  HotKeys& hotKeys() override { return hotKeys_; }
  MouseHook& mouseHook() override { return mouseHook_; }
  Clipboard& clipboard() override { return clipboard_; }
  KeyboardKeys& keyboardKeys() override { return keyboardKeys_; }
  // Hands every message waiting for this thread's windows to them.
  void pumpEvents() override;

 private:
  WinWindowSystem windows_;
  WinScreenPixels screen_;
  WinHotKeys hotKeys_;
  WinMouseHook mouseHook_;
  WinClipboard clipboard_;
  WinKeyboardKeys keyboardKeys_;
};

}  // namespace morvane
