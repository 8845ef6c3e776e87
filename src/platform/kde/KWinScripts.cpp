#include "platform/kde/KWinScripts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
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

QString fileOf(const QString& name) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return folder + "/" + name + ".js";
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

}  // namespace morvane
