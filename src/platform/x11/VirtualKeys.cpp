#include "platform/x11/VirtualKeys.h"

#include <X11/keysym.h>

namespace morvane {

namespace {

struct KeyRange {
  unsigned firstVirtualKey;
  unsigned lastVirtualKey;
  KeySym firstKeysym;  // the keysyms of a range follow each other like its virtual keys
};

constexpr KeyRange kRanges[] = {
    {0x08, 0x09, XK_BackSpace},     // BackSpace, Tab
    {0x0C, 0x0C, XK_Clear},
    {0x0D, 0x0D, XK_Return},
    {0x13, 0x13, XK_Pause},
    {0x1B, 0x1B, XK_Escape},
    {0x20, 0x20, XK_space},
    {0x21, 0x22, XK_Prior},         // Page Up, Page Down
    {0x23, 0x23, XK_End},
    {0x24, 0x24, XK_Home},
    {0x25, 0x28, XK_Left},          // Left, Up, Right, Down
    {0x2C, 0x2C, XK_Print},
    {0x2D, 0x2D, XK_Insert},
    {0x2E, 0x2E, XK_Delete},
    {0x30, 0x39, XK_0},
    {0x41, 0x5A, XK_a},
    {0x60, 0x69, XK_KP_0},
    {0x6A, 0x6F, XK_KP_Multiply},   // Multiply, Add, Separator, Subtract, Decimal, Divide
    {0x70, 0x87, XK_F1},            // F1 to F24
    {0xBA, 0xBA, XK_semicolon},
    {0xBB, 0xBB, XK_equal},
    {0xBC, 0xBC, XK_comma},
    {0xBD, 0xBD, XK_minus},
    {0xBE, 0xBE, XK_period},
    {0xBF, 0xBF, XK_slash},
    {0xC0, 0xC0, XK_grave},
    {0xDB, 0xDB, XK_bracketleft},
    {0xDC, 0xDC, XK_backslash},
    {0xDD, 0xDD, XK_bracketright},
    {0xDE, 0xDE, XK_apostrophe},
    {0xE2, 0xE2, XK_less},          // the extra key beside the left Shift
};

}  // namespace

KeySym keysymOfVirtualKey(unsigned virtualKey) {
  for (const KeyRange& range : kRanges) {
    if (virtualKey >= range.firstVirtualKey && virtualKey <= range.lastVirtualKey) {
      return range.firstKeysym + (virtualKey - range.firstVirtualKey);
    }
  }
  return NoSymbol;
}

}  // namespace morvane
