// The bare picture call on KWin: one ScreenShot2 call with a pipe's write end and its raw pixels
// read to the end, for tests to compare the program's pictures with and for the benchmark to
// time the program against:
//
//   kwin-screenshot [--cursor] screen OUTPUT [FILE]   CaptureScreen of that output
//   kwin-screenshot window [FILE]                     CaptureActiveWindow asked without the shadow
//
// Prints the microseconds from sending the call to the last byte of the pixels, then the
// picture's width and height. With FILE, the picture is written there as PPM (32-bit pixels, as
// KWin sends them on a little-endian machine). Exits 1 when KWin refuses or the pixels do not
// arrive, 2 on a usage error.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

struct Request {
  bool cursor = false;
  const char* output = nullptr;  // none: the active window
  const char* file = nullptr;
};

bool parse(int argc, char** argv, Request& request) {
  int next = 1;
  if (next < argc && std::strcmp(argv[next], "--cursor") == 0) {
    request.cursor = true;
    ++next;
  }
  if (next < argc && std::strcmp(argv[next], "screen") == 0 && next + 1 < argc) {
    request.output = argv[next + 1];
    next += 2;
  } else if (next < argc && std::strcmp(argv[next], "window") == 0) {
    ++next;
  } else {
    return false;
  }
  if (next < argc) request.file = argv[next++];
  return next == argc;
}

// The call's message holds copies of the pipe's write end; they go when this returns, so that
// the end of the data shows once KWin closes its own.
QDBusMessage call(const Request& request, int writeEnd) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
      request.output ? "CaptureScreen" : "CaptureActiveWindow");
  QVariantList arguments;
  if (request.output) arguments << QString::fromLocal8Bit(request.output);
  arguments << QVariantMap{{"include-cursor", request.cursor},
                           {"include-decoration", true},
                           {"include-shadow", false}}
            << QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd));
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, 10000);
}

QByteArray readToEnd(int fd) {
  QByteArray data;
  char chunk[65536];
  for (;;) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) return count == 0 ? data : QByteArray();
    data.append(chunk, count);
  }
}

bool writePpm(const char* path, const QByteArray& pixels, int width, int height, int stride) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QByteArray("P6\n") + QByteArray::number(width) + " " + QByteArray::number(height) +
             "\n255\n");
  QByteArray row(width * 3, 0);
  for (int y = 0; y < height; ++y) {
    const char* source = pixels.constData() + qsizetype(y) * stride;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = source[x * 4 + 2];
      row[x * 3 + 1] = source[x * 4 + 1];
      row[x * 3 + 2] = source[x * 4];
    }
    file.write(row);
  }
  return file.error() == QFileDevice::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!parse(argc, argv, request)) {
    std::fprintf(stderr, "usage: kwin-screenshot [--cursor] screen OUTPUT [FILE] | window [FILE]\n");
    return 2;
  }
  QCoreApplication application(argc, argv);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return 1;

  QElapsedTimer clock;
  clock.start();
  const QDBusMessage answer = call(request, ends[1]);
  close(ends[1]);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
    std::fprintf(stderr, "kwin-screenshot: %s\n", qPrintable(answer.errorMessage()));
    return 1;
  }
  const QByteArray pixels = readToEnd(ends[0]);
  const qint64 elapsed = clock.nsecsElapsed() / 1000;

  const QVariantMap reply = qdbus_cast<QVariantMap>(answer.arguments().first());
  const int width = reply.value("width").toInt(), height = reply.value("height").toInt();
  const int stride = reply.value("stride").toInt();
  if (pixels.size() < qsizetype(stride) * height || stride < width * 4) {
    std::fprintf(stderr, "kwin-screenshot: %lld bytes for %dx%d\n",
                 static_cast<long long>(pixels.size()), width, height);
    return 1;
  }
  if (request.file && !writePpm(request.file, pixels, width, height, stride)) {
    std::fprintf(stderr, "kwin-screenshot: cannot write %s\n", request.file);
    return 1;
  }
  std::printf("%lld %d %d\n", static_cast<long long>(elapsed), width, height);
  return 0;
}
