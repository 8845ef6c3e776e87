#pragma once

#include <X11/Xlib.h>

#include <map>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/x11/X11Display.h"

namespace morvane {

// Global hot keys as passive key grabs on the root window of our own connection. The display
// must outlive this service; presses arrive through the display's listeners.
class X11HotKeys : public HotKeys {
 public:
  explicit X11HotKeys(X11Display& display);
  ~X11HotKeys() override;
  X11HotKeys(const X11HotKeys&) = delete;
  X11HotKeys& operator=(const X11HotKeys&) = delete;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override;

 private:
  // One combination as the server sees it: each keycode with each lock-key variant.
  struct KeyGrab {
    unsigned modifiers = 0;   // as asked, to grab again after a keyboard mapping change
    unsigned virtualKey = 0;
    std::vector<KeyCode> keycodes;
    unsigned xModifiers = 0;
    std::vector<unsigned> lockVariants;
    unsigned lockBits = 0;
  };

  KeyGrab planGrab(unsigned modifiers, unsigned virtualKey) const;
  bool heldByAnotherId(const KeyGrab& wanted, int id) const;
  bool grabAllOrNothing(const KeyGrab& keyGrab);
  void ungrab(const KeyGrab& keyGrab);
  void grabAgainAfterMappingChange();
  void watchKeyboardChanges();
  bool isMappingChange(XEvent& event) const;
  void onEvent(XEvent& event);

  X11Display& display_;
  int listener_ = 0;
  int xkbEventBase_ = -1;  // -1 without the keyboard extension
  std::map<int, KeyGrab> grabs_;
  PressHandler onPress_;
};

}  // namespace morvane
