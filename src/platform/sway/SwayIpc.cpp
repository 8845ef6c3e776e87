/*
 * Talks to the compositor over one Unix stream socket, opened in the constructor and held until
 * destruction. Outgoing messages are framed by EncodeSwayIpc and written by send; incoming bytes
 * pass through readAvailable into frames_, from which readMessage takes whole messages. A request
 * joins both directions, and runCommand reads the JSON that comes back. Socket failures surface as
 * std::runtime_error, which SwayAnswers turns into false.
 */
#include "platform/sway/SwayIpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace morvane {
namespace {

// A compositor that does not answer within this time is taken as gone.
constexpr int kReplyTimeoutMs = 2000;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("the compositor's IPC socket " + what);
}

}  // namespace

SwayIpc::SwayIpc(const std::string& socketPath) {
  sockaddr_un address{};
  // The path must be shorter than sun_path, so that the zeroed address keeps a terminating null
  // after the copy.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) fail("is not named");
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) fail("cannot be opened");
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The destructor does not run for a constructor that throws, so the descriptor has to be
    // closed here.
    close(fd_);
    fail("does not answer (" + socketPath + ")");
  }
}

SwayIpc::~SwayIpc() {
  close(fd_);
}

void SwayIpc::send(std::uint32_t type, std::string_view payload) {
  const std::string message = EncodeSwayIpc(type, payload);
  std::size_t done = 0;
  while (done < message.size()) {
    // The kernel may take only part of the message, hence the loop over `done`. MSG_NOSIGNAL turns
    // a closed peer into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd_, message.data() + done, message.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("was closed");
    done += static_cast<std::size_t>(n);
  }
}

bool SwayIpc::readAvailable() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      frames_.append({buffer, static_cast<std::size_t>(n)});
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // Zero bytes mean end of stream. What arrived before it is already in frames_ and can still be
    // taken out.
    return false;
  }
}

SwayIpcMessage SwayIpc::readMessage() {
  for (;;) {
    // Buffered messages go first: one read may have completed several, and poll would not report
    // their bytes again.
    if (auto message = frames_.next()) return *message;
    pollfd waiting{fd_, POLLIN, 0};
    // The timeout starts anew with each wait, so it bounds the silence between pieces, not the
    // whole answer.
    const int ready = poll(&waiting, 1, kReplyTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) fail("gave no answer");
    if (!readAvailable()) fail("was closed");
  }
}

std::string SwayIpc::request(std::uint32_t type, std::string_view payload) {
  send(type, payload);
  for (;;) {
    SwayIpcMessage reply = readMessage();
    // Messages of another type are dropped, so events read while waiting here are lost to a
    // subscriber.
    if (reply.type == type) return std::move(reply.payload);
  }
}

bool SwayIpc::runCommand(std::string_view command) {
  const QJsonArray results =
      QJsonDocument::fromJson(QByteArray::fromStdString(request(kSwayRunCommand, command))).array();
  // A reply that is no JSON array also ends up empty here and counts as refused.
  if (results.isEmpty()) return false;
  for (const QJsonValue& result : results) {
    if (!result.toObject().value("success").toBool()) return false;
  }
  return true;
}

std::string SwaySocketPath() {
  const char* path = std::getenv("SWAYSOCK");
  return path ? path : "";
}

bool SwayAnswers(const std::string& socketPath) {
  try {
    SwayIpc ipc(socketPath);
    return !ipc.request(kSwayGetVersion).empty();
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace morvane
