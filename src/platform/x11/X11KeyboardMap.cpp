/*
 * Copies the server's keysym table and modifier table once, in the constructor, and answers
 * lookups from those copies without asking the server again. Both are indexed by keycode minus
 * minKeycode_, and the keysym table holds keysymsPerKeycode_ entries in a row for each key. After
 * a mapping change the copies are stale, so a new object has to be built.
 */
#include "platform/x11/X11KeyboardMap.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace morvane {

X11KeyboardMap::X11KeyboardMap(Display* display) {
  int maxKeycode = 0;
  XDisplayKeycodes(display, &minKeycode_, &maxKeycode);
  const int count = maxKeycode - minKeycode_ + 1;

  KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode_), count,
                                        &keysymsPerKeycode_);
  // Without a table keysyms_ stays empty, and the keysym lookups then find no key.
  if (keysyms) {
    keysyms_.assign(keysyms, keysyms + static_cast<size_t>(count) * keysymsPerKeycode_);
    XFree(keysyms);
  }

  modifierMasks_.assign(count, 0);
  if (XModifierKeymap* modifiers = XGetModifierMapping(display)) {
    for (int modifier = 0; modifier < 8; ++modifier) {
      for (int i = 0; i < modifiers->max_keypermod; ++i) {
        // The map is one row per modifier, Shift first. With max_keypermod 4, entry 9 lies in row
        // 2, Control, and sets bit 4 for its key. Unused entries are 0, below any valid keycode,
        // so the range test drops them.
        const int keycode = modifiers->modifiermap[modifier * modifiers->max_keypermod + i];
        if (keycode >= minKeycode_ && keycode - minKeycode_ < count) {
          modifierMasks_[keycode - minKeycode_] |= 1u << modifier;
        }
      }
    }
    XFreeModifiermap(modifiers);
  }
}

std::vector<KeyCode> X11KeyboardMap::keycodesOf(KeySym keysym) const {
  std::vector<KeyCode> keycodes;
  if (keysymsPerKeycode_ <= 0) return keycodes;
  for (size_t index = 0; index < keysyms_.size(); index += keysymsPerKeycode_) {
    const auto first = keysyms_.begin() + static_cast<std::ptrdiff_t>(index);
    if (std::find(first, first + keysymsPerKeycode_, keysym) != first + keysymsPerKeycode_) {
      // With minKeycode_ 8 and 7 keysyms per keycode, index 21 is row 3, keycode 11.
      keycodes.push_back(static_cast<KeyCode>(minKeycode_ + index / keysymsPerKeycode_));
    }
  }
  return keycodes;
}

std::vector<KeyCode> X11KeyboardMap::keycodesTyping(KeySym keysym) const {
  if (keysymsPerKeycode_ <= 0) return {};
  if (IsKeypadKey(keysym)) return keycodesOf(keysym);
  // A key's core mapping holds its first group at positions 0 and 1 and its second at 2 and 3,
  // each without Shift first.
  constexpr int kUnshifted[] = {0, 2};
  std::vector<KeyCode> keycodes;
  for (size_t index = 0; index < keysyms_.size(); index += keysymsPerKeycode_) {
    for (const int level : kUnshifted) {
      if (level < keysymsPerKeycode_ && keysyms_[index + level] == keysym) {
        keycodes.push_back(static_cast<KeyCode>(minKeycode_ + index / keysymsPerKeycode_));
        // A key that types the keysym in both groups is listed once.
        break;
      }
    }
  }
  return keycodes.empty() ? keycodesOf(keysym) : keycodes;
}

unsigned X11KeyboardMap::modifierMaskOf(KeySym keysym) const {
  unsigned mask = 0;
  for (KeyCode keycode : keycodesOf(keysym)) mask |= modifierMaskOfKeycode(keycode);
  return mask;
}

unsigned X11KeyboardMap::modifierMaskOfKeycode(KeyCode keycode) const {
  const int index = keycode - minKeycode_;
  return index >= 0 && index < static_cast<int>(modifierMasks_.size()) ? modifierMasks_[index] : 0;
}

}  // namespace morvane
