#include "platform/x11/X11KeyboardKeys.h"

#include <X11/XKBlib.h>

#include "platform/x11/VirtualKeys.h"

namespace morvane {

// The key as it types without Shift in the first group, then in the second (a Latin group beside
// a Cyrillic one), then its second level: keypad digits type their digit with NumLock on.
unsigned X11KeyboardKeys::virtualKeyOfKeycode(unsigned keycode) const {
  struct GroupLevel {
    int group;
    int level;
  };
  constexpr GroupLevel kTried[] = {{0, 0}, {1, 0}, {0, 1}};
  if (keycode > 255) return 0;
  for (const GroupLevel& tried : kTried) {
    const KeySym keysym =
        XkbKeycodeToKeysym(display_.get(), static_cast<KeyCode>(keycode), tried.group, tried.level);
    if (const unsigned virtualKey = keysym != NoSymbol ? virtualKeyOfKeysym(keysym) : 0) {
      return virtualKey;
    }
  }
  return 0;
}

std::string X11KeyboardKeys::nameOfVirtualKey(unsigned virtualKey) const {
  return morvane::nameOfVirtualKey(virtualKey);
}

}  // namespace morvane
