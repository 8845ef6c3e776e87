#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/SettingsView.h"
#include "platform/KeyboardKeys.h"
#include "settings/CaptureSettings.h"
#include "ui/common/SettingsActions.h"
#include "ui/common/SettingsLayout.h"
#include "ui/win32/Subclass.h"

namespace morvane {

// The settings dialog, built at run time from the control table: five pages in a tab control,
// whose controls are the settings. Each control edits its field of `settings` the moment it is
// changed; the buttons and pickers hand over to the controller through the actions, whose errors
// are shown in a message box. Places are those of the table at 96 pixels per inch, scaled to the
// dialog's monitor, in the system's message font.
class SettingsWindow final : public SettingsView {
 public:
  using Actions = SettingsActions;

  SettingsWindow(CaptureSettings& settings, const KeyboardKeys& keys, Actions actions);
  ~SettingsWindow() override;
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;

  // Right-clicking the dialog's background opens this menu (the tray's).
  void setSysMenu(std::function<void()> showMenu) { sysMenu_ = std::move(showMenu); }
  // The mouse-click capture group is shown only where the mouse-click hook is installed.
  void setMouseCaptureAvailable(bool available);
  // The dialog's keyboard interface (Tab, arrows, mnemonics) for the thread's message loop: true
  // when the message was the dialog's and has been handled.
  bool handleDialogMessage(MSG& message);

  HWND handle() const { return dialog_; }
  // The window of a control of the table by its name: a radio group's frame, a spin box's edit.
  HWND control(std::string_view name) const;
  // The windows that make up a control besides its main one: a radio group's items, a spin
  // box's up-down control and slider, the three-dot button.
  const std::vector<HWND>& parts(std::string_view name) const;
  HWND page(std::size_t index) const { return pages_.at(index); }
  UINT dpi() const { return dpi_; }

  void showSettings() override;
  void hideSettings() override;
  bool settingsShown() const override;
  void reloadSettings() override;
  std::optional<std::string> pickFolder(const std::string& current) override;
  std::optional<std::string> pickSoundFile(const std::string& current) override;

 private:
  static constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  static constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

  struct Control {
    const ControlLayout* layout = nullptr;
    HWND page = nullptr;
    POINT origin{};  // the group box's corner for a control inside one
    HWND window = nullptr;
    std::vector<HWND> parts;
    std::unique_ptr<Subclass> behaviour;
  };

  static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> onNotify(const NMHDR& header, LPARAM lParam);

  void buildPages();
  void buildControl(const ControlLayout& entry, HWND page);
  HWND makeWindow(const wchar_t* windowClass, std::string_view caption, DWORD style, HWND parent,
                  DWORD exStyle = 0);
  void makeParts(Control& control);
  void addHint(HWND window, std::string_view hint);
  void bindFields();
  void bindField(const FieldInfo& info);
  void bindActions();
  void onCommand(HWND window, std::function<void()> handler, WORD code = BN_CLICKED);
  void loadField(const FieldInfo& info);

  void layout(UINT dpi);
  void useMessageFont();
  void placeControl(const Control& control);
  int scaled(int designPixels) const;
  RECT scaledRect(int left, int top, int width, int height) const;
  void showPage(int index);
  void showAcceleratorsAlways();
  void noteMove();

  CaptureSettings& settings_;
  const KeyboardKeys& keys_;
  Actions actions_;
  std::function<void()> sysMenu_;
  HWND dialog_ = nullptr;
  HWND tabs_ = nullptr;
  HWND tips_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<HWND> pages_;
  std::map<std::string_view, Control, std::less<>> controls_;
  std::vector<const Control*> placeOrder_;
  std::map<HWND, std::function<void()>> commands_;
  std::map<HWND, WORD> commandCodes_;
  std::deque<std::wstring> hintTexts_;  // the tool tips point into these
  bool loading_ = false;
  // Minimised by the system, the dialog waits hidden until the tray asks for it again; it is
  // still open, with its snapshot and with the hot keys suspended.
  bool inTray_ = false;
};

}  // namespace morvane
