#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace morvane {

// The system's folder browser: the desktop as its root, the folder of the computer's drives
// selected, placed at the top-left corner of `owner`'s client area; only file-system folders can
// be confirmed. Returns once it is closed, `owner` brought back to the front; nothing when
// cancelled.
std::optional<std::wstring> PickFolder(HWND owner);

// The open-file dialog for a wave file; nothing when cancelled.
std::optional<std::wstring> PickWaveFile(HWND owner);

}  // namespace morvane
