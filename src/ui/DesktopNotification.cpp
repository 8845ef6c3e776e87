/*
 * Sends one message over the session bus to the desktop's notification service and waits for its
 * reply.
 */
#include "ui/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace morvane {

bool NotifyDesktop(const std::string& title, const std::string& text) {
  QDBusInterface notifications(QStringLiteral("org.freedesktop.Notifications"),
                               QStringLiteral("/org/freedesktop/Notifications"),
                               QStringLiteral("org.freedesktop.Notifications"),
                               QDBusConnection::sessionBus());
  if (!notifications.isValid()) return false;
  // The argument types form the D-Bus signature, so the replaced id must be the unsigned 0u; it
  // replaces nothing, and -1 leaves the display time to the service.
  const QDBusReply<unsigned> reply =
      notifications.call(QStringLiteral("Notify"), QStringLiteral("Morvane"), 0u, QString(),
                         QString::fromStdString(title), QString::fromStdString(text), QStringList(),
                         QVariantMap(), -1);
  return reply.isValid();
}

}  // namespace morvane
