#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace morvane {

// Our own connection to the X server. Events for our grabs and selections reach the registered
// listeners on the main thread once `dispatchEventsInQtLoop` has hooked the connection into Qt's
// event loop. Throws std::runtime_error when the display cannot be opened.
class X11Display {
 public:
  using Listener = std::function<void(XEvent&)>;

  explicit X11Display(const char* name = nullptr);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  Display* get() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }

  // Every event read from the connection is offered to every listener.
  int addListener(Listener listener);
  void removeListener(int token);

  void dispatchEventsInQtLoop();
  // Hands every queued event to the listeners. Events already read into Xlib's queue never wake
  // the socket notifier, so callers that talk to the server run this again afterwards.
  void pumpEvents();
  // Schedules `pumpEvents` for the next turn of the event loop.
  void schedulePump();

 private:
  Display* display_ = nullptr;
  std::map<int, Listener> listeners_;
  int nextToken_ = 1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Catches X protocol errors raised while it lives instead of letting Xlib end the program, and
// restores the previous handler when it goes out of scope. Traps nest.
class ScopedXErrorTrap {
 public:
  explicit ScopedXErrorTrap(Display* display);
  ~ScopedXErrorTrap();
  ScopedXErrorTrap(const ScopedXErrorTrap&) = delete;
  ScopedXErrorTrap& operator=(const ScopedXErrorTrap&) = delete;

  // Waits until the server has handled every request so far, then tells whether any failed.
  bool syncAndCheck();
  // The error code of the first failure (BadAccess, BadWindow, ...), 0 when none.
  int firstError() const { return firstError_; }

 private:
  static int handle(Display* display, XErrorEvent* event);

  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
  ScopedXErrorTrap* outer_;
  int firstError_ = 0;
};

}  // namespace morvane
