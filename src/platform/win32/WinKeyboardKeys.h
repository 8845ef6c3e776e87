#pragma once

#include "platform/KeyboardKeys.h"

namespace morvane {

// Keys as the active keyboard layout has them. A keycode here is the key's scan code, with 0x100
// added for the keys the keyboard sends with the extended prefix.
class WinKeyboardKeys final : public KeyboardKeys {
 public:
  unsigned virtualKeyOfKeycode(unsigned keycode) const override;
  std::string nameOfVirtualKey(unsigned virtualKey) const override;
};

}  // namespace morvane
