#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "app/InstanceMessages.h"

namespace morvane {

// One running copy per settings file and display: it holds a lock for its whole run and listens
// on a local socket, where a later start and `--capture` reach it.
struct InstanceChannel {
  std::string iniPath;
  std::string display;
  std::string lockPath;
  std::string socketPath;
};

// The channel's files lie in $XDG_RUNTIME_DIR, else in a folder of this user's own under /tmp.
// Throws std::runtime_error when no such folder can be had.
InstanceChannel InstanceChannelFor(std::string iniPath, std::string display);

// The running copy's lock; the system lets go of it when the process ends, however it ends.
class InstanceLock {
 public:
  // Nothing when another process holds the lock. Throws when the lock file cannot be opened.
  static std::optional<InstanceLock> TryAcquire(const std::string& path);
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

bool IsInstanceRunning(const InstanceChannel& channel);

// Asks the running copy and waits for its answer. Throws std::runtime_error saying why no answer
// came.
InstanceReply AskRunningInstance(const InstanceChannel& channel, const InstanceRequest& request);

// How long a connection may stay without sending its request, and how many are held at once.
struct InstanceConnectionLimits {
  std::chrono::milliseconds idleTimeout{5000};
  std::size_t connections = 32;
};

// Listens for the requests of this user's later starts; each goes to the handler, which answers
// it through `reply`, at once or later. Requests of other users are refused unread. A connection
// that does not send its request soon is closed, and only so many are held at once, so idle
// connections cannot use up the program's descriptors; when no descriptor is left for a new
// connection, the socket goes on listening and takes it as soon as one is free.
class InstanceServer final : public QObject {
  Q_OBJECT

 public:
  using Reply = std::function<void(const InstanceReply&)>;
  using Handler = std::function<void(const InstanceRequest&, Reply)>;
  // Call while holding the channel's lock: a socket left by a copy that ended is replaced.
  // Throws std::runtime_error when it cannot listen.
  InstanceServer(const InstanceChannel& channel, Handler handler,
                 InstanceConnectionLimits limits = {});
  ~InstanceServer() override;
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

 private:
  class Connection;
  void acceptWaiting();
  void admit(int fd);
  void readRequest(Connection& connection);
  void serve(Connection& connection, const std::string& line);
  bool closeOldestIdle();
  void close(Connection& connection);

  std::string socketPath_;
  Handler handler_;
  InstanceConnectionLimits limits_;
  int listener_ = -1;
  QSocketNotifier* acceptNotifier_ = nullptr;
  QTimer acceptRetry_;
  std::list<Connection*> connections_;  // oldest first
};

}  // namespace morvane
