/*
 * Sees the edit control's messages ahead of the control itself and hands on through passOn
 * whatever it does not swallow or answer.
 */
#include "ui/win32/EllipsisField.h"

namespace morvane {

EllipsisField::EllipsisField(HWND edit, HWND button, std::function<void()> buttonClick,
                             std::function<void()> doubleClick)
    : Subclass(edit),
      button_(button),
      buttonClick_(std::move(buttonClick)),
      doubleClick_(std::move(doubleClick)) {}

void EllipsisField::onButtonClick() const {
  if (buttonClick_) buttonClick_();
}

LRESULT EllipsisField::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Claims Enter from the dialog's keyboard handling, which would otherwise take it for the
      // default button; for other keys the edit gives its own answer.
      if (IsKeyDown(lParam, VK_RETURN)) return DLGC_WANTALLKEYS;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        if (KeyHeld(VK_CONTROL)) onButtonClick();
        return 0;
      }
      break;
    case WM_CHAR:
      // Enter types a carriage return, Ctrl+Enter a line feed: neither belongs in the box.
      if (wParam == L'\r' || wParam == L'\n') return 0;
      break;
    case WM_LBUTTONDBLCLK: {
      // The edit handles the double click first, and its result is kept while the action runs.
      const LRESULT result = passOn(message, wParam, lParam);
      if (doubleClick_) doubleClick_();
      return result;
    }
    default:
      break;
  }
  return passOn(message, wParam, lParam);
}

}  // namespace morvane
