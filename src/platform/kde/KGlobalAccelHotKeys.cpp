#include "platform/kde/KGlobalAccelHotKeys.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>

#include <stdexcept>

#include "platform/kde/QtKeyCodes.h"

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.kglobalaccel";
constexpr char kPath[] = "/kglobalaccel";
constexpr char kInterface[] = "org.kde.KGlobalAccel";
constexpr char kComponent[] = "morvane";
constexpr char kComponentPath[] = "/component/morvane";
constexpr char kComponentInterface[] = "org.kde.kglobalaccel.Component";
constexpr char kComponentName[] = "Morvane";
// setShortcut's flags: the action is present, and the key given is the one to take rather than
// one the service remembers from an earlier run.
constexpr uint kSetPresentNoAutoloading = 2 | 4;
constexpr int kTimeoutMs = 3000;

// The action's id is what the service stores the user's keys under, so it never changes.
QString actionOf(int id) {
  return QStringLiteral("capture-%1").arg(id);
}

// What System Settings shows for each of the four slots: the names the settings dialog gives
// their keys. The service takes a new name for an action it knows, keeping its keys.
QString friendlyNameOf(int id) {
  switch (id) {
    case 18801: return QStringLiteral("ホットキー");
    case 18802: return QStringLiteral("クライアント領域取り込みホットキー");
    case 18803: return QStringLiteral("アクティブ画面取り込みホットキー");
    case 18804: return QStringLiteral("デスクトップ取り込みホットキー");
  }
  return actionOf(id);
}

QStringList actionId(int id) {
  return {kComponent, actionOf(id), kComponentName, friendlyNameOf(id)};
}

QDBusMessage call(const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, kTimeoutMs);
}

bool succeeded(const QDBusMessage& answer) {
  return answer.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

KGlobalAccelHotKeys::KGlobalAccelHotKeys() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService)) {
    throw std::runtime_error("KDE のショートカットサービスが応答しません。");
  }
  bus.connect(kService, kComponentPath, kComponentInterface, "globalShortcutPressed", this,
              SLOT(pressed(QString, QString, qlonglong)));
}

KGlobalAccelHotKeys::~KGlobalAccelHotKeys() {
  while (!grabbed_.empty()) release(grabbed_.begin()->first);
}

bool KGlobalAccelHotKeys::grab(int id, unsigned modifiers, unsigned virtualKey) {
  const int key = QtKeyCode(modifiers, virtualKey);
  if (key == 0 || grabbed_.count(id)) return false;
  for (const auto& [other, held] : grabbed_) {
    if (held == key) return false;
  }
  if (!succeeded(call("doRegister", {actionId(id)}))) return false;
  const QDBusMessage answer =
      call("setShortcut",
           {actionId(id), QVariant::fromValue(QList<int>{key}), kSetPresentNoAutoloading});
  // The service answers the keys it gave the action: none when another program holds the key.
  const QList<int> given =
      succeeded(answer) ? qdbus_cast<QList<int>>(answer.arguments().value(0)) : QList<int>{};
  if (!given.contains(key)) {
    call("unregister", {QString(kComponent), actionOf(id)});
    return false;
  }
  grabbed_[id] = key;
  return true;
}

bool KGlobalAccelHotKeys::release(int id) {
  if (!grabbed_.erase(id)) return false;
  call("unregister", {QString(kComponent), actionOf(id)});
  return true;
}

void KGlobalAccelHotKeys::pressed(const QString& component, const QString& action, qlonglong) {
  if (component != kComponent || !handler_) return;
  for (const auto& [id, key] : grabbed_) {
    if (action == actionOf(id)) {
      handler_(id);
      return;
    }
  }
}

}  // namespace morvane
