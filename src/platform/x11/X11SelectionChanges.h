#pragma once

#include "platform/x11/X11Display.h"

namespace morvane {

// Counts the changes of a selection's owner (a new owner, or the owner gone) as the X server
// reports them on our own connection. Comparing two counts tells whether the selection changed
// in between, which the toolkit's clipboard does not say.
class X11SelectionChanges {
 public:
  X11SelectionChanges(X11Display& display, const char* selection);
  ~X11SelectionChanges();
  X11SelectionChanges(const X11SelectionChanges&) = delete;
  X11SelectionChanges& operator=(const X11SelectionChanges&) = delete;

  // False when the server cannot report owner changes; the count then never moves.
  bool available() const { return available_; }
  // Every change the server has made up to this call, counted.
  unsigned long count();
  // Asks the server only, never the owner, so it cannot hang on an owner that does not answer.
  bool hasOwner() const;

 private:
  bool isOurs(const XEvent& event) const;

  X11Display& display_;
  Atom selection_;
  bool available_ = false;
  int eventBase_ = 0;
  int listener_ = 0;
  unsigned long count_ = 0;
};

}  // namespace morvane
