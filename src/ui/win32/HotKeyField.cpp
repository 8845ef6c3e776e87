/*
 * Makes an edit control record a key combination instead of text. Messages of the edit arrive in
 * onMessage, which swallows typing and editing and hands key presses to onKeyDown; a finished
 * combination goes through record, which stores it, shows it and calls the edited handler. The
 * edit's text is display only: value_ is what counts, and the text may show held modifiers for a
 * while before it is written again from value_.
 */
#include "ui/win32/HotKeyField.h"

#include <imm.h>

#include "ui/common/HotKeyRules.h"
#include "ui/win32/UiText.h"

namespace morvane {
namespace {

bool isModifierKey(WPARAM key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

HeldModifiers heldNow() {
  return {KeyHeld(VK_CONTROL), KeyHeld(VK_MENU), KeyHeld(VK_SHIFT)};
}

// The key's scan code, with 0x100 for the keys sent with the extended prefix.
unsigned keycodeOf(LPARAM flags) {
  // Bits 16 to 23 hold the scan code and bit 24 the extended flag, moved here to bit 8: the left
  // Ctrl, 0x1D, stays 0x1D, while the right one, with the flag set, gives 0x11D.
  const auto bits = static_cast<unsigned long>(flags);
  return ((bits >> 16) & 0xFFu) | (((bits >> 24) & 1u) << 8);
}

}  // namespace

HotKeyField::HotKeyField(HWND edit, const KeyboardKeys& keys, std::function<void(TShortCut)> edited)
    : Subclass(edit), keys_(keys), edited_(std::move(edited)) {
  // Keys typed through an input method would never reach the box as keys.
  ImmAssociateContextEx(edit, nullptr, 0);
  setValue(0);
}

void HotKeyField::setValue(TShortCut value) {
  value_ = value;
  showText(ShortCutText(value, keys_));
}

LRESULT HotKeyField::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Without DLGC_WANTALLKEYS the dialog manager keeps Tab and moves the focus with it.
      if (IsKeyDown(lParam, VK_TAB)) return DLGC_WANTCHARS;
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTMESSAGE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      onKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // When Ctrl goes up before Shift, Shift alone is shown; once both are up the recorded value
      // returns.
      if (isModifierKey(wParam)) showHeldModifiers();
      return 0;
    // Typed characters, pasting and the edit's own menu would change the text behind the value.
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
      return 0;
    case WM_CONTEXTMENU:
      return SendMessageW(GetParent(handle()), message, wParam, lParam);
    case WM_KILLFOCUS:
      // Modifiers released after the focus has left send no key-up here, so their text is replaced
      // now.
      showText(ShortCutText(value_, keys_));
      break;
    default:
      break;
  }
  return passOn(message, wParam, lParam);
}

void HotKeyField::onKeyDown(WPARAM key, LPARAM flags) {
  // Tested before the modifiers are read, so Ctrl+Delete clears the box as well.
  if (key == VK_DELETE) {
    record(0);
    return;
  }
  if (isModifierKey(key)) {
    showHeldModifiers();
    return;
  }
  // The key is looked up by its place on the keyboard, not taken from `key`; 0 means no key was
  // found, and the value stays as it was.
  const unsigned virtualKey = keys_.virtualKeyOfKeycode(keycodeOf(flags));
  if (virtualKey == 0) {
    MessageBeep(MB_OK);
    return;
  }
  record(RecordedShortCut(virtualKey, heldNow()));
}

void HotKeyField::record(TShortCut value) {
  setValue(value);
  if (edited_) edited_(value);
}

void HotKeyField::showText(const std::string& text) {
  SetWindowTextW(handle(), UiText(text).c_str());
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(handle()));
  passOn(EM_SETSEL, end, static_cast<LPARAM>(end));
}

void HotKeyField::showHeldModifiers() {
  const HeldModifiers held = heldNow();
  showText(held.any() ? ModifiersText(held) : ShortCutText(value_, keys_));
}

}  // namespace morvane
