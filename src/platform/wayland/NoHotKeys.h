#pragma once

#include "platform/HotKeys.h"

namespace morvane {

// A desktop that gives programs no global keys: every grab is refused, and the user binds the
// captures to the desktop's own shortcuts instead.
class NoHotKeys final : public HotKeys {
 public:
  bool grab(int, unsigned, unsigned) override { return false; }
  bool release(int) override { return false; }
  void setPressHandler(PressHandler) override {}
};

}  // namespace morvane
