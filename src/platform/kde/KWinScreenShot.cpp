#include "platform/kde/KWinScreenShot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/wayland/PipeReading.h"

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kPath[] = "/org/kde/KWin/ScreenShot2";
constexpr char kInterface[] = "org.kde.KWin.ScreenShot2";
constexpr char kNotAuthorised[] = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";

// The call's message holds copies of the pipe's write end; they go when this returns.
QDBusMessage sendWithPipe(const QString& method, QVariantList arguments, const QVariantMap& options,
                          int writeEnd) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  arguments << options << QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd));
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, KWinScreenShot::kTimeoutMs);
}

}  // namespace

bool KWinScreenShot::offered(const QDBusConnection& bus) {
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService)) return false;
  QDBusMessage introspect = QDBusMessage::createMethodCall(
      kService, kPath, "org.freedesktop.DBus.Introspectable", "Introspect");
  const QDBusMessage answer = bus.call(introspect, QDBus::Block, kTimeoutMs);
  return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
         answer.arguments().first().toString().contains(kInterface);
}

KWinPicture KWinScreenShot::captureScreen(const QString& outputName, bool withCursor) {
  return call("CaptureScreen", {outputName}, {{"include-cursor", withCursor}});
}

KWinPicture KWinScreenShot::call(const QString& method, const QVariantList& leadingArguments,
                                 const QVariantMap& options) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("パイプを作れませんでした。");
  OwnedDescriptor readEnd{ends[0]};
  OwnedDescriptor writeEnd{ends[1]};

  const QDeadlineTimer deadline(kTimeoutMs);
  const QDBusMessage answer = sendWithPipe(method, leadingArguments, options, writeEnd.fd);
  // KWin holds its own copy of the write end; ours must all be gone for the end of the data to
  // show.
  writeEnd.reset();
  if (answer.type() == QDBusMessage::ErrorMessage) {
    if (answer.errorName() == kNotAuthorised) {
      throw std::runtime_error(
          "KWin が画面の取り込みを許可しませんでした。KWin は Morvane のデスクトップエントリー"
          "を読み込むと許可します。Morvane が作ったばかりのときは数秒待ってから、それでも"
          "拒否されるときはログインし直してから、もう一度取り込んでください。");
    }
    throw std::runtime_error("KWin が画面の取り込みに失敗しました: " +
                             answer.errorMessage().toStdString());
  }
  if (answer.arguments().isEmpty()) throw std::runtime_error("KWin から画像が届きませんでした。");
  KWinPicture picture;
  picture.reply = qdbus_cast<QVariantMap>(answer.arguments().first());
  std::optional<QByteArray> pixels = ReadPipeBlocking(readEnd.fd, deadline);
  if (!pixels) throw std::runtime_error("KWin から画像が届きませんでした。");
  picture.pixels = std::move(*pixels);
  return picture;
}

}  // namespace morvane
