#pragma once

#include <cstdint>

namespace morvane {

// Hot-key value as the settings keep it: virtual-key code in bits 0 to 7 (bits 8 to 12 travel
// with it), Shift 0x2000, Ctrl 0x4000, Alt 0x8000; 0 = no key.
using TShortCut = std::uint16_t;

inline constexpr TShortCut kShortCutShift = 0x2000;
inline constexpr TShortCut kShortCutCtrl = 0x4000;
inline constexpr TShortCut kShortCutAlt = 0x8000;

}  // namespace morvane
