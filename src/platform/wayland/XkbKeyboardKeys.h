#pragma once

#include "platform/KeyboardKeys.h"

struct xkb_context;
struct xkb_keymap;

namespace morvane {

// Keys as the session's keyboard layout (the XKB_DEFAULT_* settings, else the system's default)
// has them, named by the virtual-key table the hot keys are bound with. Wayland key codes are
// the same numbers X11 uses. Throws std::runtime_error when no layout can be compiled.
class XkbKeyboardKeys final : public KeyboardKeys {
 public:
  XkbKeyboardKeys();
  ~XkbKeyboardKeys() override;
  XkbKeyboardKeys(const XkbKeyboardKeys&) = delete;
  XkbKeyboardKeys& operator=(const XkbKeyboardKeys&) = delete;

  unsigned virtualKeyOfKeycode(unsigned keycode) const override;
  std::string nameOfVirtualKey(unsigned virtualKey) const override;

 private:
  xkb_context* context_;
  xkb_keymap* keymap_;
};

}  // namespace morvane
