/*
 * Shares one XInput 2 event selection among several subscribers. The constructor checks the
 * version and registers a display listener; a change of subscriptions rebuilds the selection, and
 * onEvent hands each raw event to the handlers of its type. Until the version check passes opcode_
 * stays -1, and subscribe then returns 0.
 */
#include "platform/x11/X11RawInput.h"

#include <vector>

namespace morvane {

namespace {
// Before 2.1 raw events reached only the client that held the grab.
constexpr int kMajorVersion = 2, kMinorVersion = 1;
}  // namespace

X11RawInput::X11RawInput(X11Display& display) : display_(display) {
  int opcode = 0, event = 0, error = 0;
  if (!XQueryExtension(display_.get(), "XInputExtension", &opcode, &event, &error)) return;
  int major = kMajorVersion, minor = kMinorVersion;
  // The call overwrites major and minor with the version the server will use, hence the second
  // check.
  if (XIQueryVersion(display_.get(), &major, &minor) != Success) return;
  if (major < kMajorVersion || (major == kMajorVersion && minor < kMinorVersion)) return;
  opcode_ = opcode;
  listener_ = display_.addListener([this](XEvent& event) { onEvent(event); });
}

X11RawInput::~X11RawInput() {
  if (!available()) return;
  display_.removeListener(listener_);
  // With no subscriptions left the mask goes out empty, which ends the selection.
  subscriptions_.clear();
  selectSubscribedTypes();
}

int X11RawInput::subscribe(int type, Handler handler) {
  if (!available()) return 0;
  subscriptions_[nextToken_] = {type, std::move(handler)};
  selectSubscribedTypes();
  return nextToken_++;
}

void X11RawInput::unsubscribe(int token) {
  if (subscriptions_.erase(token) > 0) selectSubscribedTypes();
}

void X11RawInput::selectSubscribedTypes() {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  // A new mask replaces the old one for these devices, so it must name every subscribed type, not
  // just the latest.
  for (const auto& [token, subscription] : subscriptions_) XISetMask(bits, subscription.type);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display_.get(), display_.root(), &mask, 1);
  XFlush(display_.get());
}

void X11RawInput::onEvent(XEvent& event) {
  XGenericEventCookie& cookie = event.xcookie;
  if (cookie.type != GenericEvent || cookie.extension != opcode_) return;
  if (!XGetEventData(display_.get(), &cookie)) return;
  const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
  const Event copy{raw->evtype, raw->time, raw->detail};
  XFreeEventData(display_.get(), &cookie);
  // A handler may subscribe or unsubscribe while it runs.
  std::vector<Handler> handlers;
  for (const auto& [token, subscription] : subscriptions_) {
    if (subscription.type == copy.type) handlers.push_back(subscription.handler);
  }
  // These are copies, so a handler unsubscribed by an earlier one still gets this event.
  for (const Handler& handler : handlers) handler(copy);
}

}  // namespace morvane
