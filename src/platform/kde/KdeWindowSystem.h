#pragma once

#include "platform/WindowSystem.h"
#include "platform/kde/KWinWindowReports.h"
#include "platform/kde/KdeScreenPixels.h"

namespace morvane {

// Windows as KWin last reported them, so that a capture asks KWin nothing. Coordinates are
// relative to the primary output; the screen's size is that output's.
class KdeWindowSystem final : public WindowSystem {
 public:
  explicit KdeWindowSystem(const KdeScreenPixels& screen) : screen_(screen) {}

  WindowId foregroundWindow() override { return reports_.record().active(); }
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
  bool requestForeground(WindowId window) override { return reports_.activate(window); }
  int processId(WindowId window) override;
  bool isOwnWindow(WindowId window) override;

 private:
  const KWinWindow* find(WindowId window) const { return reports_.record().find(window); }
  std::optional<Rect> onPrimary(const Rect& rect) const;

  const KdeScreenPixels& screen_;
  KWinWindowReports reports_;
};

}  // namespace morvane
