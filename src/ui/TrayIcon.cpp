#include "ui/TrayIcon.h"

#include <QActionGroup>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleHints>
#include <QTimer>

#include "text/TextRules.h"
#include "ui/AppIcon.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

namespace morvane {
namespace {

constexpr std::size_t kHintBytes = 127;
constexpr std::size_t kBalloonTitleBytes = 63;
constexpr std::size_t kBalloonTextBytes = 255;
constexpr int kPlacementChecks = 30;
constexpr int kPlacementCheckMs = 100;

QString fromBytes(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QSystemTrayIcon::MessageIcon toQtIcon(BalloonIcon icon) {
  switch (icon) {
    case BalloonIcon::Information: return QSystemTrayIcon::Information;
    case BalloonIcon::Warning: return QSystemTrayIcon::Warning;
    case BalloonIcon::Error: return QSystemTrayIcon::Critical;
    case BalloonIcon::None: break;
  }
  return QSystemTrayIcon::NoIcon;
}

// The menu's commands are chosen by their accelerator letters, so the letters are underlined
// even on a desktop set to show them only after Alt is pressed.
class UnderlinedAccelerators final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_UnderlineShortcut) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

// Qt shows the icon as a status-notifier item wherever a host for such items is registered on
// the session bus, and on Wayland only so. Such items report each click as an activation and
// never a double-click; X11's own tray reports double-clicks.
bool trayReportsNoDoubleClicks() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage question = QDBusMessage::createMethodCall(
      "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties",
      "Get");
  question.setArguments({"org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"});
  const QDBusMessage answer = bus.call(question, QDBus::Block, 1000);
  return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
         answer.arguments().first().value<QDBusVariant>().variant().toBool();
}

}  // namespace

TrayIcon::TrayIcon(const TrayMenuModel& model, Handlers handlers)
    : model_(model), handlers_(std::move(handlers)) {
  auto* style = new UnderlinedAccelerators;
  style->setParent(&menu_);
  menu_.setStyle(style);
  icon_.setIcon(AppIcon());
  icon_.setContextMenu(&menu_);
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
  if (trayReportsNoDoubleClicks()) {
    activations_.emplace(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    clock_.start();
  }
  buildMenu();
  icon_.show();
  unplacedGeometry_ = icon_.geometry();
}

void TrayIcon::setHint(const std::string& hint) {
  icon_.setToolTip(fromBytes(CutToBytes(hint, kHintBytes)));
}

void TrayIcon::showBalloon(const std::string& title, const std::string& text, BalloonIcon icon,
                           int timeoutSeconds) {
  const QString balloonTitle = fromBytes(CutToBytes(title, kBalloonTitleBytes));
  const QString balloonText = fromBytes(CutToBytes(text, kBalloonTextBytes));
  ++balloonGeneration_;
  showBalloonAtIcon(balloonGeneration_, kPlacementChecks, [=, this] {
    icon_.showMessage(balloonTitle, balloonText, toQtIcon(icon), timeoutSeconds * 1000);
  });
}

// A balloon points at the icon, so one asked for while the tray is still taking the icon in (as
// at start) waits until the icon has moved from where it was made into its place, or until the
// tray has had time enough. A newer balloon replaces one still waiting.
void TrayIcon::showBalloonAtIcon(unsigned generation, int checksLeft, std::function<void()> show) {
  if (generation != balloonGeneration_) return;
  if (checksLeft == 0 || !QSystemTrayIcon::isSystemTrayAvailable() ||
      icon_.geometry() != unplacedGeometry_) {
    show();
    return;
  }
  QTimer::singleShot(kPlacementCheckMs, this, [=, this] {
    showBalloonAtIcon(generation, checksLeft - 1, show);
  });
}

void TrayIcon::menuChanged() { syncActions(); }

void TrayIcon::showInformation(const std::string& text) {
  QMessageBox::information(nullptr, QApplication::applicationName(), fromBytes(text));
}

// The model's items never change in number or order, so the actions are made once and only their
// state follows the model; a menu choice may change the model while its own action is running.
void TrayIcon::buildMenu() {
  auto* radioGroup = new QActionGroup(this);
  for (const MenuItem& item : model_.items()) {
    QAction* action =
        item.isSeparator() ? menu_.addSeparator() : menu_.addAction(fromBytes(item.caption));
    action->setObjectName(QString::fromStdString(item.name));
    action->setIcon(MenuImage(item.name));
    if (item.radioItem) {
      action->setCheckable(true);
      radioGroup->addAction(action);
    }
    if (!item.isSeparator()) {
      const std::string name = item.name;
      connect(action, &QAction::triggered, this,
              [this, name] { RunReportingErrors([&] { handlers_.menuClick(name); }); });
    }
    actions_.push_back(action);
  }
  syncActions();
}

void TrayIcon::syncActions() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const MenuItem& item = model_.items()[i];
    actions_[i]->setVisible(item.visible);
    actions_[i]->setEnabled(item.enabled);
    if (item.radioItem) actions_[i]->setChecked(item.checked);
  }
}

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
  RunReportingErrors([&] {
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        handlers_.mouseDown(MouseButton::Left);
        if (activations_ && activations_->activated(clock_.elapsed())) handlers_.doubleClick();
        break;
      case QSystemTrayIcon::Context: handlers_.mouseDown(MouseButton::Right); break;
      case QSystemTrayIcon::MiddleClick: handlers_.mouseDown(MouseButton::Middle); break;
      case QSystemTrayIcon::DoubleClick: handlers_.doubleClick(); break;
      case QSystemTrayIcon::Unknown: break;
    }
  });
}

}  // namespace morvane
