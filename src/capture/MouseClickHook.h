#pragma once

#include <exception>
#include <functional>

#include "platform/MouseHook.h"

namespace morvane {

// Message numbers of the button releases a mouse-click capture waits for.
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONUP = 0x0208;

// The message number of a release of `button`.
unsigned ButtonUpMessage(MouseButton button);

// Asks for a capture when the button chosen by the setting `MouseCapture` (0 none, 1 left,
// 2 right, 3 middle) is released anywhere on the desktop, once per release. It only watches:
// every event reaches its window unchanged, whether it captured or not.
class TMouseClickHook {
 public:
  using ChosenButton = std::function<int()>;  // `MouseCapture`, read at each release
  using CaptureRequest = std::function<void()>;
  using ErrorReport = std::function<void(const std::exception&)>;

  // `reportError` receives what a capture throws, so one failed click leaves the next working.
  TMouseClickHook(MouseHook& hook, ChosenButton mouseCapture, CaptureRequest capture,
                  ErrorReport reportError);
  ~TMouseClickHook();
  TMouseClickHook(const TMouseClickHook&) = delete;
  TMouseClickHook& operator=(const TMouseClickHook&) = delete;

  // Starts watching the releases; false when the window system cannot report them.
  bool Install();
  // One observed event: captures when it is the release the setting chooses.
  void MouseClickHookProc(unsigned message);
  static bool CapturesOn(unsigned message, int mouseCapture);

 private:
  MouseHook& hook_;
  ChosenButton mouseCapture_;
  CaptureRequest capture_;
  ErrorReport reportError_;
};

}  // namespace morvane
