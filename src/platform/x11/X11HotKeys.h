#pragma once

#include <X11/Xlib.h>

#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11KeyboardMap.h"
#include "platform/x11/X11RawInput.h"

namespace morvane {

// Global hot keys as passive key grabs on the root window of our own connection. A passive grab
// never fires while another client holds the keyboard (an open menu, a drop-down list, a drag),
// so the raw key events serve the presses it misses, each press once. The display and the raw
// input must outlive this service; presses arrive through the display's listeners.
class X11HotKeys : public HotKeys {
 public:
  X11HotKeys(X11Display& display, X11RawInput& rawInput);
  ~X11HotKeys() override;
  X11HotKeys(const X11HotKeys&) = delete;
  X11HotKeys& operator=(const X11HotKeys&) = delete;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override;

  // Tells whether one of our own windows holds the keyboard (a menu of ours is open); a press
  // then belongs to that window and captures nothing.
  void setOwnKeyboardCheck(std::function<bool()> ownWindowHoldsKeyboard);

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
  std::optional<int> idOfCombination(unsigned keycode, unsigned modifierState) const;
  void watchRawKeys();
  void onRawKey(const X11RawInput::Event& event);
  unsigned modifiersHeld() const;
  bool passiveGrabHasPress(Time time, KeyCode keycode);

  // One press as the server stamps it; its raw event and its core event carry the same stamp.
  struct PressStamp {
    Time time = CurrentTime;
    unsigned keycode = 0;
    bool operator==(const PressStamp&) const = default;
  };

  X11Display& display_;
  X11RawInput& rawInput_;
  int listener_ = 0;
  std::vector<int> rawSubscriptions_;
  int xkbEventBase_ = -1;  // -1 without the keyboard extension
  std::map<int, KeyGrab> grabs_;
  PressHandler onPress_;
  std::function<bool()> ownWindowHoldsKeyboard_;
  X11KeyboardMap keyboard_;    // which keys are modifiers, for the raw presses
  std::bitset<256> keysDown_;  // by keycode, as the raw events report them
  PressStamp lastPassivePress_;
};

}  // namespace morvane
