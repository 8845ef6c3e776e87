#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <optional>

namespace morvane {

// The bytes another process writes into the pipe whose read end is `fd`, until it closes its
// end; nothing when it does not within `timeoutMs`. The calling thread's event loop runs
// meanwhile, so hot keys and the menu stay alive.
std::optional<QByteArray> ReadPipeWhileServing(int fd, int timeoutMs);

// The same for a thread with no events to serve: blocks until the end of the data, or the
// deadline, or a read error.
std::optional<QByteArray> ReadPipeBlocking(int fd, QDeadlineTimer deadline);

// Closes a descriptor when the scope ends, whatever way it ends.
struct OwnedDescriptor {
  int fd = -1;
  ~OwnedDescriptor() { reset(); }
  void reset();
};

}  // namespace morvane
