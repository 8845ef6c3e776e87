#include "platform/x11/X11WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/x11/X11PrimaryMonitor.h"
#include "platform/x11/X11Properties.h"

namespace morvane {

namespace {

constexpr std::chrono::milliseconds kActivationTimeout{1000};
constexpr long kSourceIsPager = 2;  // window managers honour such requests without a timestamp

// The children of a window, bottom-most first.
std::vector<Window> childrenOf(Display* display, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
  std::vector<Window> list(children, children + count);
  if (children) XFree(children);
  return list;
}

Window parentOf(Display* display, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent;
}

}  // namespace

X11WindowSystem::X11WindowSystem(X11Display& display)
    : display_(display.get()), root_(display.root()) {
  const char* names[] = {"_NET_ACTIVE_WINDOW",
                         "_NET_SUPPORTING_WM_CHECK",
                         "WM_STATE",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_HIDDEN",
                         "_NET_FRAME_EXTENTS",
                         "_NET_WM_NAME",
                         "UTF8_STRING",
                         "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_DOCK",
                         "_NET_WM_WINDOW_TYPE_DESKTOP"};
  Atom atoms[std::size(names)];
  XInternAtoms(display_, const_cast<char**>(names), std::size(names), False, atoms);
  atoms_ = {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5],
            atoms[6], atoms[7], atoms[8], atoms[9], atoms[10]};
  netWmPid_ = XInternAtom(display_, "_NET_WM_PID", False);
  gtkFrameExtents_ = XInternAtom(display_, "_GTK_FRAME_EXTENTS", False);
}

WindowId X11WindowSystem::foregroundWindow() {
  ScopedXErrorTrap trap(display_);
  const auto active = ReadLongs(display_, root_, atoms_.activeWindow, XA_WINDOW);
  if (!active.empty()) return active[0];
  return focusedClient();
}

WindowId X11WindowSystem::nextWindowBelow(WindowId window) {
  const std::vector<WindowId> windows = topLevelWindows();
  const auto found = std::find(windows.begin(), windows.end(), window);
  if (found == windows.end() || found + 1 == windows.end()) return 0;
  return *(found + 1);
}

// The root's children come bottom-to-top and are the window manager's frames; window managers
// disagree on the order of their own stacking list, so the server's order is the one we trust.
std::vector<WindowId> X11WindowSystem::topLevelWindows() {
  ScopedXErrorTrap trap(display_);
  const bool managed = hasWindowManager();
  const std::vector<Window> children = childrenOf(display_, root_);
  std::vector<WindowId> windows;
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    Window client = clientOf(*child);
    if (client == None && !managed) {
      // Without a window manager the root's own children are the windows, menus and pop-ups
      // (override-redirect) aside.
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, *child, &attributes) && !attributes.override_redirect &&
          attributes.c_class == InputOutput) {
        client = *child;
      }
    }
    if (client != None) windows.push_back(client);
  }
  return windows;
}

