/*
 * Answers questions about windows from a cached layout tree. The queries all go through tree(),
 * which asks the compositor only when the cache is empty; rectangles are then shifted by
 * onPrimary. An unknown window gives 0, false, -1 or an empty result, whereas a failing socket or
 * unreadable tree throws through to the caller.
 */
#include "platform/sway/SwayWindowSystem.h"

#include <QTimer>

#include <unistd.h>

#include <algorithm>

namespace morvane {

const SwayTree& SwayWindowSystem::tree() {
  if (!tree_) {
    // If this throws, tree_ stays empty and no timer is started, so the next question tries again.
    tree_ = ParseSwayTree(ipc_.request(kSwayGetTree));
    // Fires once control is back in the event loop. References and pointers from tree() end there,
    // or earlier in bringToFront, and must not be kept.
    QTimer::singleShot(0, &turn_, [this] { tree_.reset(); });
  }
  return *tree_;
}

WindowId SwayWindowSystem::foregroundWindow() {
  const SwayWindow* window = tree().focused();
  return window ? window->id : 0;
}

WindowId SwayWindowSystem::nextWindowBelow(WindowId window) {
  const std::vector<WindowId> windows = topLevelWindows();
  const auto found = std::find(windows.begin(), windows.end(), window);
  // The last window and an unknown one both give 0: with windows 12, 7, 9, the one below 7 is 9,
  // and below 9 there is none.
  if (found == windows.end() || found + 1 == windows.end()) return 0;
  return *(found + 1);
}

std::vector<WindowId> SwayWindowSystem::topLevelWindows() {
  std::vector<WindowId> ids;
  for (const SwayWindow& window : tree().windows) ids.push_back(window.id);
  return ids;
}

bool SwayWindowSystem::isVisible(WindowId window) {
  const SwayWindow* found = find(window);
  return found && found->visible;
}

bool SwayWindowSystem::isMinimised(WindowId window) {
  const SwayWindow* found = find(window);
  return found && found->hidden;
}

std::optional<Rect> SwayWindowSystem::onPrimary(const Rect& rect) {
  const std::optional<SwayOutput> output = primaryOutput();
  if (!output) return std::nullopt;
  // With the primary output at left 1920, a window at 2000 comes out at 80; windows on outputs
  // further left get negative coordinates.
  return Rect{rect.left - output->rect.left, rect.top - output->rect.top,
              rect.right - output->rect.left, rect.bottom - output->rect.top};
}

std::optional<Rect> SwayWindowSystem::windowRect(WindowId window) {
  const SwayWindow* found = find(window);
  return found ? onPrimary(found->frame) : std::nullopt;
}

std::optional<Rect> SwayWindowSystem::clientRect(WindowId window) {
  const SwayWindow* found = find(window);
  return found ? onPrimary(found->client) : std::nullopt;
}

std::optional<SwayOutput> SwayWindowSystem::primaryOutput() {
  const SwayOutput* output = tree().primaryOutput();
  // Returns a copy, which stays valid after the cached tree is dropped.
  return output ? std::optional(*output) : std::nullopt;
}

Rect SwayWindowSystem::primaryScreen() {
  const std::optional<SwayOutput> output = primaryOutput();
  return output ? Rect{0, 0, output->rect.width(), output->rect.height()} : Rect{};
}

std::string SwayWindowSystem::windowTitle(WindowId window) {
  const SwayWindow* found = find(window);
  return found ? found->title : "";
}

std::string SwayWindowSystem::windowClass(WindowId window) {
  const SwayWindow* found = find(window);
  return found ? found->appId : "";
}

bool SwayWindowSystem::bringToFront(WindowId window) {
  // Dropped before the command is sent, so the next question reads a new tree even if the command
  // throws.
  tree_.reset();  // the focus moves
  return ipc_.runCommand("[con_id=" + std::to_string(window) + "] focus");
}

bool SwayWindowSystem::requestForeground(WindowId window) {
  return bringToFront(window);
}

int SwayWindowSystem::processId(WindowId window) {
  const SwayWindow* found = find(window);
  return found ? found->pid : -1;
}

bool SwayWindowSystem::isOwnWindow(WindowId window) {
  // An unknown window has process id -1, which no process has, and so is not ours.
  return processId(window) == getpid();
}

}  // namespace morvane
