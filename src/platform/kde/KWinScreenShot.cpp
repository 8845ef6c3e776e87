#include "platform/kde/KWinScreenShot.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/kde/ScreenShotPixels.h"
#include "platform/wayland/PipeReading.h"
#include "platform/wayland/PixelsFromThread.h"

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kPath[] = "/org/kde/KWin/ScreenShot2";
constexpr char kInterface[] = "org.kde.KWin.ScreenShot2";
constexpr char kNotAuthorised[] = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";
constexpr char kNothingCame[] = "KWin から画像が届きませんでした。";

QVariantMap ReplyOf(const QDBusMessage& answer) {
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
  if (answer.arguments().isEmpty()) throw std::runtime_error(kNothingCame);
  return qdbus_cast<QVariantMap>(answer.arguments().first());
}

// KWin answers at once with the picture's size and format, then writes its rows into the pipe.
// Runs on a thread of the copy's own.
bool ReadPicture(QDBusPendingCall& call, const OwnedDescriptor& readEnd, const Bgr24View& target) {
  const QDeadlineTimer deadline(KWinScreenShot::kTimeoutMs);
  call.waitForFinished();
  const QDBusMessage answer = call.reply();
  // The call as sent holds a copy of the pipe's write end; all of ours must be gone for the end
  // of the data to show.
  call = QDBusPendingCall::fromCompletedCall(QDBusMessage());
  ScreenShotRows rows(ReplyOf(answer), target);
  if (!rows.described()) return false;
  if (!ReadPipeInto(readEnd.fd, rows, deadline)) throw std::runtime_error(kNothingCame);
  return rows.finish();
}

// The call's message holds copies of the pipe's write end; they go with the call.
QDBusPendingCall sendCaptureArea(const QRect& area, bool withCursor, int writeEnd) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CaptureArea");
  message.setArguments({area.x(), area.y(), uint(area.width()), uint(area.height()),
                        QVariantMap{{"include-cursor", withCursor}},
                        QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd))});
  return QDBusConnection::sessionBus().asyncCall(message, KWinScreenShot::kTimeoutMs);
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

std::unique_ptr<ArrivingPixels> KWinScreenShot::captureArea(const QRect& area, bool withCursor,
                                                            const Bgr24View& target) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("パイプを作れませんでした。");
  OwnedDescriptor readEnd{ends[0]};
  OwnedDescriptor writeEnd{ends[1]};
  return std::make_unique<PixelsFromThread>(
      [call = sendCaptureArea(area, withCursor, writeEnd.fd), readEnd = std::move(readEnd),
       target]() mutable { return ReadPicture(call, readEnd, target); });
}

}  // namespace morvane
