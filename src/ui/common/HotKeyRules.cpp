#include "ui/common/HotKeyRules.h"

namespace morvane {
namespace {

constexpr TShortCut kShiftBit = 0x2000;
constexpr TShortCut kCtrlBit = 0x4000;
constexpr TShortCut kAltBit = 0x8000;
constexpr TShortCut kKeyBits = 0xFF;

}  // namespace

// Shift alone would turn a hot key into a typed capital, so it only counts beside Ctrl or Alt.
TShortCut RecordedShortCut(unsigned virtualKey, HeldModifiers held) {
  auto value = static_cast<TShortCut>(virtualKey & kKeyBits);
  if (held.ctrl || held.alt) {
    if (held.shift) value |= kShiftBit;
    if (held.ctrl) value |= kCtrlBit;
    if (held.alt) value |= kAltBit;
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
  return ModifiersText({(value & kCtrlBit) != 0, (value & kAltBit) != 0, (value & kShiftBit) != 0}) +
         keys.nameOfVirtualKey(value & kKeyBits);
}

}  // namespace morvane
