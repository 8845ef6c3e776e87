#include "platform/kde/QtKeyCodes.h"

#include <gtest/gtest.h>

#include "platform/HotKeys.h"

namespace morvane {
namespace {

TEST(QtKeyCodes, HotKeysBecomeTheKeyCodesKWinsShortcutsTake) {
  constexpr int kCtrl = 0x04000000, kShift = 0x02000000, kAlt = 0x08000000, kKeypad = 0x20000000;
  struct Case {
    unsigned modifiers;
    unsigned virtualKey;
    int expected;
  };
  const Case cases[] = {
      {kModControl | kModShift, 0x7B, kCtrl | kShift | 0x0100003B},  // Ctrl+Shift+F12
      {0, 0x2C, 0x01000009},                                         // Print
      {kModControl, 0x41, kCtrl | 0x41},                             // Ctrl+A, upper case
      {kModAlt, 0x31, kAlt | 0x31},                                  // Alt+1
      {0, 0x61, kKeypad | 0x31},                                     // keypad 1
      {0, 0x22, 0x01000017},                                         // Page Down
      // KWin reports Print pressed with Alt as SysReq without the Alt.
      {kModAlt, 0x2C, 0x0100000A},
      {kModAlt | kModControl, 0x2C, kCtrl | 0x0100000A},
      {kModControl, 0x10, 0},  // Shift itself is no key to hold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtKeyCode(c.modifiers, c.virtualKey), c.expected)
        << std::hex << c.modifiers << " " << c.virtualKey;
  }
}

}  // namespace
}  // namespace morvane
