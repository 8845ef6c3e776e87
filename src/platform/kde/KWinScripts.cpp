#include "platform/kde/KWinScripts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kPath[] = "/Scripting";
constexpr char kInterface[] = "org.kde.kwin.Scripting";
constexpr int kTimeoutMs = 3000;

QDBusMessage call(const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, kTimeoutMs);
}

QString scriptFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : folder;
}

QString fileOf(const QString& name) {
  return scriptFolder() + "/" + name + ".js";
}

bool isLoaded(const QString& name) {
  const QDBusMessage answer = call("isScriptLoaded", {name});
  return answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool();
}

[[noreturn]] void refused() {
  throw std::runtime_error("KWin がウィンドウの情報を知らせるスクリプトを受け付けませんでした。");
}

}  // namespace

void KWinScripts::run(const QString& name, const QString& text) {
  QSaveFile file(fileOf(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    refused();
  }
  call("unloadScript", {name});
  const QDBusMessage loaded = call("loadScript", {fileOf(name), name});
  if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().value(0).toInt() < 0) {
    refused();
  }
  if (call("start", {}).type() != QDBusMessage::ReplyMessage) refused();
}

void KWinScripts::unload(const QString& name) {
  call("unloadScript", {name});
  QFile::remove(fileOf(name));
}

// A connection ":1.23" names its scripts morvane-ROLE-1-23.
QString KWinScripts::nameFor(const char* role) {
  QString connection = QDBusConnection::sessionBus().baseService();
  return QStringLiteral("morvane-%1-%2").arg(role, connection.remove(':').replace('.', '-'));
}

// A script's file stays in our folder for as long as KWin runs it. Connection names are never
// given out twice on a bus, so a script whose connection has no owner belongs to no living copy.
// Only scripts this KWin runs are touched: another session of the user may share the folder.
void KWinScripts::unloadOrphans() {
  static const QRegularExpression kOurs(QStringLiteral("^(morvane-[a-z]+-(\\d+)-(\\d+))\\.js$"));
  const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  for (const QString& file : QDir(scriptFolder()).entryList({"morvane-*.js"}, QDir::Files)) {
    const QRegularExpressionMatch ours = kOurs.match(file);
    if (!ours.hasMatch()) continue;
    const QString connection = QStringLiteral(":%1.%2").arg(ours.captured(2), ours.captured(3));
    if (bus->isServiceRegistered(connection).value() || !isLoaded(ours.captured(1))) continue;
    unload(ours.captured(1));
  }
}

}  // namespace morvane
