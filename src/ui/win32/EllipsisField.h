#pragma once

#include <functional>

#include "ui/win32/Subclass.h"

namespace morvane {

// An edit control with a three-dot button beside it: clicking the button or Ctrl+Enter in the
// box asks for the button's action; a plain Enter is swallowed; a double click in the box asks
// for its own action.
class EllipsisField final : public Subclass {
 public:
  EllipsisField(HWND edit, HWND button, std::function<void()> buttonClick,
                std::function<void()> doubleClick);

  HWND button() const { return button_; }
  void onButtonClick() const;

 private:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND button_;
  std::function<void()> buttonClick_;
  std::function<void()> doubleClick_;
};

}  // namespace morvane
