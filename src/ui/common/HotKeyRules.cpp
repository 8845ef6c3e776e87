#include "ui/common/HotKeyRules.h"

namespace morvane {
namespace {

constexpr TShortCut kKeyBits = 0xFF;

}  // namespace

// Shift alone would turn a hot key into a typed capital, so it only counts beside Ctrl or Alt.
TShortCut RecordedShortCut(unsigned virtualKey, HeldModifiers held) {
  auto value = static_cast<TShortCut>(virtualKey & kKeyBits);
  if (held.ctrl || held.alt) {
    if (held.shift) value |= kShortCutShift;
    if (held.ctrl) value |= kShortCutCtrl;
    if (held.alt) value |= kShortCutAlt;
  }
  return value;
}

std::string ModifiersText(HeldModifiers held) {
  std::string text;
  if (held.ctrl) text += "Ctrl+";
  if (held.alt) text += "Alt+";
  if (held.shift) text += "Shift+";
  return text;
}

std::string ShortCutText(TShortCut value, const KeyboardKeys& keys) {
  if (value == 0) return "なし";
  const HeldModifiers held{(value & kShortCutCtrl) != 0, (value & kShortCutAlt) != 0,
                           (value & kShortCutShift) != 0};
  return ModifiersText(held) + keys.nameOfVirtualKey(value & kKeyBits);
}

}  // namespace morvane
