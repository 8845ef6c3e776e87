#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <functional>
#include <map>

#include "platform/x11/X11Display.h"

namespace morvane {

// Raw key and button events of the master devices, selected on the root window of our own
// connection. The server sends them to every listener whoever holds a grab, and listening takes
// no grab, so the input still reaches its window. Keep one per connection: the events arrive as
// generic-event cookies whose data can be fetched only once, so this is the one place that does.
// The display must outlive it.
class X11RawInput {
 public:
  // What a listener needs of one event.
  struct Event {
    int type;    // XI_RawKeyPress, XI_RawButtonRelease, ...
    Time time;   // server time, the same as the core event of the same input has
    int detail;  // keycode, or button number before the pointer's button mapping
  };
  using Handler = std::function<void(const Event&)>;

  explicit X11RawInput(X11Display& display);
  ~X11RawInput();
  X11RawInput(const X11RawInput&) = delete;
  X11RawInput& operator=(const X11RawInput&) = delete;

  // False when the server cannot send raw events to a listener while another client holds a
  // grab (it lacks XInput 2.1).
  bool available() const { return opcode_ >= 0; }
  // Calls `handler` with every raw event of `type` (XI_RawKeyPress, XI_RawButtonRelease, ...)
  // until unsubscribed; 0 when raw events are not available.
  int subscribe(int type, Handler handler);
  void unsubscribe(int token);

 private:
  struct Subscription {
    int type;
    Handler handler;
  };

  void selectSubscribedTypes();
  void onEvent(XEvent& event);

  X11Display& display_;
  int opcode_ = -1;
  int listener_ = 0;
  std::map<int, Subscription> subscriptions_;
  int nextToken_ = 1;
};

}  // namespace morvane
