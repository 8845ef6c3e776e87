/*
 * Answers window questions from one cached snapshot of the shell's windows. moment() fetches it on
 * first need, find() looks a window up by id, and a zero-delay timer drops it once control is back
 * in the event loop; bringToFront drops it early. An unknown id gets false, nothing, empty text, 0
 * or -1.
 */
#include "platform/gnome/GnomeWindowSystem.h"

#include <QTimer>

#include <unistd.h>

#include <algorithm>

namespace morvane {

const GnomeWindowSystem::Moment& GnomeWindowSystem::moment() {
  if (!moment_) {
    // Built apart from moment_, so if either call throws, nothing half filled is kept and the next
    // question asks again.
    Moment now{shell_.primaryMonitor(), shell_.windows()};
    // The shell lists the bottom window first; the searches here want the topmost first.
    std::reverse(now.windows.begin(), now.windows.end());
    moment_ = std::move(now);
    QTimer::singleShot(0, &turn_, [this] { moment_.reset(); });
  }
  return *moment_;
}

// The pointer reaches into the snapshot, so it is good only until moment_ is reset: don't keep it
// across bringToFront or a return to the event loop.
const ShellWindow* GnomeWindowSystem::find(WindowId window) {
  const std::vector<ShellWindow>& windows = moment().windows;
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [&](const ShellWindow& w) { return w.id == window; });
  return found == windows.end() ? nullptr : &*found;
}

Rect GnomeWindowSystem::onPrimary(const Rect& rect) {
  const Rect& primary = moment().primary;
  // With the primary monitor's left edge at 1920, a window from 2000 to 2600 becomes 80 to 680;
  // one further left gets negative values.
  return {rect.left - primary.left, rect.top - primary.top, rect.right - primary.left,
          rect.bottom - primary.top};
}

WindowId GnomeWindowSystem::foregroundWindow() {
  for (const ShellWindow& window : moment().windows) {
    if (window.focused) return window.id;
  }
  return 0;
}

WindowId GnomeWindowSystem::nextWindowBelow(WindowId window) {
  const std::vector<WindowId> windows = topLevelWindows();
  const auto found = std::find(windows.begin(), windows.end(), window);
  // The bottom window and an unknown id both give 0.
  if (found == windows.end() || found + 1 == windows.end()) return 0;
  return *(found + 1);
}

std::vector<WindowId> GnomeWindowSystem::topLevelWindows() {
  std::vector<WindowId> ids;
  for (const ShellWindow& window : moment().windows) ids.push_back(window.id);
  return ids;
}

bool GnomeWindowSystem::isVisible(WindowId window) {
  const ShellWindow* found = find(window);
  return found && found->visible;
}

bool GnomeWindowSystem::isMinimised(WindowId window) {
  const ShellWindow* found = find(window);
  return found && found->minimised;
}

bool GnomeWindowSystem::isTaskbar(WindowId window) {
  const ShellWindow* found = find(window);
  return found && found->panel;
}

std::optional<Rect> GnomeWindowSystem::windowRect(WindowId window) {
  const ShellWindow* found = find(window);
  return found ? std::optional(onPrimary(found->frame)) : std::nullopt;
}

std::optional<Rect> GnomeWindowSystem::clientRect(WindowId window) {
  const ShellWindow* found = find(window);
  return found ? std::optional(onPrimary(found->client)) : std::nullopt;
}

Rect GnomeWindowSystem::primaryMonitor() {
  return moment().primary;
}

Rect GnomeWindowSystem::primaryScreen() {
  const Rect& primary = moment().primary;
  return {0, 0, primary.width(), primary.height()};
}

std::string GnomeWindowSystem::windowTitle(WindowId window) {
  const ShellWindow* found = find(window);
  return found ? found->title : "";
}

std::string GnomeWindowSystem::windowClass(WindowId window) {
  const ShellWindow* found = find(window);
  return found ? found->windowClass : "";
}

bool GnomeWindowSystem::bringToFront(WindowId window) {
  // Dropped before the call, so even a throwing activate leaves no old focus behind.
  moment_.reset();  // the focus moves
  return shell_.activate(window);
}

bool GnomeWindowSystem::requestForeground(WindowId window) {
  return bringToFront(window);
}

int GnomeWindowSystem::processId(WindowId window) {
  const ShellWindow* found = find(window);
  return found ? found->pid : -1;
}

bool GnomeWindowSystem::isOwnWindow(WindowId window) {
  // An unknown window's -1 matches no process id.
  return processId(window) == getpid();
}

}  // namespace morvane
