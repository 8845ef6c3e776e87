// The dialog's messages and its controls' notifications.
#include "ui/win32/SettingsWindow.h"

#include <commctrl.h>

#include "ui/ErrorReport.h"
#include "ui/win32/SpinField.h"

namespace morvane {
namespace {

using enum ControlKind;

// Posted when the system minimised the dialog: it is hidden once the minimising has ended.
constexpr UINT kHideIntoTray = WM_APP + 1;

}  // namespace

INT_PTR CALLBACK SettingsWindow::dialogProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    return FALSE;
  }
  auto* self = reinterpret_cast<SettingsWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!self || !self->dialog_) return FALSE;
  std::optional<LRESULT> result;
  RunReportingErrors([&] { result = self->onMessage(message, wParam, lParam); });
  if (!result) return FALSE;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
  return TRUE;
}

// A page passes its controls' notifications on to the dialog.
INT_PTR CALLBACK SettingsWindow::pageProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_CONTEXTMENU:
      SetWindowLongPtrW(window, DWLP_MSGRESULT,
                        SendMessageW(GetParent(window), message, wParam, lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

std::optional<LRESULT> SettingsWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const auto window = reinterpret_cast<HWND>(lParam);
      const auto found = commands_.find(window);
      if (found != commands_.end() && commandCodes_.at(window) == HIWORD(wParam)) found->second();
      // Enter and Escape ask for IDOK and IDCANCEL, which no button answers to.
      return 0;
    }
    case WM_NOTIFY:
      return onNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
    case WM_HSCROLL:
      for (const auto& [name, made] : controls_) {
        if (made.layout->kind == Slider && made.window == reinterpret_cast<HWND>(lParam)) {
          dynamic_cast<SpinField&>(*controls_.at(made.layout->target).behaviour).onSliderMoved();
        }
      }
      return 0;
    case WM_CONTEXTMENU:
      if (sysMenu_) sysMenu_();
      return 0;
    case WM_MOVE:
      noteMove();
      return std::nullopt;
    case WM_SIZE:
      // The dialog has no minimise button, but the system may minimise every window: it then
      // leaves the taskbar and waits in the tray, from whose menu it comes back.
      if (wParam == SIZE_MINIMIZED && IsWindowVisible(dialog_)) {
        inTray_ = true;
        PostMessageW(dialog_, kHideIntoTray, 0, 0);
      }
      return std::nullopt;
    case kHideIntoTray:
      if (inTray_) ShowWindow(dialog_, SW_HIDE);
      return 0;
    case WM_CLOSE:
      // There is no close button, but the system may close the window all the same: that is taken
      // as Cancel, so the hot keys come back.
      if (settingsShown() && actions_.cancel) actions_.cancel();
      return 0;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
      if ((LOWORD(wParam) == UIS_SET || LOWORD(wParam) == UIS_INITIALIZE) &&
          (HIWORD(wParam) & UISF_HIDEACCEL)) {
        return 0;
      }
      return std::nullopt;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      layout(HIWORD(wParam));
      SetWindowPos(dialog_, nullptr, suggested.left, suggested.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> SettingsWindow::onNotify(const NMHDR& header, LPARAM lParam) {
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
    showPage(int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
    return 0;
  }
  if (header.code == UDN_DELTAPOS) {
    for (const auto& [name, made] : controls_) {
      if (made.layout->kind != SpinEdit || made.parts.at(0) != header.hwndFrom) continue;
      const auto& change = *reinterpret_cast<const NMUPDOWN*>(lParam);
      dynamic_cast<SpinField&>(*made.behaviour).step(change.iDelta > 0 ? 1 : -1);
    }
    return 1;  // the up-down control keeps its own position
  }
  return std::nullopt;
}

}  // namespace morvane
