#pragma once

#include <QObject>

#include <optional>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/gnome/ShellExtension.h"

namespace morvane {

// Windows as the shell reports them through our extension. They are asked for once per turn of
// the event loop: the several questions of one capture see the same moment, the next capture a
// fresh one. Coordinates are relative to the shell's primary monitor.
class GnomeWindowSystem final : public WindowSystem {
 public:
  explicit GnomeWindowSystem(ShellExtension& shell) : shell_(shell) {}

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

  // The primary monitor in the shell's stage coordinates.
  Rect primaryMonitor();

 private:
  struct Moment {
    Rect primary;
    std::vector<ShellWindow> windows;  // topmost first
  };
  const Moment& moment();
  const ShellWindow* find(WindowId window);
  Rect onPrimary(const Rect& rect);

  ShellExtension& shell_;
  std::optional<Moment> moment_;
  QObject turn_;  // the pending end of the moment's turn dies with us
};

}  // namespace morvane
