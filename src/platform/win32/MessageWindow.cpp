/*
 * Wraps a window whose messages go to a std::function. The constructor passes `this` through
 * CreateWindowExW, procedure() stores it in the window's user data at WM_NCCREATE, and later
 * messages find the object there. The handler can run before the constructor has set window_.
 */
#include "platform/win32/MessageWindow.h"

#include <stdexcept>

namespace morvane {
namespace {

void registerClassOnce(WNDPROC procedure) {
  constexpr const wchar_t* kClassName = MessageWindow::kClassName;
  // The outcome is kept for the whole process: a failed registration is not tried again, and each
  // later window throws too.
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw std::runtime_error("メッセージ用のウィンドウを作れません");
}

}  // namespace

MessageWindow::MessageWindow(Handler handler, const std::wstring& name, bool topLevel)
    : handler_(std::move(handler)) {
  registerClassOnce(&MessageWindow::procedure);
  window_ = CreateWindowExW(topLevel ? WS_EX_TOOLWINDOW : 0, kClassName, name.c_str(),
                            topLevel ? WS_POPUP : 0, 0, 0, 0, 0,
                            topLevel ? nullptr : HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            this);
  if (!window_) throw std::runtime_error("メッセージ用のウィンドウを作れません");
}

MessageWindow::~MessageWindow() {
  // DestroyWindow sends messages of its own; with the pointer cleared they get the default answer
  // instead of reaching a handler whose owner is being destroyed.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE find no object yet and take the default answer.
  if (self && self->handler_) {
    if (const std::optional<LRESULT> answer = self->handler_(message, wParam, lParam)) {
      return *answer;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morvane
