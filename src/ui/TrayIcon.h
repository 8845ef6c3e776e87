#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TrayActivations.h"
#include "app/TrayMenuModel.h"
#include "app/TrayView.h"
#include "platform/MouseHook.h"

namespace morvane {

// The icon in the notification area and its menu, drawn from the controller's menu model.
// Button presses, double-clicks and menu choices go back through the handlers; whatever they
// throw is shown in a message box. A tray that reports no double-clicks (a status-notifier
// host) has two quick activations taken for one.
class TrayIcon final : public QObject, public TrayView {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void(const std::string& itemName)> menuClick;
    std::function<void(MouseButton)> mouseDown;
    std::function<void()> doubleClick;
  };

  TrayIcon(const TrayMenuModel& model, Handlers handlers);

  void setHint(const std::string& hint) override;
  void showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                   int timeoutSeconds) override;
  void menuChanged() override;
  void showInformation(const std::string& text) override;

  QMenu& menu() { return menu_; }
  QSystemTrayIcon& icon() { return icon_; }

 private:
  void buildMenu();
  void syncActions();
  void onActivated(QSystemTrayIcon::ActivationReason reason);
  void showBalloonAtIcon(unsigned generation, int checksLeft, std::function<void()> show);

  const TrayMenuModel& model_;
  Handlers handlers_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  std::vector<QAction*> actions_;
  // Where the tray reports clicks only as activations: the double-clicks they make.
  std::optional<TrayActivations> activations_;
  QElapsedTimer clock_;
  unsigned balloonGeneration_ = 0;
  QRect unplacedGeometry_;
};

}  // namespace morvane
