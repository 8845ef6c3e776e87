// A Windows program with one plain window for the end-to-end tests to focus and capture: titled
// "Morvane target", its client area 300 x 200 at (100, 100), filled with one colour. It runs until
// it is ended.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  };
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.hbrBackground = CreateSolidBrush(RGB(0x20, 0x80, 0xC0));
  windowClass.lpszClassName = L"MorvaneTarget";
  RegisterClassW(&windowClass);
  RECT frame{100, 100, 400, 300};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  const HWND window =
      CreateWindowW(L"MorvaneTarget", L"Morvane target", WS_OVERLAPPEDWINDOW, frame.left,
                    frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                    nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
