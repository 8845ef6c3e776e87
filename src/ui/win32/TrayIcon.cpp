/*
 * Keeps an icon in the notification area and turns its mouse events into handler calls and a popup
 * menu. The shell sends those events as kIconMessage to window_, whose callback is onMessage; the
 * same window owns the menu, so the messages for measuring and drawing its items arrive there too.
 * icon_ is the record behind adding, changing and deleting the icon: its window and id stay fixed,
 * and uFlags names the fields that an add or a change sends. When the shell restarts, the icon is
 * added again from that record, with the latest hint.
 */
#include "ui/win32/TrayIcon.h"

#include <commctrl.h>

#include <algorithm>

#include "app/ApplicationTitle.h"
#include "ui/win32/MenuDrawing.h"
#include "ui/win32/UiText.h"

namespace morvane {
namespace {

constexpr UINT kIconMessage = WM_APP + 10;
constexpr UINT kIconId = 1;
constexpr int kApplicationIcon = 1;

// Copies `text` into a fixed field of the icon's data, cut to fit.
template <std::size_t N>
void copyInto(wchar_t (&field)[N], const std::wstring& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  field[length] = L'\0';
}

DWORD balloonFlags(BalloonIcon icon) {
  switch (icon) {
    case BalloonIcon::Information:
      return NIIF_INFO;
    case BalloonIcon::Warning:
      return NIIF_WARNING;
    case BalloonIcon::Error:
      return NIIF_ERROR;
    case BalloonIcon::None:
      break;
  }
  return NIIF_NONE;
}

// The notification area shows icons at the system's small-icon size for its DPI, which a
// restarted shell may have changed. The icon is ours to destroy either way.
HICON loadApplicationIcon() {
  HICON icon = nullptr;
  if (SUCCEEDED(LoadIconMetric(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon),
                               LIM_SMALL, &icon))) {
    return icon;
  }
  // LoadIconW returns a shared icon, which must not be destroyed; the copy may be.
  return CopyIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
}

}  // namespace

// The menu model is held by reference and must outlive the icon. taskbarCreated_ is declared
// before window_, so it is set by the time the window's callback can run.
TrayIcon::TrayIcon(const TrayMenuModel& menu, Handlers handlers)
    : menu_(menu),
      handlers_(std::move(handlers)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return onMessage(message, wParam, lParam);
      },
              {}, true) {
  icon_.cbSize = sizeof icon_;
  icon_.hWnd = window_.handle();
  icon_.uID = kIconId;
  icon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon_.uCallbackMessage = kIconMessage;
  icon_.hIcon = loadApplicationIcon();
  copyInto(icon_.szTip, UiText(kApplicationTitle));
  Shell_NotifyIconW(NIM_ADD, &icon_);
}

TrayIcon::~TrayIcon() {
  // Members are destroyed after this body, so the window the icon is registered under still exists
  // here.
  Shell_NotifyIconW(NIM_DELETE, &icon_);
  DestroyIcon(icon_.hIcon);
}

void TrayIcon::setHint(const std::string& hint) {
  copyInto(icon_.szTip, UiText(hint));
  // With this flag alone the shell leaves the picture and the callback message as they are.
  icon_.uFlags = NIF_TIP;
  Shell_NotifyIconW(NIM_MODIFY, &icon_);
}

void TrayIcon::showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                           int timeoutSeconds) {
  // The copy keeps the window and id by which the shell finds the icon, while the balloon's texts
  // stay out of icon_.
  NOTIFYICONDATAW balloon = icon_;
  balloon.uFlags = NIF_INFO;
  copyInto(balloon.szInfoTitle, UiText(title));
  copyInto(balloon.szInfo, UiText(text));
  balloon.dwInfoFlags = balloonFlags(icon);
  balloon.uTimeout = UINT(timeoutSeconds) * 1000;
  Shell_NotifyIconW(NIM_MODIFY, &balloon);
}

void TrayIcon::showInformation(const std::string& text) {
  MessageBoxW(nullptr, UiText(text).c_str(), UiText(kApplicationTitle).c_str(),
              MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

std::optional<LRESULT> TrayIcon::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    MeasureMenuItem(window_.handle(), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  // Owner-drawn items give the system no text to look for an access key in, so the typed character
  // is matched here.
  if (message == WM_MENUCHAR) {
    return MenuItemOfAccelerator(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
  }
  if (message == kIconMessage) {
    onIconEvent(UINT(lParam));
    return 0;
  }
  // A restarted shell has lost every icon.
  if (message == taskbarCreated_) {
    DestroyIcon(icon_.hIcon);
    icon_.hIcon = loadApplicationIcon();
    // setHint may have left only NIF_TIP set, and an icon added with that would have no picture
    // and report no events.
    icon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    Shell_NotifyIconW(NIM_ADD, &icon_);
    return 0;
  }
  return std::nullopt;
}

// The second press of a double click comes as WM_LBUTTONDBLCLK, so the handlers get one mouseDown
// and then doubleClick.
void TrayIcon::onIconEvent(UINT event) {
  switch (event) {
    case WM_LBUTTONDOWN:
      handlers_.mouseDown(MouseButton::Left);
      break;
    case WM_MBUTTONDOWN:
      handlers_.mouseDown(MouseButton::Middle);
      break;
    case WM_RBUTTONDOWN:
      handlers_.mouseDown(MouseButton::Right);
      break;
    case WM_RBUTTONUP:
      showMenu();
      break;
    case WM_LBUTTONDBLCLK:
      handlers_.doubleClick();
      break;
    default:
      break;
  }
}

// The menu's owner must hold the foreground while it is open, or the menu would not close when
// the user clicks elsewhere.
void TrayIcon::showMenu() {
  const HMENU popup = CreatePopupMenu();
  const std::vector<MenuItem>& items = menu_.items();
  // The items draw their captions from here while the menu is open.
  std::vector<std::wstring> captions(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (!item.visible) continue;
    captions[i] = UiText(item.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    info.fType = item.isSeparator() ? MFT_SEPARATOR
                                    : MFT_OWNERDRAW | (item.radioItem ? MFT_RADIOCHECK : 0);
    info.fState = (item.enabled ? MFS_ENABLED : MFS_DISABLED) | (item.checked ? MFS_CHECKED : 0);
    // Ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen. Hidden items still
    // use up their number: if the second of three is hidden, the third keeps id 3 and is found at
    // items[2].
    info.wID = UINT(i + 1);
    // The vector got its full size before the loop, so it does not reallocate and the pointers
    // hold.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&captions[i]);
    InsertMenuItemW(popup, GetMenuItemCount(popup), TRUE, &info);
  }
  POINT at;
  GetCursorPos(&at);
  SetForegroundWindow(window_.handle());
  const UINT chosen = UINT(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                          at.x, at.y, 0, window_.handle(), nullptr));
  // Makes the owner handle a message after the menu has closed; without it the next menu may
  // vanish as soon as it opens.
  PostMessageW(window_.handle(), WM_NULL, 0, 0);
  DestroyMenu(popup);
  if (chosen > 0 && chosen <= items.size()) handlers_.menuClick(items[chosen - 1].name);
}

}  // namespace morvane
