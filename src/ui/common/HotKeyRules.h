#pragma once

#include <string>

#include "platform/KeyboardKeys.h"
#include "platform/ShortCut.h"

namespace morvane {

// The modifier keys held while a hot-key box sees a key.
struct HeldModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;

  bool any() const { return ctrl || alt || shift; }
};

// The value a hot-key box records for `virtualKey` pressed with `held`: with Ctrl or Alt every
// modifier held counts; a key alone or with Shift only is recorded without modifiers.
TShortCut RecordedShortCut(unsigned virtualKey, HeldModifiers held);

// "Ctrl+", "Alt+", "Shift+" for the modifiers held, in this order.
std::string ModifiersText(HeldModifiers held);

// What a hot-key box shows for `value`: "なし" for no key, else the modifiers and the key's name.
std::string ShortCutText(TShortCut value, const KeyboardKeys& keys);

}  // namespace morvane
