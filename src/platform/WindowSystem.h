#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace morvane {

// The window questions the capture logic asks. Coordinates are relative to the primary screen.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The top-level window the user works in, or 0.
  virtual WindowId foregroundWindow() = 0;
  // The next top-level window below `window` in the stacking order; 0 after the last.
  virtual WindowId nextWindowBelow(WindowId window) = 0;
  // Every top-level window, topmost first.
  virtual std::vector<WindowId> topLevelWindows() = 0;
  virtual bool isVisible(WindowId window) = 0;
  virtual bool isMinimised(WindowId window) = 0;
  // Panels, docks and the desktop itself.
  virtual bool isTaskbar(WindowId window) = 0;
  // The outer rectangle including the decoration; empty when the window is gone.
  virtual std::optional<Rect> windowRect(WindowId window) = 0;
  // The client area in screen coordinates; empty when the window is gone.
  virtual std::optional<Rect> clientRect(WindowId window) = 0;
  // (0, 0, width, height) of the primary screen.
  virtual Rect primaryScreen() = 0;
  // The title in the system code page; empty when there is none.
  virtual std::string windowTitle(WindowId window) = 0;
  virtual std::string windowClass(WindowId window) = 0;
  // Brings the window to the foreground; false when the window system refused or timed out.
  virtual bool bringToFront(WindowId window) = 0;
  // Asks for the window to come to the foreground and returns without waiting for it; false when
  // the request could not be made.
  virtual bool requestForeground(WindowId window) = 0;
  // The process that owns the window; -1 when it does not say.
  virtual int processId(WindowId window) = 0;
  // A window of this program itself (a menu, a message box, the settings dialog).
  virtual bool isOwnWindow(WindowId window) = 0;
};

}  // namespace morvane
