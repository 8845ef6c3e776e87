#include "platform/kde/KWinScreenShot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kPath[] = "/org/kde/KWin/ScreenShot2";
constexpr char kInterface[] = "org.kde.KWin.ScreenShot2";
constexpr char kNotAuthorised[] = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";

// Closes the descriptor when the scope ends, whatever way it ends.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  void reset() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

QByteArray readUntilEnd(int fd, QDeadlineTimer deadline) {
  QByteArray data;
  char chunk[65536];
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, int(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) throw std::runtime_error("KWin から画像が届きませんでした。");
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw std::runtime_error("KWin から画像を読めませんでした。");
    if (count == 0) return data;
    data.append(chunk, count);
  }
}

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
  Descriptor readEnd{ends[0]};
  Descriptor writeEnd{ends[1]};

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
  picture.pixels = readUntilEnd(readEnd.fd, deadline);
  return picture;
}

}  // namespace morvane
