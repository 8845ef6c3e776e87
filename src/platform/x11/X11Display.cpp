// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QSocketNotifier>
#include <QTimer>

#include "platform/x11/X11Display.h"

#include <stdexcept>
#include <vector>

namespace morvane {

X11Display::X11Display(const char* name) : display_(XOpenDisplay(name)) {
  if (!display_) throw std::runtime_error("Cannot open the X display");
}

X11Display::~X11Display() {
  // The notifier watches the connection's socket, so it must go before the socket is closed.
  notifier_.reset();
  XCloseDisplay(display_);
}

int X11Display::addListener(Listener listener) {
  // Tokens count up from 1 and are not reused, so listeners run in the order they were added.
  listeners_[nextToken_] = std::move(listener);
  return nextToken_++;
}

void X11Display::removeListener(int token) { listeners_.erase(token); }

void X11Display::dispatchEventsInQtLoop() {
  if (notifier_) return;
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pumpEvents(); });
  // Picks up events that Xlib queued before the notifier existed.
  schedulePump();
}

void X11Display::pumpEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // A listener may remove itself (or others) while it runs.
    std::vector<Listener> current;
    // Copied afresh for each event, so a listener added during one event first sees the next.
    for (const auto& [token, listener] : listeners_) current.push_back(listener);
    for (auto& listener : current) listener(event);
  }
}

void X11Display::schedulePump() {
  // With the notifier as context, a pending pump is dropped when the notifier is destroyed.
  QTimer::singleShot(0, notifier_.get(), [this] { pumpEvents(); });
}

namespace {
ScopedXErrorTrap* gInnermostTrap = nullptr;
}

ScopedXErrorTrap::ScopedXErrorTrap(Display* display)
    : display_(display), previous_(nullptr), outer_(gInnermostTrap) {
  XSync(display_, False);  // errors of earlier requests belong to whoever made them
  gInnermostTrap = this;
  previous_ = XSetErrorHandler(&ScopedXErrorTrap::handle);
}

ScopedXErrorTrap::~ScopedXErrorTrap() {
  // Errors arrive asynchronously; this brings in those of the trap's own requests while its
  // handler is still installed.
  XSync(display_, False);
  XSetErrorHandler(previous_);
  gInnermostTrap = outer_;
}

bool ScopedXErrorTrap::syncAndCheck() {
  XSync(display_, False);
  return firstError_ == 0;
}

// Xlib's handler gets no user pointer, so the trap is found through the global chain, innermost
// first, by its display.
int ScopedXErrorTrap::handle(Display* display, XErrorEvent* event) {
  ScopedXErrorTrap* trap = gInnermostTrap;
  while (trap && trap->display_ != display) trap = trap->outer_;
  if (trap) {
    // Later errors do not overwrite the first: BadAccess followed by BadWindow stays BadAccess.
    if (trap->firstError_ == 0) trap->firstError_ = event->error_code;
    return 0;
  }
  return gInnermostTrap && gInnermostTrap->previous_ ? gInnermostTrap->previous_(display, event) : 0;
}

}  // namespace morvane
