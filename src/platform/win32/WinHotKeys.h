#pragma once

#include <set>

#include "platform/HotKeys.h"
#include "platform/win32/MessageWindow.h"

namespace morvane {

// Global hot keys registered with the system for a message window of our own. The system refuses
// a combination that any window holds, ours included; a key held down fires once.
class WinHotKeys final : public HotKeys {
 public:
  WinHotKeys();
  ~WinHotKeys() override;

  bool grab(int id, unsigned modifiers, unsigned virtualKey) override;
  bool release(int id) override;
  void setPressHandler(PressHandler handler) override { onPress_ = std::move(handler); }

 private:
  std::optional<LRESULT> onMessage(UINT message, WPARAM wParam);

  PressHandler onPress_;
  std::set<int> registered_;
  MessageWindow window_;
};

}  // namespace morvane
