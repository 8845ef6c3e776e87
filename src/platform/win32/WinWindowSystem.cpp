#include "platform/win32/WinWindowSystem.h"

#include <dwmapi.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/win32/core/WindowsFiles.h"

namespace morvane {
namespace {

constexpr auto kForegroundWait = std::chrono::milliseconds(500);
constexpr auto kForegroundPoll = std::chrono::milliseconds(10);

// The shell's taskbars and the desktop behind every window.
constexpr std::array<std::wstring_view, 4> kTaskbarClasses = {
    L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"Progman", L"WorkerW"};

std::wstring classOf(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? std::size_t(length) : 0);
}

Rect rectOf(const RECT& rect) {
  return {int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)};
}

// A window of a virtual desktop other than the current one, or a suspended store app, is mapped
// but cloaked: nobody sees it.
bool isCloaked(HWND window) {
  DWORD cloaked = 0;
  return DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked) == S_OK &&
         cloaked != 0;
}

}  // namespace

WindowId WinWindowSystem::foregroundWindow() {
  const HWND window = GetForegroundWindow();
  return window ? IdOf(GetAncestor(window, GA_ROOT)) : 0;
}

WindowId WinWindowSystem::nextWindowBelow(WindowId window) {
  return IdOf(GetWindow(HandleOf(window), GW_HWNDNEXT));
}

std::vector<WindowId> WinWindowSystem::topLevelWindows() {
  std::vector<WindowId> windows;
  EnumWindows(
      [](HWND window, LPARAM found) {
        reinterpret_cast<std::vector<WindowId>*>(found)->push_back(IdOf(window));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool WinWindowSystem::isVisible(WindowId window) {
  return IsWindowVisible(HandleOf(window)) && !isCloaked(HandleOf(window));
}

bool WinWindowSystem::isMinimised(WindowId window) {
  return IsIconic(HandleOf(window)) != 0;
}

bool WinWindowSystem::isTaskbar(WindowId window) {
  const std::wstring name = classOf(HandleOf(window));
  for (const std::wstring_view taskbar : kTaskbarClasses) {
    if (name == taskbar) return true;
  }
  return false;
}

// The frame the compositor draws, without the invisible resize borders and the shadow that the
// window's own rectangle includes on current systems.
std::optional<Rect> WinWindowSystem::windowRect(WindowId window) {
  const HWND handle = HandleOf(window);
  if (!IsWindow(handle)) return std::nullopt;
  RECT rect;
  if (DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &rect, sizeof rect) == S_OK) {
    return rectOf(rect);
  }
  if (!GetWindowRect(handle, &rect)) return std::nullopt;
  return rectOf(rect);
}

std::optional<Rect> WinWindowSystem::clientRect(WindowId window) {
  const HWND handle = HandleOf(window);
  RECT rect;
  if (!IsWindow(handle) || !GetClientRect(handle, &rect)) return std::nullopt;
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  MapWindowPoints(handle, nullptr, corners, 2);
  return Rect{int(corners[0].x), int(corners[0].y), int(corners[1].x), int(corners[1].y)};
}

Rect WinWindowSystem::primaryScreen() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::string WinWindowSystem::windowTitle(WindowId window) {
  const HWND handle = HandleOf(window);
  const int length = GetWindowTextLengthW(handle);
  if (length <= 0) return {};
  std::wstring title(std::size_t(length) + 1, L'\0');
  const int got = GetWindowTextW(handle, title.data(), length + 1);
  title.resize(got > 0 ? std::size_t(got) : 0);
  return NarrowName(title);
}

std::string WinWindowSystem::windowClass(WindowId window) {
  return NarrowName(classOf(HandleOf(window)));
}

// The system lets a program take the foreground only under its rules (it is in the foreground
// itself, or the user just gave it input); a refusal flashes the taskbar button instead.
bool WinWindowSystem::bringToFront(WindowId window) {
  if (!requestForeground(window)) return false;
  const auto deadline = std::chrono::steady_clock::now() + kForegroundWait;
  while (foregroundWindow() != window) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kForegroundPoll);
  }
  return true;
}

bool WinWindowSystem::requestForeground(WindowId window) {
  const HWND handle = HandleOf(window);
  if (!IsWindow(handle)) return false;
  if (IsIconic(handle)) ShowWindow(handle, SW_RESTORE);
  return SetForegroundWindow(handle) != 0;
}

int WinWindowSystem::processId(WindowId window) {
  DWORD process = 0;
  if (!GetWindowThreadProcessId(HandleOf(window), &process)) return -1;
  return static_cast<int>(process);
}

bool WinWindowSystem::isOwnWindow(WindowId window) {
  return processId(window) == static_cast<int>(GetCurrentProcessId());
}

}  // namespace morvane
