#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace morvane {

// The server's keyboard and modifier mappings as they are at construction.
class X11KeyboardMap {
 public:
  explicit X11KeyboardMap(Display* display);

  // Every keycode that carries `keysym` at any level or group.
  std::vector<KeyCode> keycodesOf(KeySym keysym) const;
  // The keys a hot key on `keysym` means: those that type it without Shift in the first or
  // second group. A keysym that only some key's Shift level carries (a digit on a layout that
  // shifts its digits) and a keypad keysym, which NumLock rather than Shift selects, take every
  // key that carries it.
  std::vector<KeyCode> keycodesTyping(KeySym keysym) const;
  // The modifier bit of a key carrying `keysym` (Num_Lock, Alt_L, ...), 0 when there is none.
  unsigned modifierMaskOf(KeySym keysym) const;
  // The modifier bits that holding `keycode` sets, 0 for an ordinary key.
  unsigned modifierMaskOfKeycode(KeyCode keycode) const;

 private:
  int minKeycode_ = 0;
  int keysymsPerKeycode_ = 0;
  std::vector<KeySym> keysyms_;
  std::vector<unsigned> modifierMasks_;  // per keycode from minKeycode_
};

}  // namespace morvane
