/*
 * Lets a later start of the program hand its request to the copy already running. A lock file
 * tells whether a copy runs, and a Unix socket beside it carries one request line and one reply
 * line per connection. The asking side blocks with deadlines, while InstanceServer works from Qt's
 * event loop on non-blocking sockets: it accepts, collects bytes up to the newline, calls the
 * handler and closes after the reply. The lock must be held before an InstanceServer is made,
 * because listening replaces whatever socket has that name.
 */
#include "ui/InstanceChannel.h"

#include <QPointer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

namespace morvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxLineBytes = 4096;
// A copy that has just taken the lock needs a moment before it listens.
constexpr auto kConnectWait = std::chrono::seconds(10);
// A capture may play its confirmation sound to the end and write a large file first.
constexpr auto kReplyWait = std::chrono::seconds(120);

std::runtime_error systemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// lstat does not follow a symbolic link, so a link to a folder fails the directory test. Mode 0700
// passes; 0755 fails because of its group and other bits.
bool isPrivateFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR only when it is this user's own, as it is meant to be: a program started
// for another user from a session keeps the session's variable.
std::string runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && isPrivateFolder(runtime)) return runtime;
  const std::string folder = "/tmp/morvane-" + std::to_string(::geteuid());
  // A folder left by an earlier run is fine here; its owner and mode are checked next, whoever
  // made it.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw systemError(folder);
  if (!isPrivateFolder(folder)) {
    throw std::runtime_error(folder + " is not a private folder of this user");
  }
  return folder;
}

bool peerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) throw systemError("socket");
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

sockaddr_un addressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating NUL must fit as well: with Linux's 108-byte sun_path the longest name is 107
  // bytes.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error(path + ": name too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool connectTo(const Socket& socket, const std::string& path) {
  const sockaddr_un address = addressOf(path);
  return ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void connectWhileListening(const Socket& socket, const InstanceChannel& channel) {
  const auto deadline = Clock::now() + kConnectWait;
  while (!connectTo(socket, channel.socketPath)) {
    // ENOENT means the socket file is not there yet, ECONNREFUSED that nobody listens on it yet.
    // Both may pass, so they are retried every 50 ms until the deadline; other errors throw at
    // once.
    if ((errno != ENOENT && errno != ECONNREFUSED) || Clock::now() >= deadline) {
      throw systemError("cannot reach the running Morvane at " + channel.socketPath);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void sendAll(const Socket& socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // With MSG_NOSIGNAL a closed peer gives an error here instead of a SIGPIPE that would end the
    // program. One call may take only part of the bytes.
    const ssize_t count =
        ::send(socket.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw systemError("cannot send to the running Morvane");
    sent += static_cast<std::size_t>(count);
  }
}

std::string receiveLine(const Socket& socket) {
  // One deadline covers the whole line, so an answer arriving in small pieces does not extend the
  // wait.
  const auto deadline = Clock::now() + kReplyWait;
  std::string line;
  char buffer[512];
  while (line.find('\n') == std::string::npos && line.size() < kMaxLineBytes) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{socket.fd(), POLLIN, 0};
    const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) throw std::runtime_error("the running Morvane did not answer in time");
    const ssize_t count = ::recv(socket.fd(), buffer, sizeof buffer, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0)
      throw std::runtime_error("the running Morvane closed the channel without an answer");
    line.append(buffer, static_cast<std::size_t>(count));
  }
  // If the length cap ended the loop without a newline, find gives npos and the whole text is
  // returned.
  return line.substr(0, line.find('\n'));
}

}  // namespace

InstanceChannel InstanceChannelFor(std::string iniPath, std::string display) {
  const std::string base = runtimeFolder() + "/" + InstanceChannelName(iniPath, display);
  return {std::move(iniPath), std::move(display), base + ".lock", base + ".socket"};
}

