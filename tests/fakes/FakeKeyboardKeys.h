#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "platform/KeyboardKeys.h"

namespace morvane {

// A keyboard whose keycodes are listed by hand; letters and digits are named by their character,
// every other key by its code.
class FakeKeyboardKeys : public KeyboardKeys {
 public:
  std::map<unsigned, unsigned> virtualKeys;  // keycode -> virtual key

  unsigned virtualKeyOfKeycode(unsigned keycode) const override {
    const auto found = virtualKeys.find(keycode);
    return found == virtualKeys.end() ? 0 : found->second;
  }
  std::string nameOfVirtualKey(unsigned virtualKey) const override {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
      return std::string(1, static_cast<char>(virtualKey));
    }
    char name[8];
    std::snprintf(name, sizeof name, "VK%02X", virtualKey);
    return name;
  }
};

}  // namespace morvane
