#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace morvane {

// A hidden window that only receives messages, for the services that the system talks to through
// a window of their own (hot keys, the clipboard, the mouse hook). Its messages arrive on the
// thread that made it, through that thread's ordinary message loop.
class MessageWindow {
 public:
  static constexpr const wchar_t* kClassName = L"MorvaneMessageWindow";
  // Answers a message, or nothing for the default answer.
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM, LPARAM)>;

  // Throws std::runtime_error when the system gives no window. A named window can be found by
  // other programs; a hidden top-level one may hold the foreground, as a menu's owner must.
  explicit MessageWindow(Handler handler, const std::wstring& name = {}, bool topLevel = false);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  HWND window_ = nullptr;
};

}  // namespace morvane
