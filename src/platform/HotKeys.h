#pragma once

#include <functional>

namespace morvane {

// Modifier bits of a key grab, numbered as in the hot-key value's decoding.
enum HotKeyModifier : unsigned {
  kModAlt = 1,
  kModControl = 2,
  kModShift = 4,
};

// System-wide key combinations held under an identifier.
class HotKeys {
 public:
  using PressHandler = std::function<void(int id)>;
  virtual ~HotKeys() = default;

  // Grabs `virtualKey` (Windows virtual-key numbering) with `modifiers` under `id`. False when
  // the combination is already held (by another client or by another of our identifiers), or the
  // key has no keycode on this keyboard.
  virtual bool grab(int id, unsigned modifiers, unsigned virtualKey) = 0;
  // Releases the grab of `id`; false when there was none.
  virtual bool release(int id) = 0;
  // Presses are delivered on the main thread with the identifier of the grab.
  virtual void setPressHandler(PressHandler handler) = 0;
};

}  // namespace morvane
