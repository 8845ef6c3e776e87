#pragma once

#include <windows.h>

namespace morvane {

// The popup menu's items are drawn by the program, so that each shows the underline under its
// accelerator letter however the menu was opened: a menu the system draws shows them only when
// opened from the keyboard, unless the user asked to see them always. An item's data is its
// caption, a wide string that lives while the menu is open.
void MeasureMenuItem(HWND owner, MEASUREITEMSTRUCT& item);
void DrawMenuItem(const DRAWITEMSTRUCT& item);
// The answer to WM_MENUCHAR: items the program draws are chosen by their accelerator letter here,
// as the system does for its own.
LRESULT MenuItemOfAccelerator(HMENU menu, wchar_t typed);

}  // namespace morvane
