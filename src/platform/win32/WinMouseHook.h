#pragma once

#include <windows.h>

#include "platform/MouseHook.h"
#include "platform/win32/MessageWindow.h"

namespace morvane {

// Button releases anywhere on the desktop through a low-level mouse hook. The system drops a hook
// that answers slowly, so the hook only posts each release to a window of ours and the capture
// runs from the message loop. One hook per process.
class WinMouseHook final : public MouseHook {
 public:
  WinMouseHook();
  ~WinMouseHook() override;

  bool install(ReleaseHandler handler) override;
  void uninstall() override;

 private:
  static LRESULT CALLBACK hookProcedure(int code, WPARAM message, LPARAM data);
  std::optional<LRESULT> onMessage(UINT message, WPARAM button);

  ReleaseHandler handler_;
  HHOOK hook_ = nullptr;
  MessageWindow window_;
};

}  // namespace morvane
