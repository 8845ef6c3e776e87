/*
 * Gets one picture through a request over the session bus. take() works out the request's path in
 * advance, listens there on a helper thread, sends the call, blocks until the answer or a timeout,
 * then stops the thread and turns the result into an image or an exception.
 */
#include "platform/gnome/ScreenshotPortal.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <stdexcept>

#include "platform/gnome/PortalAnswer.h"

namespace morvane {
namespace {

constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
constexpr int kCallTimeoutMs = 10000;
constexpr uint kGranted = 0;
constexpr uint kCancelled = 1;

// The request's object, which the portal names after our bus name and the token we give it.
QString requestPath(const QDBusConnection& bus, const QString& token) {
  // The bus name ":1.42" becomes "1_42", so with the token "morvane3" the path ends in
  // "request/1_42/morvane3".
  QString sender = bus.baseService().mid(1);
  sender.replace('.', '_');
  return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + "/" + token;
}

QString nextToken() {
  // Counting up gives each request of this process its own path, so a late answer to an earlier
  // one is not taken for this one.
  static std::atomic<unsigned> taken{0};
  return QStringLiteral("morvane%1").arg(++taken);
}

// The picture the portal answered, its file removed whatever it holds.
QImage readAndRemove(const QVariantMap& results) {
  const QUrl uri(results.value("uri").toString());
  if (!uri.isLocalFile()) {
    throw std::runtime_error("スクリーンショット ポータルの答えに画像のファイルがありません。");
  }
  const QString path = uri.toLocalFile();
  QImage picture(path);
  // The image is already loaded into memory here; removing the file before the null check clears
  // it on failure too.
  QFile::remove(path);
  if (picture.isNull()) {
    throw std::runtime_error("スクリーンショット ポータルの画像を読めませんでした。");
  }
  return picture;
}

}  // namespace

bool ScreenshotPortal::offered(const QDBusConnection& bus) {
  if (!bus.isConnected()) return false;
  const QDBusConnectionInterface* daemon = bus.interface();
  return daemon->isServiceRegistered(kService) ||
         daemon->activatableServiceNames().value().contains(kService);
}

ScreenshotPortal::ScreenshotPortal() {
  QDBusConnection::sessionBus();
}

QImage ScreenshotPortal::take() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString token = nextToken();
  const QString path = requestPath(bus, token);
  QThread listener;
  PortalAnswer answer;
  // The slot runs in the listener's event loop, which lets the answer arrive while this thread is
  // blocked.
  answer.moveToThread(&listener);
  listener.start();
  // Listening starts before the request, which may be answered before its call returns.
  bus.connect({}, path, kRequestInterface, "Response", &answer,
              SLOT(onResponse(uint, QVariantMap)));
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, "org.freedesktop.portal.Screenshot", "Screenshot");
  call << QString() << QVariantMap{{"handle_token", token}, {"interactive", false}};
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  // An error reply skips the wait. Otherwise the two limits can add up, to nearly 10 s + 30 s = 40
  // s.
  const bool answered = reply.type() == QDBusMessage::ReplyMessage && answer.wait(kAnswerTimeoutMs);
  // Disconnected and joined before the answer is read, so no late slot call can write to it
  // meanwhile.
  bus.disconnect({}, path, kRequestInterface, "Response", &answer,
                 SLOT(onResponse(uint, QVariantMap)));
  listener.quit();
  listener.wait();
  if (reply.type() != QDBusMessage::ReplyMessage) {
    throw std::runtime_error("スクリーンショット ポータルが応答しません: " +
                             reply.errorMessage().toStdString());
  }
  if (!answered) {
    // Tells the portal to drop a request nobody waits for any more; its reply is of no interest,
    // hence NoBlock.
    bus.call(QDBusMessage::createMethodCall(kService, path, kRequestInterface, "Close"),
             QDBus::NoBlock);
    throw std::runtime_error("スクリーンショット ポータルから画像が届きませんでした。");
  }
  if (answer.response() == kCancelled) {
    throw std::runtime_error("スクリーンショットが許可されませんでした。");
  }
  if (answer.response() != kGranted) {
    throw std::runtime_error("スクリーンショット ポータルが画像を撮れませんでした。");
  }
  return readAndRemove(answer.results());
}

}  // namespace morvane
