#include "capture/PreviousWindow.h"

#include "text/TextRules.h"

namespace morvane {
namespace {

constexpr std::size_t kTitleBytes = 255;

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return LowerCase(a) == LowerCase(b);
}

// A window whose class and title equal the given ones, ignoring case; an empty one is not asked.
WindowId findWindow(WindowSystem& windows, const std::string& className, const std::string& title) {
  for (const WindowId window : windows.topLevelWindows()) {
    if (!className.empty() && !equalIgnoringCase(windows.windowClass(window), className)) continue;
    if (!title.empty() && !equalIgnoringCase(windows.windowTitle(window), title)) continue;
    return window;
  }
  return 0;
}

bool waitForForeground(WindowSystem& windows, WindowId window, const ForegroundWait& wait) {
  const auto deadline = wait.clock.monotonicNow() + wait.timeout;
  while (windows.foregroundWindow() != window) {
    if (wait.clock.monotonicNow() >= deadline || !wait.processEvents()) return false;
  }
  return true;
}

}  // namespace

// The walk starts at the top of the stack: the tray icon takes no focus, so there is no window of
// ours in front to start below. Our own windows (the settings dialog, a message box) are passed
// over, since the user came to the tray from another program's window. So is every window not
// shown; on X11 that takes in minimised windows, which the window manager unmaps, so a window
// the user put away is never brought back and captured in place of the one just worked in.
std::string PreviousWindowTitle(WindowSystem& windows) {
  for (const WindowId window : windows.topLevelWindows()) {
    if (windows.isOwnWindow(window) || !windows.isVisible(window) || windows.isTaskbar(window)) {
      continue;
    }
    return std::string(CutToBytes(windows.windowTitle(window), kTitleBytes));
  }
  return {};
}

bool ActivateApp(WindowSystem& windows, const std::string& title, const std::string& className,
                 int processId, const ForegroundWait& wait) {
  TApp app{0, processId, title};
  if (!title.empty() || !className.empty()) app.Wnd = findWindow(windows, className, title);
  if (app.Wnd == 0) {
    for (const WindowId window : windows.topLevelWindows()) {
      if (!EnumAppWindow(windows, window, app)) break;
    }
  }
  if (app.Wnd == 0) return false;
  if (!windows.requestForeground(app.Wnd)) return false;
  return waitForForeground(windows, app.Wnd, wait);
}

// The whole title is compared, not a cut copy, so a window whose title is longer than the search
// title's limit is still found by its beginning.
bool EnumAppWindow(WindowSystem& windows, WindowId window, TApp& app) {
  if (!app.Title.empty()) {
    if (windows.windowTitle(window).starts_with(app.Title)) {
      app.Wnd = window;
      return false;
    }
  } else if (app.ProcessId >= 0 && windows.processId(window) == app.ProcessId) {
    app.Wnd = window;
    return false;
  }
  return true;
}

}  // namespace morvane
