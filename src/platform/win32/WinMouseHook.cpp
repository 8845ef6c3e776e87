/*
 * Reports mouse button releases anywhere on the desktop through a low-level hook. The hook
 * procedure only posts the button to the message window, and onMessage() calls the handler later
 * from the thread's message loop, so slow handlers do not hold up mouse input.
 */
#include "platform/win32/WinMouseHook.h"

namespace morvane {
namespace {

constexpr UINT kReleaseMessage = WM_APP + 1;

// The one installed hook's window; the hook procedure has no other way to find it.
HWND hookWindow = nullptr;

std::optional<MouseButton> releasedButton(WPARAM message) {
  switch (message) {
    case WM_LBUTTONUP:
      return MouseButton::Left;
    case WM_MBUTTONUP:
      return MouseButton::Middle;
    case WM_RBUTTONUP:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

WinMouseHook::WinMouseHook()
    : window_([this](UINT message, WPARAM wParam, LPARAM) { return onMessage(message, wParam); }) {}

WinMouseHook::~WinMouseHook() {
  uninstall();
}

bool WinMouseHook::install(ReleaseHandler handler) {
  uninstall();
  // Our own hook is already gone here, so a window still set belongs to another WinMouseHook,
  // which keeps its hook.
  if (hookWindow) return false;
  hook_ = SetWindowsHookExW(WH_MOUSE_LL, &WinMouseHook::hookProcedure, GetModuleHandleW(nullptr), 0);
  if (!hook_) return false;
  hookWindow = window_.handle();
  handler_ = std::move(handler);
  return true;
}

void WinMouseHook::uninstall() {
  // Without a hook of its own, an object must not clear hookWindow, which may be another's.
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  hookWindow = nullptr;
  handler_ = nullptr;
}

LRESULT CALLBACK WinMouseHook::hookProcedure(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && hookWindow) {
    if (const auto button = releasedButton(message)) {
      PostMessageW(hookWindow, kReleaseMessage, WPARAM(*button), 0);
    }
  }
  // The event is passed on, so the click still reaches its target.
  return CallNextHookEx(nullptr, code, message, data);
}

std::optional<LRESULT> WinMouseHook::onMessage(UINT message, WPARAM button) {
  if (message != kReleaseMessage) return std::nullopt;
  // A release posted before uninstall() can arrive after it, when the handler is empty.
  if (handler_) handler_(static_cast<MouseButton>(button));
  return 0;
}

}  // namespace morvane
