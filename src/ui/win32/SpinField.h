#pragma once

#include <functional>
#include <string>

#include "ui/win32/Subclass.h"

namespace morvane {

// An edit control with an up-down control beside it as a numeric box whose text is the setting,
// kept as typed: a text that is no integer counts as the minimum, and a value outside the range
// stays until the box loses the focus. Typed characters are limited to digits, signs and the
// decimal separator, and to `maxLength` of them; the arrows, Up and Down step by 1 within the
// range. A paired slider follows the value, and the value follows the slider's moves.
class SpinField final : public Subclass {
 public:
  SpinField(HWND edit, HWND upDown, int minimum, int maximum, int maxLength,
            std::function<void(const std::string&)> changed);

  // The slider takes the box's range; it follows the box from its next change of text on.
  void pairWith(HWND slider);

  HWND upDown() const { return upDown_; }
  HWND slider() const { return slider_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  std::string text() const;
  void setText(const std::string& text);
  // The text read as an integer, or the minimum.
  int value() const;
  void step(int steps);

  // The edit's text changed (typed, stepped or set): the changed handler hears of it and the
  // slider moves to the value, which comes back to the box when the slider's position changed.
  void onTextChanged();
  // The slider was moved by hand.
  void onSliderMoved();

 private:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool refusesTyped(wchar_t typed) const;
  void moveSliderTo(int position);

  HWND upDown_;
  HWND slider_ = nullptr;
  int minimum_;
  int maximum_;
  int maxLength_;
  wchar_t decimalSeparator_ = L'.';
  int sliderPosition_ = 0;
  std::function<void(const std::string&)> changed_;
};

}  // namespace morvane
