#include "platform/kde/KWinScreenShot.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/kde/ScreenShotPixels.h"
#include "platform/wayland/PipeReading.h"

namespace morvane {
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr char kPath[] = "/org/kde/KWin/ScreenShot2";
constexpr char kInterface[] = "org.kde.KWin.ScreenShot2";
constexpr char kNotAuthorised[] = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";
constexpr char kNothingCame[] = "KWin から画像が届きませんでした。";

// KWin answers at once with the picture's size and format, then writes its rows into the pipe;
// a thread of our own takes them as they come, so neither the main thread nor the capture
// worker waits for them, and KWin's writer never waits for us.
class PictureFromKWin final : public ArrivingPixels {
 public:
  PictureFromKWin(QDBusPendingCall call, int readEnd, const Bgr24View& target)
      : readEnd_{readEnd},
        reader_([this, call = std::move(call), target]() mutable { read(call, target); }) {}
  ~PictureFromKWin() override {
    if (reader_.joinable()) reader_.join();
  }

  bool wait() override {
    reader_.join();
    if (error_) std::rethrow_exception(error_);
    return complete_;
  }

 private:
  void read(QDBusPendingCall& call, const Bgr24View& target) {
    try {
      const QDeadlineTimer deadline(KWinScreenShot::kTimeoutMs);
      call.waitForFinished();
      const QDBusMessage answer = call.reply();
      // The call as sent holds a copy of the pipe's write end; all of ours must be gone for the
      // end of the data to show.
      call = QDBusPendingCall::fromCompletedCall(QDBusMessage());
      ScreenShotRows rows(replyOf(answer), target);
      if (!rows.described()) return;
      readAll(rows, deadline);
      complete_ = rows.finish();
    } catch (...) {
      error_ = std::current_exception();
    }
  }

  static QVariantMap replyOf(const QDBusMessage& answer) {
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

  // Reads until the picture is in or KWin closes the pipe; throws when it stops writing.
  void readAll(ScreenShotRows& rows, const QDeadlineTimer& deadline) {
    for (std::span<char> space = rows.space(); !space.empty(); space = rows.space()) {
      pollfd waiting{readEnd_.fd, POLLIN, 0};
      const int ready = poll(&waiting, 1, int(deadline.remainingTime()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) throw std::runtime_error(kNothingCame);
      const ssize_t count = ::read(readEnd_.fd, space.data(), space.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) throw std::runtime_error(kNothingCame);
      if (count == 0) return;
      rows.received(std::size_t(count));
    }
  }

  OwnedDescriptor readEnd_;
  std::exception_ptr error_;
  bool complete_ = false;
  std::thread reader_;  // last, so that it starts once everything it uses is made
};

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
  OwnedDescriptor writeEnd{ends[1]};
  QDBusPendingCall call = sendCaptureArea(area, withCursor, writeEnd.fd);
  return std::make_unique<PictureFromKWin>(std::move(call), ends[0], target);
}

}  // namespace morvane
