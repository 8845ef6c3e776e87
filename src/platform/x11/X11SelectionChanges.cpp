#include "platform/x11/X11SelectionChanges.h"

#include <X11/extensions/Xfixes.h>

namespace morvane {

X11SelectionChanges::X11SelectionChanges(X11Display& display, const char* selection)
    : display_(display), selection_(XInternAtom(display.get(), selection, False)) {
  int errorBase = 0;
  available_ = XFixesQueryExtension(display_.get(), &eventBase_, &errorBase);
  if (!available_) return;
  XFixesSelectSelectionInput(display_.get(), display_.root(), selection_,
                             XFixesSetSelectionOwnerNotifyMask |
                                 XFixesSelectionWindowDestroyNotifyMask |
                                 XFixesSelectionClientCloseNotifyMask);
  listener_ = display_.addListener([this](XEvent& event) {
    if (isOurs(event)) ++count_;
  });
}

X11SelectionChanges::~X11SelectionChanges() {
  if (!available_) return;
  display_.removeListener(listener_);
  XFixesSelectSelectionInput(display_.get(), display_.root(), selection_, 0);
}

bool X11SelectionChanges::isOurs(const XEvent& event) const {
  return event.type == eventBase_ + XFixesSelectionNotify &&
         reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).selection == selection_;
}

bool X11SelectionChanges::hasOwner() const {
  return XGetSelectionOwner(display_.get(), selection_) != None;
}

unsigned long X11SelectionChanges::count() {
  if (!available_) return count_;
  // After the round trip every change made so far has reached our queue. Only the selection
  // events are taken out here: the others wait for the event loop, so no hot key runs inside a
  // clipboard read.
  XSync(display_.get(), False);
  XEvent event;
  while (XCheckTypedEvent(display_.get(), eventBase_ + XFixesSelectionNotify, &event)) {
    if (isOurs(event)) ++count_;
  }
  display_.schedulePump();
  return count_;
}

}  // namespace morvane
