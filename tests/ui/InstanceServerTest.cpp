/*
 * Runs an InstanceServer in the test's own thread and talks to it over its Unix socket, both
 * through AskRunningInstance and through bare connections that send no whole request. The asking
 * runs on a second thread while the QTRY macros keep this thread's event loop turning. A request
 * reaches the test's handler together with a Reply, which may be called at once or kept for later.
 * All tests use the same lock and socket paths, so each server must be gone before the next test
 * starts one.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "ui/InstanceChannel.h"

namespace morvane {

using namespace std::chrono_literals;

class InstanceServerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  InstanceChannel channel() const {
    const std::string base = folder_.path().toStdString() + "/test";
    return {"morvane.ini", ":0", base + ".lock", base + ".socket"};
  }

  // A client that connects and sends nothing, as a stuck or hostile program would.
  static int connectSilently(const std::string& path) {
    // The caller owns the returned descriptor and closes it. The path must fit into sun_path with
    // its terminating zero, which the copy includes.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  static bool closedByServer(int fd) {
    char byte;
    // recv gives 0 only at the end of the stream; on an open connection with nothing to read it
    // gives -1. Peeking consumes nothing, so the check can be repeated.
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  }

  static std::future<InstanceReply> askInBackground(const InstanceChannel& channel) {
    // The channel is captured by value because callers pass a temporary that is gone before the
    // thread ends.
    return std::async(std::launch::async, [channel] {
      return AskRunningInstance(channel, {InstanceRequest::Kind::Capture, 4});
    });
  }

  static bool ready(const std::future<InstanceReply>& answer) {
    return answer.wait_for(0s) == std::future_status::ready;
  }

 private slots:
  // The program may quit right after it answered (the idle exit, the exit item, a signal).
  void answerReachesTheAskerWhenTheProgramQuitsRightAfter() {
    std::optional<InstanceServer::Reply> reply;
    auto server = std::make_unique<InstanceServer>(
        channel(), [&](const InstanceRequest&, InstanceServer::Reply r) { reply = r; });
    auto answer = askInBackground(channel());
    QTRY_VERIFY(reply.has_value());
    (*reply)({true, "/pictures/shot00000.png"});
    // The server goes before the answer is fetched, so the reply must already have been sent by
    // then.
    server.reset();
    const InstanceReply received = answer.get();
    QVERIFY(received.ok);
    QCOMPARE(received.text, std::string("/pictures/shot00000.png"));
  }

  void connectionsThatSendNoRequestAreClosedSoon() {
    InstanceServer server(channel(),
                          [](const InstanceRequest&, InstanceServer::Reply r) {
                            r({true, "x"});
                          },
                          {50ms, 32});
    const int silent = connectSilently(channel().socketPath);
    const int partial = connectSilently(channel().socketPath);
    QVERIFY(silent >= 0 && partial >= 0);
    QCOMPARE(::send(partial, "capt", 4, MSG_NOSIGNAL), 4);
    QTRY_VERIFY(closedByServer(silent) && closedByServer(partial));
    ::close(silent);
    ::close(partial);
    // The server still answers.
    auto answer = askInBackground(channel());
    // Waiting with get() alone would block the thread whose event loop is needed to serve the
    // request.
    QTRY_VERIFY(ready(answer));
    QCOMPARE(answer.get().text, std::string("x"));
  }

  void oldestSilentConnectionsMakeRoomForNewOnes() {
    std::vector<InstanceServer::Reply> pending;
    InstanceServer server(
        channel(), [&](const InstanceRequest&, InstanceServer::Reply r) { pending.push_back(r); },
        {1h, 3});
    // A request being served holds its place: it is never closed to make room.
    auto served = askInBackground(channel());
    QTRY_COMPARE(pending.size(), std::size_t{1});
    std::vector<int> silent;
    for (int i = 0; i < 4; ++i) silent.push_back(connectSilently(channel().socketPath));
    // With room for 3, the served request and silent 0 and 1 fill the server; silent 2 then pushes
    // out 0, and silent 3 pushes out 1. The limit of 1h keeps the timeout out of play.
    QTRY_VERIFY(closedByServer(silent[0]) && closedByServer(silent[1]));
    QVERIFY(!closedByServer(silent[2]) && !closedByServer(silent[3]));

    auto next = askInBackground(channel());
    QTRY_COMPARE(pending.size(), std::size_t{2});
    // The new request needs a place too, and silent 2 is now the oldest connection without a
    // request.
    QTRY_VERIFY(closedByServer(silent[2]));
    QVERIFY(!closedByServer(silent[3]));
    // Both replies are given before either get(), which would otherwise wait for an answer only
    // this thread can give.
    for (const auto& reply : pending) reply({true, "written"});
    QCOMPARE(served.get().text, std::string("written"));
    QCOMPARE(next.get().text, std::string("written"));
    for (int fd : silent) ::close(fd);
  }
};

}  // namespace morvane

QTEST_MAIN(morvane::InstanceServerTest)
#include "InstanceServerTest.moc"
