#pragma once

#include <windows.h>

#include "platform/WindowSystem.h"

namespace morvane {

// Top-level windows of the desktop. The primary monitor's top-left corner is the origin of the
// system's screen coordinates, so they need no conversion. Titles and classes come through the
// wide API, converted to the system code page the core works in.
class WinWindowSystem final : public WindowSystem {
 public:
  WindowId foregroundWindow() override;
  WindowId nextWindowBelow(WindowId window) override;
  std::vector<WindowId> topLevelWindows() override;
  bool isVisible(WindowId window) override;
  bool isMinimised(WindowId window) override;
  bool isTaskbar(WindowId window) override;
  std::optional<Rect> windowRect(WindowId window) override;
  std::optional<Rect> clientRect(WindowId window) override;
  Rect primaryScreen() override;
  std::string windowTitle(WindowId window) override;
  std::string windowClass(WindowId window) override;
  bool bringToFront(WindowId window) override;
  bool requestForeground(WindowId window) override;
  int processId(WindowId window) override;
  bool isOwnWindow(WindowId window) override;
};

inline HWND HandleOf(WindowId window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

inline WindowId IdOf(HWND window) {
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace morvane
