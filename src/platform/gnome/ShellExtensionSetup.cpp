/*
 * Gets the GNOME Shell extension to answer on a given bus, or words the message that tells the
 * user what is left to do. SetUpShellExtension works in a fixed order: it asks whether the service
 * answers already, copies the files if no data folder has them, reads the extension's state from
 * the shell, enables it, then polls the service. A settled outcome ends the sequence early. The
 * calls block, so the caller can be held up for seconds.
 */
#include "platform/gnome/ShellExtensionSetup.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "platform/gnome/ShellExtension.h"

namespace morvane {
namespace {

constexpr char kUuid[] = MORVANE_SHELL_EXTENSION_UUID;
constexpr char kShellService[] = "org.gnome.Shell";
constexpr char kShellPath[] = "/org/gnome/Shell";
constexpr char kExtensionsInterface[] = "org.gnome.Shell.Extensions";
constexpr int kEnableWaitMs = 3000;
constexpr int kPollMs = 50;

// The shell's extension states.
constexpr int kEnabled = 1;
constexpr int kError = 3;
constexpr int kOutOfDate = 4;

QString extensionFolder() {
  return QStringLiteral("gnome-shell/extensions/") + kUuid;
}

bool installedAnywhere() {
  return !QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                 extensionFolder() + "/metadata.json")
              .isEmpty();
}

QDBusMessage askShell(const QDBusConnection& bus, const char* interface, const QString& method,
                      const QVariantList& arguments) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kShellService, kShellPath, interface, method);
  message.setArguments(arguments);
  return bus.call(message, QDBus::Block, ShellExtension::kTimeoutMs);
}

QString shellVersion(const QDBusConnection& bus) {
  const QDBusMessage answer = askShell(bus, "org.freedesktop.DBus.Properties", "Get",
                                       {kShellService, QStringLiteral("ShellVersion")});
  return answer.arguments().value(0).value<QDBusVariant>().variant().toString();
}

// Copies the extension the program carries into the user's extensions folder.
bool installForUser(const QDBusConnection& bus) {
  const QString target =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" +
      extensionFolder();
  const QString source = QStringLiteral(":/shell-extension/") +
                         ShellExtensionFormat(shellVersion(bus)) + "/" + extensionFolder();
  if (!QDir().mkpath(target)) return false;
  for (const char* name : {"extension.js", "metadata.json"}) {
    // QFile::copy does not overwrite, so an extension.js left by a broken-off copy has to go
    // first.
    QFile::remove(target + "/" + name);
    if (!QFile::copy(source + "/" + name, target + "/" + name)) return false;
    // Files copied out of Qt resources are read-only; this makes them writable by their owner.
    QFile::setPermissions(target + "/" + name, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::ReadOther);
  }
  return true;
}

bool servesWithin(const QDBusConnection& bus, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!ShellExtension::serving(bus)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(kPollMs);
  }
  return true;
}

const std::string kCommand = std::string("gnome-extensions enable ") + kUuid;

}  // namespace

const char* ShellExtensionFormat(const QString& shellVersion) {
  bool number = false;
  // "43.9" gives 43 and so legacy, "46.0" gives 46 and so module. The empty string a failed query
  // leaves does not parse and gives module too.
  const int major = shellVersion.section('.', 0, 0).toInt(&number);
  return number && major < 45 ? "legacy" : "module";
}

std::string SetUpShellExtension(const QDBusConnection& bus) {
  if (ShellExtension::serving(bus)) return {};
  if (!installedAnywhere() && !installForUser(bus)) {
    return "Morvane の GNOME Shell 拡張機能をユーザーの拡張機能フォルダーにインストールできません"
           "でした。";
  }
  const QDBusMessage info = askShell(bus, kExtensionsInterface, "GetExtensionInfo", {kUuid});
  const QVariantMap fields = qdbus_cast<QVariantMap>(info.arguments().value(0));
  // Empty after a failed call as well as for an extension the shell does not know yet, such as one
  // just copied.
  if (fields.isEmpty()) {
    return "Morvane の GNOME Shell 拡張機能は、GNOME Shell が次に起動したときに読み込まれます。"
           "一度ログアウトしてログインし直し、" +
           kCommand + " を実行してください。";
  }
  const int state = fields.value("state").toInt();
  if (state == kError) {
    return "GNOME Shell が Morvane の拡張機能を読み込めませんでした: " +
           fields.value("error").toString().toStdString();
  }
  if (state == kOutOfDate) {
    return "Morvane の GNOME Shell 拡張機能は、この版の GNOME Shell に対応していません。";
  }
  // The reply is not looked at: whether the service answers decides. An extension already enabled
  // gets the same wait.
  if (state != kEnabled) askShell(bus, kExtensionsInterface, "EnableExtension", {kUuid});
  if (servesWithin(bus, kEnableWaitMs)) return {};
  return "Morvane の GNOME Shell 拡張機能を有効にできませんでした。「拡張機能」で Morvane "
         "を有効にするか、" +
         kCommand + " を実行してください。";
}

}  // namespace morvane
