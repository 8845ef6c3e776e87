/*
 * Reads pipes within a time limit, either while a nested Qt event loop runs or by blocking in
 * poll. In both, a read of zero bytes is what marks the end of the data. An interrupted read
 * counts as no result and is tried again.
 */
#include "platform/wayland/PipeReading.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace morvane {

std::optional<QByteArray> ReadPipeWhileServing(int fd, int timeoutMs) {
  QByteArray bytes;
  bool complete = false;
  QEventLoop loop;
  QSocketNotifier notifier(fd, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    char chunk[65536];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      bytes.append(chunk, n);
      return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // A read error also ends the loop but leaves this false, so the bytes gathered so far are
    // dropped, as at the timeout.
    complete = n == 0;
    loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  if (!complete) return std::nullopt;
  return bytes;
}

std::optional<std::size_t> ReadWhenReady(int fd, std::span<char> into,
                                         const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // The remaining time is taken anew on each pass, so interrupting signals do not lengthen the
    // wait.
    const int ready = poll(&waiting, 1, int(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t count = read(fd, into.data(), into.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    return std::size_t(count);
  }
}

void OwnedDescriptor::reset() {
  if (fd >= 0) close(fd);
  // Forgetting the number keeps the destructor from closing it again after an explicit reset.
  fd = -1;
}

}  // namespace morvane
