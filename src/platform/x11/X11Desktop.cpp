// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include "platform/x11/X11Desktop.h"

namespace morvane {

X11Desktop::X11Desktop(std::function<bool()> ownKeyboard)
    : windows_(display_),
      screen_(display_),
      rawInput_(display_),
      hotKeys_(display_, rawInput_),
      mouseHook_(display_, rawInput_),
      clipboard_(display_),
      keyboardKeys_(display_) {
  hotKeys_.setOwnKeyboardCheck(std::move(ownKeyboard));
}

}  // namespace morvane
