#pragma once

#include <string>

#include "platform/KeyboardKeys.h"

struct xkb_context;
struct xkb_keymap;

namespace morvane {

// Keys as a keyboard layout has them, named by the virtual-key table the hot keys are bound with:
// the layout `keymap` gives in XKB's text form, else the session's (the XKB_DEFAULT_* settings,
// else the system's default). Wayland key codes are the same numbers X11 uses. Throws
// std::runtime_error when no layout can be compiled.
class XkbKeyboardKeys final : public KeyboardKeys {
 public:
  explicit XkbKeyboardKeys(const std::string& keymap = {});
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
