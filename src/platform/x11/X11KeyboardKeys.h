#pragma once

#include "platform/KeyboardKeys.h"
#include "platform/x11/X11Display.h"

namespace morvane {

// Keys as the X server's keyboard map has them, named by the virtual-key table the hot keys are
// grabbed with, so a key recorded in a hot-key box is the key that will be grabbed.
class X11KeyboardKeys final : public KeyboardKeys {
 public:
  explicit X11KeyboardKeys(X11Display& display) : display_(display) {}

  unsigned virtualKeyOfKeycode(unsigned keycode) const override;
  std::string nameOfVirtualKey(unsigned virtualKey) const override;

 private:
  X11Display& display_;
};

}  // namespace morvane
