#pragma once

#include <X11/Xlib.h>

#include <chrono>

#include "platform/WindowSystem.h"
#include "platform/x11/X11Display.h"

namespace morvane {

// The window questions answered from the X server and the window manager's hints. A window is
// named by its client window (the one holding WM_STATE), never by the manager's frame. Every
// rectangle is relative to the primary monitor. A window that vanishes between two calls is
// simply gone: empty rectangles, no title, not visible.
class X11WindowSystem : public WindowSystem {
 public:
  explicit X11WindowSystem(X11Display& display);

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

 private:
  struct Atoms {
    Atom activeWindow, supportingWmCheck, wmState, netWmState, netWmStateHidden, frameExtents,
        netWmName, utf8String, windowType, windowTypeDock, windowTypeDesktop;
  };

  bool hasWindowManager();
  // The client inside a child of the root window: the window itself or the first descendant
  // holding WM_STATE; 0 when there is none.
  Window clientOf(Window topLevel);
  Window focusedClient();
  // The client area in root coordinates; `border` receives the window's border width.
  std::optional<Rect> clientOnRoot(Window window, int* border = nullptr);
  Rect relativeToPrimary(Rect onRoot);
  bool hasWmStateAtom(Window window, Atom state);
  // Takes the shadow band that a self-decorated window paints inside its own window off `rect`;
  // false when the window announces none.
  bool leaveOutShadowBand(Window window, Rect& rect);
  bool waitUntilActive(Window window, std::chrono::milliseconds timeout);

  Display* display_;
  Window root_;
  Atoms atoms_;
  Atom netWmPid_;
  Atom gtkFrameExtents_;
};

}  // namespace morvane
