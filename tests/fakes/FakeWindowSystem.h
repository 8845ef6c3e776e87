/*
 * Simulates a desktop's windows from plain data. Queries by id go through find, so an unknown id
 * reads as invisible, untitled and without rectangles. The two ways of raising a window log the id
 * before deciding on it, and on success change at most foreground; the order of the list stays as
 * the test set it.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace morvane {

// A desktop described by a list of windows, topmost first.
class FakeWindowSystem : public WindowSystem {
 public:
  struct Window {
    WindowId id = 0;
    Rect frame;
    Rect client;
    std::string title;
    std::string className;
    bool visible = true;
    bool minimised = false;
    bool taskbar = false;
    int processId = 100;
    bool own = false;
  };

  std::vector<Window> windows;  // topmost first
  WindowId foreground = 0;
  Rect screen{0, 0, 1920, 1080};
  bool acceptBringToFront = true;
  std::vector<WindowId> broughtToFront;
  std::vector<WindowId> requested;
  // Whether a requested window is in front at once, or only when a test puts it there.
  bool foregroundAfterRequest = true;

  WindowId foregroundWindow() override { return foreground; }
  WindowId nextWindowBelow(WindowId window) override {
    // The last window has nothing below it, so the loop stops one short: with ids 5, 7, 9, asking
    // for 7 gives 9, while 9 or an unknown id gives 0. Adding to i instead of subtracting from
    // size() keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
      if (windows[i].id == window) return windows[i + 1].id;
    }
    return 0;
  }
  std::vector<WindowId> topLevelWindows() override {
    std::vector<WindowId> ids;
    for (const auto& w : windows) ids.push_back(w.id);
    return ids;
  }
  bool isVisible(WindowId window) override { return find(window) && find(window)->visible; }
  bool isMinimised(WindowId window) override { return find(window) && find(window)->minimised; }
  bool isTaskbar(WindowId window) override { return find(window) && find(window)->taskbar; }
  std::optional<Rect> windowRect(WindowId window) override {
    if (const auto* w = find(window)) return w->frame;
    return std::nullopt;
  }
  std::optional<Rect> clientRect(WindowId window) override {
    if (const auto* w = find(window)) return w->client;
    return std::nullopt;
  }
  Rect primaryScreen() override { return screen; }
  std::string windowTitle(WindowId window) override {
    const auto* w = find(window);
    return w ? w->title : std::string();
  }
  std::string windowClass(WindowId window) override {
    const auto* w = find(window);
    return w ? w->className : std::string();
  }
  bool bringToFront(WindowId window) override {
    broughtToFront.push_back(window);
    if (!acceptBringToFront || !find(window)) return false;
    foreground = window;
    return true;
  }

  bool requestForeground(WindowId window) override {
    requested.push_back(window);
    if (!acceptBringToFront || !find(window)) return false;
    // True means that the request was accepted, not that the window is in front: with the flag
    // off, foreground stays as it was.
    if (foregroundAfterRequest) foreground = window;
    return true;
  }
  int processId(WindowId window) override { return find(window) ? find(window)->processId : -1; }
  bool isOwnWindow(WindowId window) override { return find(window) && find(window)->own; }

  // The pointer leads into the vector, so adding or removing windows can invalidate it. If ids
  // repeat, the topmost window wins.
  Window* find(WindowId id) {
    for (auto& w : windows) {
      if (w.id == id) return &w;
    }
    return nullptr;
  }
};

}  // namespace morvane
