// The shell's own picture, for comparing ours against in the GNOME end-to-end tests:
//   shell-picture FILE                      the whole screen
//   shell-picture FILE X Y WIDTH HEIGHT     an area of it
// writes a PNG through GNOME Shell's screenshot interface, which answers only the desktop's own
// screenshot tool: this program takes that tool's bus name first. Nothing else may hold it.
// Prints the microseconds the call that made the picture took, for benchmarks.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRetryMs = 50;
constexpr int kTimeoutMs = 10000;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: shell-picture FILE [X Y WIDTH HEIGHT]\n");
    return 2;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerService("org.gnome.Screenshot")) {
    std::fprintf(stderr, "shell-picture: the screenshot tool's name is taken\n");
    return 1;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  QDBusMessage message = QDBusMessage::createMethodCall(
      "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
      argc == 2 ? "Screenshot" : "ScreenshotArea");
  if (argc == 2) {
    message.setArguments({false, false, file});
  } else {
    message.setArguments({std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                          std::atoi(argv[5]), false, file});
  }
  // The shell learns of our name from the bus a moment after we took it.
  const QDeadlineTimer deadline(kTimeoutMs);
  for (;;) {
    QElapsedTimer call;
    call.start();
    const QDBusMessage answer = bus.call(message);
    if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool()) {
      std::printf("%lld\n", call.nsecsElapsed() / 1000);
      return 0;
    }
    if (deadline.hasExpired()) {
      std::fprintf(stderr, "shell-picture: %s\n", qPrintable(answer.errorMessage()));
      return 1;
    }
    QThread::msleep(kRetryMs);
  }
}
