/*
 * Puts a real window of known place, colour and title on the screen for tests that read pixels or
 * ask about windows. Construction goes from class to window to background brush before anything is
 * shown. The object owns both window and brush, so the handle and identifier it gives out are good
 * only during its life.
 */
#pragma once

#include <windows.h>

#include "platform/win32/WinWindowSystem.h"
#include "unit/win32/MessagePump.h"

namespace morvane {

// A plain top-level window in the foreground, its client area of 200 x 150 at (120, 80) filled
// with one colour, titled 表示.
class TestWindow {
 public:
  explicit TestWindow(COLORREF colour = RGB(255, 255, 255)) : brush_(CreateSolidBrush(colour)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MorvaneTestWindow";
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    RegisterClassW(&windowClass);
    RECT frame{120, 80, 320, 230};
    // Grows the wanted client area to the outer frame, since CreateWindowW takes the outer size.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window_ = CreateWindowW(L"MorvaneTestWindow", L"\u8868\u793A", WS_OVERLAPPEDWINDOW, frame.left,
                            frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // The background belongs to the window class, which all these windows share. It is set before
    // showing, as the class may still name the brush of an earlier window.
    SetClassLongPtrW(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    PumpMessagesUntil([] { return true; });
  }
  ~TestWindow() {
    DestroyWindow(window_);
    DeleteObject(brush_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  WindowId id() const { return IdOf(window_); }
  HWND handle() const { return window_; }

 private:
  HBRUSH brush_;
  HWND window_ = nullptr;
};

}  // namespace morvane