bool X11WindowSystem::isVisible(WindowId window) {
  ScopedXErrorTrap trap(display_);
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool X11WindowSystem::isMinimised(WindowId window) {
  ScopedXErrorTrap trap(display_);
  const auto state = ReadLongs(display_, window, atoms_.wmState, atoms_.wmState);
  if (!state.empty() && state[0] == IconicState) return true;
  return hasWmStateAtom(window, atoms_.netWmStateHidden);
}

bool X11WindowSystem::isTaskbar(WindowId window) {
  ScopedXErrorTrap trap(display_);
  for (const unsigned long type : ReadLongs(display_, window, atoms_.windowType, XA_ATOM)) {
    if (type == atoms_.windowTypeDock || type == atoms_.windowTypeDesktop) return true;
  }
  return false;
}

std::optional<Rect> X11WindowSystem::windowRect(WindowId window) {
  ScopedXErrorTrap trap(display_);
  int border = 0;
  std::optional<Rect> outer = clientOnRoot(window, &border);
  if (!outer) return std::nullopt;
  // The decorated frame when a window manager says how thick it is, else the window's border.
  // A window that draws its own decoration is all there is of it: a border the manager may
  // keep around it would only frame the band left out.
  if (!leaveOutShadowBand(window, *outer)) {
    auto extents = ReadLongs(display_, window, atoms_.frameExtents, XA_CARDINAL);
    if (extents.size() != 4) extents.assign(4, static_cast<unsigned long>(border));
    outer->left -= static_cast<int>(extents[0]);
    outer->right += static_cast<int>(extents[1]);
    outer->top -= static_cast<int>(extents[2]);
    outer->bottom += static_cast<int>(extents[3]);
  }
  if (!trap.syncAndCheck()) return std::nullopt;
  return relativeToPrimary(*outer);
}

std::optional<Rect> X11WindowSystem::clientRect(WindowId window) {
  ScopedXErrorTrap trap(display_);
  std::optional<Rect> client = clientOnRoot(window);
  if (client) leaveOutShadowBand(window, *client);
  if (!client || !trap.syncAndCheck()) return std::nullopt;
  return relativeToPrimary(*client);
}

Rect X11WindowSystem::primaryScreen() {
  const Rect monitor = PrimaryMonitorOnRoot(display_);
  return {0, 0, monitor.width(), monitor.height()};
}

std::string X11WindowSystem::windowTitle(WindowId window) {
  ScopedXErrorTrap trap(display_);
  if (auto title = ReadBytes(display_, window, atoms_.netWmName, atoms_.utf8String)) return *title;
  return ReadWmNameAsUtf8(display_, window).value_or("");
}

std::string X11WindowSystem::windowClass(WindowId window) {
  ScopedXErrorTrap trap(display_);
  XClassHint hint{};
  if (!XGetClassHint(display_, window, &hint)) return {};
  std::string className = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return className;
}

bool X11WindowSystem::bringToFront(WindowId window) {
  return requestForeground(window) &&
         (!hasWindowManager() || waitUntilActive(window, kActivationTimeout));
}

bool X11WindowSystem::hasWindowManager() {
  return !ReadLongs(display_, root_, atoms_.supportingWmCheck, XA_WINDOW).empty();
}

Window X11WindowSystem::clientOf(Window topLevel) {
  if (!ReadLongs(display_, topLevel, atoms_.wmState, atoms_.wmState).empty()) return topLevel;
  const std::vector<Window> children = childrenOf(display_, topLevel);
  for (const Window child : children) {
    if (!ReadLongs(display_, child, atoms_.wmState, atoms_.wmState).empty()) return child;
  }
  for (const Window child : children) {
    if (const Window client = clientOf(child)) return client;
  }
  return None;
}

Window X11WindowSystem::focusedClient() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == None || focus == PointerRoot || focus == root_) return None;
  for (Window parent = parentOf(display_, focus); parent != root_;
       parent = parentOf(display_, focus)) {
    if (parent == None) return None;
    focus = parent;
  }
  const Window client = clientOf(focus);
  return client != None ? client : focus;
}

std::optional<Rect> X11WindowSystem::clientOnRoot(Window window, int* border) {
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, borderWidth = 0, depth = 0;
  if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &borderWidth, &depth)) {
    return std::nullopt;
  }
  if (border) *border = static_cast<int>(borderWidth);
  Window child = None;
  if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) return std::nullopt;
  return Rect{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

Rect X11WindowSystem::relativeToPrimary(Rect onRoot) {
  const Rect monitor = PrimaryMonitorOnRoot(display_);
  return {onRoot.left - monitor.left, onRoot.top - monitor.top, onRoot.right - monitor.left,
          onRoot.bottom - monitor.top};
}

bool X11WindowSystem::hasWmStateAtom(Window window, Atom state) {
  const auto states = ReadLongs(display_, window, atoms_.netWmState, XA_ATOM);
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Programs with client-side decorations paint a transparent shadow around themselves inside
// their own window and announce its width (left, right, top, bottom); what shows there is the
// desktop behind. A band that would leave nothing of the window is no band.
bool X11WindowSystem::leaveOutShadowBand(Window window, Rect& rect) {
  const auto band = ReadLongs(display_, window, gtkFrameExtents_, XA_CARDINAL);
  if (band.size() != 4) return false;
  if (band[0] + band[1] >= static_cast<unsigned long>(rect.width()) ||
      band[2] + band[3] >= static_cast<unsigned long>(rect.height())) {
    return false;
  }
  rect.left += static_cast<int>(band[0]);
  rect.right -= static_cast<int>(band[1]);
  rect.top += static_cast<int>(band[2]);
  rect.bottom -= static_cast<int>(band[3]);
  return true;
}

bool X11WindowSystem::waitUntilActive(Window window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto active = ReadLongs(display_, root_, atoms_.activeWindow, XA_WINDOW);
    if (!active.empty() && active[0] == window) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// With a window manager the request goes to it as a pager's would, which it honours without a
// timestamp; without one the window is raised and given the input focus directly.
bool X11WindowSystem::requestForeground(WindowId window) {
  ScopedXErrorTrap trap(display_);
  if (!hasWindowManager()) {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    return trap.syncAndCheck();
  }
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = atoms_.activeWindow;
  request.xclient.format = 32;
  request.xclient.data.l[0] = kSourceIsPager;
  request.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  return trap.syncAndCheck();
}

int X11WindowSystem::processId(WindowId window) {
  ScopedXErrorTrap trap(display_);
  const auto pid = ReadLongs(display_, window, netWmPid_, XA_CARDINAL);
  return pid.empty() ? -1 : static_cast<int>(pid[0]);
}

// Our windows are made by the toolkit on a connection of its own, so they are told by the process
// they name, not by the connection.
bool X11WindowSystem::isOwnWindow(WindowId window) { return processId(window) == getpid(); }

}  // namespace morvane
