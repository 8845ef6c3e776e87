#pragma once

#include <string>

#include "platform/Desktop.h"
#include "platform/WindowSystem.h"

namespace morvane {

// A session that tells no program which window has the focus nor where windows lie: the whole
// primary screen stands in for the focused window, and the user hears why once, at the first
// capture of a window.
class DesktopOnlyWindows final : public WindowSystem {
 public:
  static constexpr WindowId kDesktop = 1;

  void setTell(Desktop::Tell tell) { tell_ = std::move(tell); }

  WindowId foregroundWindow() override { return kDesktop; }
  WindowId nextWindowBelow(WindowId) override { return 0; }
  std::vector<WindowId> topLevelWindows() override { return {kDesktop}; }
  bool isVisible(WindowId window) override { return window == kDesktop; }
  bool isMinimised(WindowId) override { return false; }
  bool isTaskbar(WindowId) override { return false; }
  std::optional<Rect> windowRect(WindowId window) override;
  std::optional<Rect> clientRect(WindowId window) override;
  // Throws std::runtime_error when the toolkit knows no screen.
  Rect primaryScreen() override;
  std::string windowTitle(WindowId) override { return {}; }
  std::string windowClass(WindowId) override { return {}; }
  bool bringToFront(WindowId) override { return false; }
  bool requestForeground(WindowId) override { return false; }
  int processId(WindowId) override { return -1; }
  bool isOwnWindow(WindowId) override { return false; }

  // The primary monitor in the layout of all monitors.
  Rect primaryMonitor();
  // The width and height of the layout of all monitors.
  Point layoutSize();

 private:
  Desktop::Tell tell_;
  bool told_ = false;
};

}  // namespace morvane
