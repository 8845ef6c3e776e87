/*
 * Converts the core's texts to wide strings and reads back what a control shows, in both cases
 * asking for the length before filling a buffer.
 */
#include "ui/win32/UiText.h"

#include <windows.h>

namespace morvane {

std::wstring UiText(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  UINT codePage = CP_UTF8;
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  // MB_ERR_INVALID_CHARS makes malformed UTF-8 return 0, which selects the system code page.
  if (length == 0) {
    codePage = CP_ACP;
    length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

}  // namespace morvane
