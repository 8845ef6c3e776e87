#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "app/TrayMenuModel.h"
#include "app/TrayView.h"
#include "platform/MouseHook.h"
#include "platform/win32/MessageWindow.h"

namespace morvane {

// The icon in the notification area with its tip, balloons and the popup menu drawn from the
// controller's menu model on the right button.
class TrayIcon final : public TrayView {
 public:
  struct Handlers {
    std::function<void(const std::string& itemName)> menuClick;
    std::function<void(MouseButton)> mouseDown;
    std::function<void()> doubleClick;
  };

  TrayIcon(const TrayMenuModel& menu, Handlers handlers);
  ~TrayIcon() override;

  void setHint(const std::string& hint) override;
  void showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                   int timeoutSeconds) override;
  // The menu is drawn from the model each time it opens.
  void menuChanged() override {}
  void showInformation(const std::string& text) override;
  // The popup menu at the cursor, as the right button opens it; also the settings dialog's menu.
  void showMenu();

 private:
  std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void onIconEvent(UINT event);

  const TrayMenuModel& menu_;
  Handlers handlers_;
  const UINT taskbarCreated_;
  NOTIFYICONDATAW icon_{};
  MessageWindow window_;
};

}  // namespace morvane
