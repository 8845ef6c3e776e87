#pragma once

#include <string>

namespace morvane {

// The keyboard as a hot-key box sees it: which virtual key (Windows numbering) a pressed key
// stands for, and what a virtual key is called.
class KeyboardKeys {
 public:
  virtual ~KeyboardKeys() = default;
  // The virtual key of the hardware key `keycode` as it types without Shift; 0 when the key has
  // no virtual key (a modifier, a key we do not know).
  virtual unsigned virtualKeyOfKeycode(unsigned keycode) const = 0;
  // The key's name as a user reads it on the keyboard ("A", "F12", "Page Up"); a code with no
  // known key is shown as its number.
  virtual std::string nameOfVirtualKey(unsigned virtualKey) const = 0;
};

}  // namespace morvane
