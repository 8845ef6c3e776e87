#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace morvane {

// A text of the core for a control or a message box. The core's own texts are written in UTF-8;
// names it got from the system are in the system code page. A text that is valid UTF-8 is read
// as such, any other in the system code page.
std::wstring UiText(std::string_view text);

// The text a control shows.
std::wstring WindowText(HWND window);

}  // namespace morvane
