/*
 * Answers questions about windows from the last report held in memory, and shifts their rectangles
 * from the compositor's layout to the primary output's origin. An id that is not in the report
 * gets a neutral answer: false, 0, -1, an empty string or no rectangle. Bringing a window to the
 * front is the one operation here that waits, running the Qt event loop until a new report names
 * that window as active.
 */
#include "platform/kde/KdeWindowSystem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <unistd.h>

namespace morvane {
namespace {

// How long bringing a window to the front waits for KWin to report it active.
constexpr int kActivationMs = 2000;

}  // namespace

// Relies on the list running from the topmost window down, so the next entry is the one below. The
// loop stops before the last entry, which has nothing below it; that window and an unknown one
// both give 0.
WindowId KdeWindowSystem::nextWindowBelow(WindowId window) {
  const std::vector<KWinWindow>& windows = reports_.record().windows();
  for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
    if (windows[i].id == window) return windows[i + 1].id;
  }
  return 0;
}

std::vector<WindowId> KdeWindowSystem::topLevelWindows() {
  std::vector<WindowId> ids;
  for (const KWinWindow& window : reports_.record().windows()) ids.push_back(window.id);
  return ids;
}

bool KdeWindowSystem::isVisible(WindowId window) {
  const KWinWindow* found = find(window);
  return found && found->shown && !found->minimised;
}

bool KdeWindowSystem::isMinimised(WindowId window) {
  const KWinWindow* found = find(window);
  return found && found->minimised;
}

bool KdeWindowSystem::isTaskbar(WindowId window) {
  const KWinWindow* found = find(window);
  return found && found->taskbar;
}

// With the primary output at layout position (1920, 0), a left edge of 2000 becomes 80. Windows
// left of or above that output get negative coordinates.
std::optional<Rect> KdeWindowSystem::onPrimary(const Rect& rect) const {
  const WaylandOutputs::Output* output = screen_.primaryOutput();
  if (!output) return std::nullopt;
  const Rect& origin = output->logical;
  return Rect{rect.left - origin.left, rect.top - origin.top, rect.right - origin.left,
              rect.bottom - origin.top};
}

std::optional<Rect> KdeWindowSystem::windowRect(WindowId window) {
  const KWinWindow* found = find(window);
  return found ? onPrimary(found->frame) : std::nullopt;
}

std::optional<Rect> KdeWindowSystem::clientRect(WindowId window) {
  const KWinWindow* found = find(window);
  return found ? onPrimary(found->client) : std::nullopt;
}

// Starts at (0, 0) whatever the output's place in the layout, to match the coordinates onPrimary()
// gives.
Rect KdeWindowSystem::primaryScreen() {
  const WaylandOutputs::Output* output = screen_.primaryOutput();
  return output ? Rect{0, 0, output->logical.width(), output->logical.height()} : Rect{};
}

std::string KdeWindowSystem::windowTitle(WindowId window) {
  const KWinWindow* found = find(window);
  return found ? found->title : "";
}

std::string KdeWindowSystem::windowClass(WindowId window) {
  const KWinWindow* found = find(window);
  return found ? found->windowClass : "";
}

bool KdeWindowSystem::bringToFront(WindowId window) {
  if (!requestForeground(window)) return false;
  const QDeadlineTimer deadline(kActivationMs);
  while (foregroundWindow() != window) {
    if (deadline.hasExpired()) return false;
    // Reports come in through the event loop, so it has to run here; a plain sleep would never see
    // the active window change. Other handlers can run meanwhile and replace the record, so no
    // pointer into it may be held across this call.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

int KdeWindowSystem::processId(WindowId window) {
  const KWinWindow* found = find(window);
  return found ? found->pid : -1;
}

bool KdeWindowSystem::isOwnWindow(WindowId window) {
  // An unknown window has process id -1, which no running process has, so it never counts as our
  // own.
  return processId(window) == getpid();
}

}  // namespace morvane
