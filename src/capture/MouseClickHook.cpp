/*
 * Turns button releases reported by the mouse hook into capture requests. Install passes the hook
 * a handler that maps the button to its message number; MouseClickHookProc compares that with the
 * setting and runs the capture.
 */
#include "capture/MouseClickHook.h"

#include <utility>

namespace morvane {

unsigned ButtonUpMessage(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return WM_LBUTTONUP;
    case MouseButton::Middle:
      return WM_MBUTTONUP;
    case MouseButton::Right:
      return WM_RBUTTONUP;
  }
  // Zero matches none of the messages in CapturesOn, so an unknown button never captures.
  return 0;
}

TMouseClickHook::TMouseClickHook(MouseHook& hook, ChosenButton mouseCapture, CaptureRequest capture,
                                 ErrorReport reportError)
    : hook_(hook),
      mouseCapture_(std::move(mouseCapture)),
      capture_(std::move(capture)),
      reportError_(std::move(reportError)) {}

TMouseClickHook::~TMouseClickHook() {
  // The installed handler holds this object's address, so it has to go first.
  hook_.uninstall();
}

bool TMouseClickHook::Install() {
  return hook_.install([this](MouseButton button) { MouseClickHookProc(ButtonUpMessage(button)); });
}

void TMouseClickHook::MouseClickHookProc(unsigned message) {
  // The setting is read at each release, so a changed button applies without installing again.
  if (!CapturesOn(message, mouseCapture_())) return;
  try {
    capture_();
  } catch (const std::exception& error) {
    if (reportError_) reportError_(error);
  }
}

bool TMouseClickHook::CapturesOn(unsigned message, int mouseCapture) {
  return (message == WM_LBUTTONUP && mouseCapture == 1) ||
         (message == WM_RBUTTONUP && mouseCapture == 2) ||
         (message == WM_MBUTTONUP && mouseCapture == 3);
}

}  // namespace morvane
