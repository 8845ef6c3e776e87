/*
 * Turns an edit control into a numeric box that filters typing, steps by arrows and keys, and
 * trades values with an optional slider. The edit's text is the one store of the number: value()
 * parses it at each call, and a step writes new text. A change of text goes through onTextChanged
 * to the handler and then to the slider, while a slider move goes through moveSliderTo into the
 * box. Both ways meet in sliderPosition_, the last position dealt with, which ends the circle.
 */
#include "ui/win32/SpinField.h"

#include <algorithm>

#include "platform/win32/core/WindowsFiles.h"
#include "settings/IntegerText.h"

namespace morvane {

SpinField::SpinField(HWND edit, HWND upDown, int minimum, int maximum, int maxLength,
                     std::function<void(const std::string&)> changed)
    : Subclass(edit),
      upDown_(upDown),
      minimum_(minimum),
      maximum_(maximum),
      maxLength_(maxLength),
      changed_(std::move(changed)) {
  SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  wchar_t separator[4] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) > 0) {
    decimalSeparator_ = separator[0];
  }
  // The arrows only report their clicks; the box does the stepping.
  SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
  // Position 0 between -1 and 1 leaves room for a click either way, and the dialog's nonzero
  // answer to UDN_DELTAPOS keeps the control there.
  SendMessageW(upDown, UDM_SETPOS32, 0, 0);
}

void SpinField::pairWith(HWND slider) {
  slider_ = slider;
  SendMessageW(slider, TBM_SETRANGEMIN, FALSE, minimum_);
  SendMessageW(slider, TBM_SETRANGEMAX, TRUE, maximum_);
  // Read after the range is set, since a new range can move the slider.
  sliderPosition_ = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
}

std::string SpinField::text() const {
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(handle(), wide.data(), int(wide.size()))));
  return NarrowName(wide);
}

void SpinField::setText(const std::string& text) {
  SetWindowTextW(handle(), WideName(text).c_str());
}

int SpinField::value() const {
  return ParseInteger(text()).value_or(minimum_);
}

// A value outside the range lands on its bound: with 0 to 100, a step of -1 from 250 gives 100.
void SpinField::step(int steps) {
  setText(std::to_string(std::clamp(value() + steps, minimum_, maximum_)));
  passOn(EM_SETSEL, 0, -1);
}

void SpinField::onTextChanged() {
  if (changed_) changed_(text());
  if (slider_) moveSliderTo(std::clamp(value(), minimum_, maximum_));
}

void SpinField::onSliderMoved() {
  moveSliderTo(static_cast<int>(SendMessageW(slider_, TBM_GETPOS, 0, 0)));
}

// Only a position that really changed writes the box, which stops the exchange.
void SpinField::moveSliderTo(int position) {
  if (position == sliderPosition_) return;
  // Recorded before the box is written, because setText can lead back here through onTextChanged:
  // going from 40 to 70, the nested call finds 70 and stops.
  sliderPosition_ = position;
  SendMessageW(slider_, TBM_SETPOS, TRUE, position);
  setText(std::to_string(position));
}

bool SpinField::refusesTyped(wchar_t typed) const {
  if (typed == L'\r' || typed == L'\n') return true;
  // Editing keys and Ctrl combinations (paste, undo) arrive as control characters.
  if (typed < L' ') return false;
  if (!(typed >= L'0' && typed <= L'9') && typed != L'+' && typed != L'-' &&
      typed != decimalSeparator_) {
    return true;
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // The typed character replaces the selection: with a limit of 3, "120" with two digits selected
  // gives 3 - 2 + 1 = 2 and is accepted, but with none selected it gives 4 and is refused.
  return GetWindowTextLengthW(handle()) - int(end - start) + 1 > maxLength_;
}

LRESULT SpinField::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Enter belongs to the box, which refuses it, not to the dialog.
      if (IsKeyDown(lParam, VK_RETURN)) return DLGC_WANTALLKEYS;
      break;
    case WM_CHAR:
      if (refusesTyped(static_cast<wchar_t>(wParam))) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        step(wParam == VK_UP ? 1 : -1);
        return 0;
      }
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = passOn(message, wParam, lParam);
      const int inRange = std::clamp(value(), minimum_, maximum_);
      // A text that is no integer reads as the minimum, which is in range, so it is left as typed.
      if (inRange != value()) setText(std::to_string(inRange));
      return result;
    }
    default:
      break;
  }
  return passOn(message, wParam, lParam);
}

}  // namespace morvane
