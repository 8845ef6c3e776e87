#include "platform/x11/VirtualKeys.h"

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdio>

namespace morvane {

namespace {

struct KeyRange {
  unsigned firstVirtualKey;
  unsigned lastVirtualKey;
  KeySym firstKeysym;  // the keysyms of a range follow each other like its virtual keys
};

constexpr KeyRange kRanges[] = {
    {0x03, 0x03, XK_Break},         // Cancel: Ctrl+Pause on most keyboards
    {0x08, 0x09, XK_BackSpace},     // BackSpace, Tab
    {0x0C, 0x0C, XK_Clear},
    {0x0D, 0x0D, XK_Return},
    {0x13, 0x13, XK_Pause},
    {0x14, 0x14, XK_Caps_Lock},
    {0x1B, 0x1B, XK_Escape},
    {0x20, 0x20, XK_space},
    {0x21, 0x22, XK_Prior},         // Page Up, Page Down
    {0x23, 0x23, XK_End},
    {0x24, 0x24, XK_Home},
    {0x25, 0x28, XK_Left},          // Left, Up, Right, Down
    {0x29, 0x2B, XK_Select},        // Select, Print, Execute
    {0x2C, 0x2C, XK_Print},         // Print Screen: the same key as Print here
    {0x2D, 0x2D, XK_Insert},
    {0x2E, 0x2E, XK_Delete},
    {0x2F, 0x2F, XK_Help},
    {0x30, 0x39, XK_0},
    {0x41, 0x5A, XK_a},
    {0x5D, 0x5D, XK_Menu},          // the application (context menu) key
    {0x60, 0x69, XK_KP_0},
    {0x6A, 0x6F, XK_KP_Multiply},   // Multiply, Add, Separator, Subtract, Decimal, Divide
    {0x70, 0x87, XK_F1},            // F1 to F24
    {0x90, 0x90, XK_Num_Lock},
    {0x91, 0x91, XK_Scroll_Lock},
    {0xA6, 0xA6, XF86XK_Back},      // the browser keys
    {0xA7, 0xA7, XF86XK_Forward},
    {0xA8, 0xA8, XF86XK_Refresh},
    {0xA9, 0xA9, XF86XK_Stop},
    {0xAA, 0xAA, XF86XK_Search},
    {0xAB, 0xAB, XF86XK_Favorites},
    {0xAC, 0xAC, XF86XK_HomePage},
    {0xAD, 0xAD, XF86XK_AudioMute},  // the volume and media keys
    {0xAE, 0xAE, XF86XK_AudioLowerVolume},
    {0xAF, 0xAF, XF86XK_AudioRaiseVolume},
    {0xB0, 0xB0, XF86XK_AudioNext},
    {0xB1, 0xB1, XF86XK_AudioPrev},
    {0xB2, 0xB2, XF86XK_AudioStop},
    {0xB3, 0xB3, XF86XK_AudioPlay},
    {0xB4, 0xB4, XF86XK_Mail},      // the launch keys: mail, media player, two applications
    {0xB5, 0xB5, XF86XK_AudioMedia},
    {0xB6, 0xB6, XF86XK_MyComputer},
    {0xB7, 0xB7, XF86XK_Calculator},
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

// Print and Print Screen share one keysym; the key is recorded as Print Screen, the later of the
// two, as every keysym shared by several virtual keys is recorded as the last of them.
unsigned virtualKeyOfKeysym(KeySym keysym) {
  unsigned virtualKey = 0;
  for (const KeyRange& range : kRanges) {
    const KeySym lastKeysym = range.firstKeysym + (range.lastVirtualKey - range.firstVirtualKey);
    if (keysym >= range.firstKeysym && keysym <= lastKeysym) {
      virtualKey = range.firstVirtualKey + static_cast<unsigned>(keysym - range.firstKeysym);
    }
  }
  return virtualKey;
}

std::string nameOfVirtualKey(unsigned virtualKey) {
  const KeySym keysym = keysymOfVirtualKey(virtualKey);
  // Keysyms of the printable ASCII characters are those characters.
  if (keysym > XK_space && keysym < 0x7F) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<int>(keysym))));
  }
  switch (keysym) {
    case XK_space:
      return "Space";
    case XK_Prior:
      return "Page Up";  // the old names of the two keys
    case XK_Next:
      return "Page Down";
    default:
      break;
  }
  if (const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr) {
    const std::string keysymName = name;
    const std::string keypad = "KP_";
    return keysymName.starts_with(keypad) ? "Num " + keysymName.substr(keypad.size()) : keysymName;
  }
  char number[8];
  std::snprintf(number, sizeof number, "0x%02X", virtualKey & 0xFFu);
  return number;
}

}  // namespace morvane
