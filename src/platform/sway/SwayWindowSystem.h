#pragma once

#include <QObject>

#include <optional>

#include "platform/WindowSystem.h"
#include "platform/sway/SwayIpc.h"
#include "platform/sway/SwayTree.h"

namespace morvane {

// Windows as the compositor's layout tree has them. The tree is read once per turn of the event
// loop: the several questions of one capture see the same moment, the next capture a fresh one.
// Coordinates are relative to the primary output, the one under the focused window.
class SwayWindowSystem final : public WindowSystem {
 public:
  explicit SwayWindowSystem(const std::string& socketPath) : ipc_(socketPath) {}

  WindowId foregroundWindow() override;
  WindowId nextWindowBelow(WindowId window) override;
  std::vector<WindowId> topLevelWindows() override;
  bool isVisible(WindowId window) override;
  bool isMinimised(WindowId window) override;
  bool isTaskbar(WindowId) override { return false; }  // panels are layer surfaces, no windows
  std::optional<Rect> windowRect(WindowId window) override;
  std::optional<Rect> clientRect(WindowId window) override;
  Rect primaryScreen() override;
  std::string windowTitle(WindowId window) override;
  std::string windowClass(WindowId window) override;
  bool bringToFront(WindowId window) override;
  bool requestForeground(WindowId window) override;
  int processId(WindowId window) override;
  bool isOwnWindow(WindowId window) override;

  // The primary output in layout coordinates; nothing when the compositor shows no output.
  std::optional<SwayOutput> primaryOutput();

 private:
  const SwayTree& tree();
  const SwayWindow* find(WindowId window) { return tree().find(window); }
  std::optional<Rect> onPrimary(const Rect& rect);

  SwayIpc ipc_;
  std::optional<SwayTree> tree_;
  QObject turn_;  // the pending end of the tree's turn dies with us
};

}  // namespace morvane
