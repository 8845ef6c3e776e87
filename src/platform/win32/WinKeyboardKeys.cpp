/*
 * Translates between scan codes, virtual keys and display names by asking the system, adding the
 * extended-key mark where its calls need it.
 */
#include "platform/win32/WinKeyboardKeys.h"

#include <windows.h>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {
namespace {

bool isModifier(unsigned virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// These keys share their scan codes with the keypad's and differ only by the extended prefix.
bool isExtended(unsigned virtualKey) {
  switch (virtualKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

}  // namespace

unsigned WinKeyboardKeys::virtualKeyOfKeycode(unsigned keycode) const {
  // The extended mark moves to the prefix form the system expects: 0x148 becomes 0xE048, the Up
  // arrow, while 0x48 is the keypad key.
  const unsigned scanCode = (keycode & 0xFF) | (keycode & 0x100 ? 0xE000 : 0);
  const unsigned virtualKey = MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK_EX);
  // A modifier alone gives 0, the same answer as a scan code with no virtual key.
  return isModifier(virtualKey) ? 0 : virtualKey;
}

std::string WinKeyboardKeys::nameOfVirtualKey(unsigned virtualKey) const {
  const unsigned scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // GetKeyNameTextW takes the scan code in bits 16 to 23 and the extended mark in bit 24, so Up,
  // scan code 0x48, becomes 0x1480000. Without the mark it would be named as the keypad key.
  const LONG key = LONG((scanCode & 0xFF) << 16) | (isExtended(virtualKey) ? 1L << 24 : 0);
  wchar_t name[64];
  const int length = scanCode ? GetKeyNameTextW(key, name, 64) : 0;
  // A key without a name is shown as its decimal number.
  if (length <= 0) return std::to_string(virtualKey);
  return NarrowName(std::wstring_view(name, std::size_t(length)));
}

}  // namespace morvane
