#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <cstddef>
#include <optional>
#include <span>
#include <utility>

namespace morvane {

// The bytes another process writes into the pipe whose read end is `fd`, until it closes its
// end; nothing when it does not within `timeoutMs`. The calling thread's event loop runs
// meanwhile, so hot keys and the menu stay alive.
std::optional<QByteArray> ReadPipeWhileServing(int fd, int timeoutMs);

// Waits for bytes in the pipe `fd` and reads what fits into `into`: their count, 0 at the end of
// the data, nothing at the deadline or on a read error.
std::optional<std::size_t> ReadWhenReady(int fd, std::span<char> into,
                                         const QDeadlineTimer& deadline);

// Hands what another process writes into the pipe `fd` to `sink` as it comes (sink.space():
// where the next bytes go, empty when it wants no more; sink.received(count)), until the writer
// closes its end or the sink is full. False when neither happens before the deadline, or reading
// fails.
template <class Sink>
bool ReadPipeInto(int fd, Sink& sink, const QDeadlineTimer& deadline) {
  for (std::span<char> space = sink.space(); !space.empty(); space = sink.space()) {
    const std::optional<std::size_t> count = ReadWhenReady(fd, space, deadline);
    if (!count) return false;
    if (*count == 0) return true;
    sink.received(*count);
  }
  return true;
}

// Closes a descriptor when the scope ends, whatever way it ends; moving it hands that on.
struct OwnedDescriptor {
  int fd = -1;
  explicit OwnedDescriptor(int descriptor = -1) : fd(descriptor) {}
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  OwnedDescriptor& operator=(OwnedDescriptor&&) = delete;
  ~OwnedDescriptor() { reset(); }
  void reset();
};

}  // namespace morvane