std::optional<InstanceLock> InstanceLock::TryAcquire(const std::string& path) {
  // The kernel drops the lock when the descriptor is closed, even after a crash, so a leftover
  // file blocks nobody. O_CLOEXEC keeps started programs from inheriting the descriptor and
  // holding the lock after this copy has ended.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw systemError(path);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd);
  const int error = errno;
  ::close(fd);
  // close may overwrite errno, which systemError reads below.
  errno = error;
  if (error == EWOULDBLOCK) return std::nullopt;
  throw systemError(path);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
  // The moved-from object must not close the descriptor, since that would release the lock.
  other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool IsInstanceRunning(const InstanceChannel& channel) {
  // Asking leaves nothing behind: with no lock file, no copy ever ran here.
  const int fd = ::open(channel.lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A shared lock is refused only while someone holds the exclusive one, so two askers do not
  // mistake each other for a running copy.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

InstanceReply AskRunningInstance(const InstanceChannel& channel, const InstanceRequest& request) {
  Socket socket;
  connectWhileListening(socket, channel);
  // The peer is checked before any byte of the request goes out.
  if (!peerIsThisUser(socket.fd())) {
    throw std::runtime_error(channel.socketPath + " belongs to another user");
  }
  sendAll(socket, EncodeRequest(request));
  return DecodeReply(receiveLine(socket));
}

// One connection of a later start: its descriptor, read as its bytes arrive, until the request
// line is there.
class InstanceServer::Connection final : public QObject {
 public:
  Connection(int fd, QObject* parent)
      : QObject(parent), fd_(fd), reader_(fd, QSocketNotifier::Read, this) {
    idle_.setSingleShot(true);
  }
  ~Connection() override { closeSocket(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  bool requested() const { return requested_; }
  QSocketNotifier& reader() { return reader_; }
  QTimer& idle() { return idle_; }
  QByteArray& received() { return received_; }
  // From here the handler may take its time: the idle timer no longer closes the connection, and
  // closeOldestIdle passes over it.
  void markRequested() {
    requested_ = true;
    reader_.setEnabled(false);
    idle_.stop();
  }
  // The descriptor goes back at once; the object itself may still be running one of its slots.
  void closeSocket() {
    if (fd_ < 0) return;
    // The notifier stops before the descriptor closes, because the system may give the same number
    // to the next file opened.
    reader_.setEnabled(false);
    idle_.stop();
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  QSocketNotifier reader_;
  QTimer idle_;
  QByteArray received_;
  bool requested_ = false;
};

namespace {

// While no descriptor is free for a new connection, accepting is tried again after this.
constexpr auto kAcceptRetry = std::chrono::milliseconds(200);
// A later start that has stopped reading is not waited for longer.
constexpr int kAnswerWaitMs = 1000;

// Removes any socket file left under this name, without which bind would fail with EADDRINUSE. A
// running copy's socket would lose its name the same way, hence the need to hold the lock first.
int listenOn(const std::string& path) {
  const sockaddr_un address = addressOf(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw systemError(path);
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    // The error text is built before close can change errno.
    const std::runtime_error error = systemError(path);
    ::close(fd);
    throw error;
  }
  return fd;
}

bool outOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// The answer goes out before the connection closes, whatever the program does next (it may be
// about to quit).
void sendAnswer(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count >= 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (errno == EINTR) continue;
    pollfd writable{fd, POLLOUT, 0};
    // A full send buffer is waited on for up to a second each time it stalls; after that the rest
    // of the answer is dropped without an error.
    if (errno != EAGAIN || ::poll(&writable, 1, kAnswerWaitMs) <= 0) return;
  }
}

}  // namespace

InstanceServer::InstanceServer(const InstanceChannel& channel, Handler handler,
                               InstanceConnectionLimits limits)
    : socketPath_(channel.socketPath),
      handler_(std::move(handler)),
      limits_(limits),
      listener_(listenOn(channel.socketPath)),
      acceptNotifier_(new QSocketNotifier(listener_, QSocketNotifier::Read, this)) {
  connect(acceptNotifier_, &QSocketNotifier::activated, this, &InstanceServer::acceptWaiting);
  acceptRetry_.setSingleShot(true);
  acceptRetry_.setInterval(kAcceptRetry);
  connect(&acceptRetry_, &QTimer::timeout, this, [this] {
    acceptNotifier_->setEnabled(true);
    acceptWaiting();
  });
}

InstanceServer::~InstanceServer() {
  // The notifier goes before the descriptor it watches. Connections still open are child objects
  // and close their sockets when they are deleted.
  delete acceptNotifier_;
  ::close(listener_);
  ::unlink(socketPath_.c_str());
}

void InstanceServer::acceptWaiting() {
  for (;;) {
    // The listening socket does not block, so the loop takes all waiting connections and leaves at
    // EAGAIN.
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      admit(fd);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    // Dropping an idle connection frees a descriptor, so accepting is tried again at once.
    if (outOfDescriptors(errno) && closeOldestIdle()) continue;
    // The socket keeps listening; what waits is taken once a descriptor is free again.
    acceptNotifier_->setEnabled(false);
    // Left enabled, the notifier would fire again and again while a connection waits that cannot
    // be accepted.
    acceptRetry_.start();
    return;
  }
}

void InstanceServer::admit(int fd) {
  // With a limit of 8, a ninth connection pushes out the oldest one that has not yet sent its
  // request; if all eight have, the newcomer is refused.
  if (!peerIsThisUser(fd) || (connections_.size() >= limits_.connections && !closeOldestIdle())) {
    ::close(fd);
    return;
  }
  auto* connection = new Connection(fd, this);
  connections_.push_back(connection);
  connect(&connection->reader(), &QSocketNotifier::activated, this,
          [this, connection] { readRequest(*connection); });
  connect(&connection->idle(), &QTimer::timeout, this, [this, connection] { close(*connection); });
  // Arriving bytes do not restart this timer, so the complete request line has to come within
  // idleTimeout.
  connection->idle().start(limits_.idleTimeout);
  // A later start sends its request right after connecting: it is usually here already.
  readRequest(*connection);
}

void InstanceServer::readRequest(Connection& connection) {
  char buffer[512];
  while (connection.open()) {
    const ssize_t count = ::recv(connection.fd(), buffer, sizeof buffer, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // Zero means the peer stopped sending before its newline; there is no request to answer.
    if (count <= 0) {
      close(connection);
      return;
    }
    QByteArray& received = connection.received();
    received.append(buffer, count);
    const qsizetype end = received.indexOf('\n');
    if (end >= 0) {
      serve(connection, received.left(end).toStdString());
      return;
    }
    // A request that grows past 4096 bytes without a newline is cut off unanswered, and the loop
    // ends because the connection is no longer open.
    if (received.size() > static_cast<qsizetype>(kMaxLineBytes)) close(connection);
  }
}

// One request per connection.
void InstanceServer::serve(Connection& connection, const std::string& line) {
  connection.markRequested();
  // The handler may keep the reply and call it later. The pointer turns null once the connection
  // is deleted, so a late answer does nothing, and neither does a second one, since the first
  // closes the connection.
  const QPointer<Connection> answerTo(&connection);
  const Reply reply = [this, answerTo](const InstanceReply& answer) {
    if (!answerTo || !answerTo->open()) return;
    sendAnswer(answerTo->fd(), EncodeReply(answer));
    close(*answerTo);
  };
  if (const auto request = DecodeRequest(line)) {
    handler_(*request, reply);
  } else {
    reply({false, "unknown request '" + line + "'"});
  }
}

bool InstanceServer::closeOldestIdle() {
  // New connections are added at the back, so the first one without a request is the oldest.
  const auto oldest = std::find_if(connections_.begin(), connections_.end(),
                                   [](const Connection* c) { return !c->requested(); });
  if (oldest == connections_.end()) return false;
  close(**oldest);
  return true;
}

void InstanceServer::close(Connection& connection) {
  if (!connection.open()) return;
  connection.closeSocket();
  // Leaves the list at once and no longer counts towards the limit. Deletion waits for the event
  // loop, because readRequest still asks connection.open() after this returns.
  connections_.remove(&connection);
  connection.deleteLater();
}

}  // namespace morvane
