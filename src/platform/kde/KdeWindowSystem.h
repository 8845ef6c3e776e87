#pragma once

#include "platform/WindowSystem.h"
#include "platform/kde/KdeScreenPixels.h"

namespace morvane {

// Windows on KWin are not asked for yet: no window is known, so a window capture takes the
// whole primary screen, and the screen's size is the primary output's.
class KdeWindowSystem final : public WindowSystem {
 public:
  explicit KdeWindowSystem(const KdeScreenPixels& screen) : screen_(screen) {}

  WindowId foregroundWindow() override { return 0; }
  WindowId nextWindowBelow(WindowId) override { return 0; }
  std::vector<WindowId> topLevelWindows() override { return {}; }
  bool isVisible(WindowId) override { return false; }
  bool isMinimised(WindowId) override { return false; }
  bool isTaskbar(WindowId) override { return false; }
  std::optional<Rect> windowRect(WindowId) override { return std::nullopt; }
  std::optional<Rect> clientRect(WindowId) override { return std::nullopt; }
  Rect primaryScreen() override {
    const WaylandOutputs::Output* output = screen_.primaryOutput();
    return output ? Rect{0, 0, output->logical.width(), output->logical.height()} : Rect{};
  }
  std::string windowTitle(WindowId) override { return {}; }
  std::string windowClass(WindowId) override { return {}; }
  bool bringToFront(WindowId) override { return false; }
  bool requestForeground(WindowId) override { return false; }
  int processId(WindowId) override { return -1; }
  bool isOwnWindow(WindowId) override { return false; }

 private:
  const KdeScreenPixels& screen_;
};

}  // namespace morvane
