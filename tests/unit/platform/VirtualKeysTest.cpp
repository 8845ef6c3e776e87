// GoogleTest before Xlib, whose None macro breaks it.
#include <gtest/gtest.h>

#include "platform/x11/VirtualKeys.h"

#include <X11/keysym.h>

namespace morvane {
namespace {

// A key recorded from its keysym must be grabbed on that keysym again.
TEST(VirtualKeysTest, EveryKnownKeyComesBackFromItsKeysym) {
  // The count shows how many codes reached the check below, since the loop skips every code
  // without a keysym.
  int known = 0;
  for (unsigned virtualKey = 1; virtualKey <= 0xFF; ++virtualKey) {
    const KeySym keysym = keysymOfVirtualKey(virtualKey);
    if (keysym == NoSymbol) continue;
    ++known;
    // The keysyms are compared, not the virtual keys, so two virtual keys may share one keysym:
    // the way back may then end at either of them.
    EXPECT_EQ(keysymOfVirtualKey(virtualKeyOfKeysym(keysym)), keysym)
        << "virtual key " << virtualKey;
  }
  EXPECT_EQ(virtualKeyOfKeysym(XK_Print), 0x2Cu) << "the Print Screen key";
  // Without this bound the loop would pass even if the table were empty and every code were
  // skipped.
  EXPECT_GT(known, 100);
  EXPECT_EQ(virtualKeyOfKeysym(XK_A), 0u) << "letters are recorded from their unshifted keysym";
  EXPECT_EQ(virtualKeyOfKeysym(XK_Shift_L), 0u);
}

// A code without a name of its own reads as its two hexadecimal digits, so 0x07 gives "0x07" and
// not "0x7".
TEST(VirtualKeysTest, NamesReadAsTheKeyCaps) {
  const struct {
    unsigned virtualKey;
    const char* name;
  } cases[] = {
      {0x41, "A"},         {0x5A, "Z"},     {0x30, "0"},
      {0x7B, "F12"},       {0x2C, "Print"}, {0x21, "Page Up"},
      {0x22, "Page Down"}, {0x24, "Home"},  {0x25, "Left"},
      {0x2E, "Delete"},    {0x20, "Space"}, {0xBA, ";"},
      {0xDC, "\\"},        {0x60, "Num 0"}, {0x6A, "Num Multiply"},
      {0x0D, "Return"},    {0xFF, "0xFF"},  {0x07, "0x07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nameOfVirtualKey(c.virtualKey), c.name) << "virtual key " << c.virtualKey;
  }
}

}  // namespace
}  // namespace morvane
