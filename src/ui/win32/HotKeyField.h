#pragma once

#include <functional>

#include "platform/KeyboardKeys.h"
#include "platform/ShortCut.h"
#include "ui/win32/Subclass.h"

namespace morvane {

// An edit control as a hot-key box: it shows and records a key combination by the rules every
// hot-key box follows; Delete clears it. While only modifiers are held it shows them, waiting for
// the key. Every key but Tab belongs to the box, the dialog's mnemonics included.
class HotKeyField final : public Subclass {
 public:
  HotKeyField(HWND edit, const KeyboardKeys& keys, std::function<void(TShortCut)> edited);

  TShortCut value() const { return value_; }
  // Shows `value`; the edited handler is not called.
  void setValue(TShortCut value);

 private:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void onKeyDown(WPARAM key, LPARAM flags);
  void record(TShortCut value);
  void showText(const std::string& text);
  void showHeldModifiers();

  const KeyboardKeys& keys_;
  std::function<void(TShortCut)> edited_;
  TShortCut value_ = 0;
};

}  // namespace morvane
