#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/sway/SwayIpcFrames.h"

namespace morvane {

// A connection to the compositor's IPC socket for questions and commands, each answered before
// the call returns. Throws std::runtime_error when the socket cannot be reached or stays silent.
class SwayIpc {
 public:
  explicit SwayIpc(const std::string& socketPath);
  ~SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;

  // The reply's payload (JSON).
  std::string request(std::uint32_t type, std::string_view payload = {});
  // Runs one command line; false when the compositor refused it.
  bool runCommand(std::string_view command);

  int fd() const { return fd_; }
  // Sends without waiting, for a subscribed connection whose replies arrive among its events.
  void send(std::uint32_t type, std::string_view payload);
  // Reads what has arrived without blocking; the whole messages it completes are in `frames`.
  // False when the compositor closed the connection.
  bool readAvailable();
  SwayIpcFrames& frames() { return frames_; }

 private:
  SwayIpcMessage readMessage();

  int fd_ = -1;
  SwayIpcFrames frames_;
};

// The socket path the session names in SWAYSOCK; empty when there is none.
std::string SwaySocketPath();

// Whether the compositor answers on `socketPath`.
bool SwayAnswers(const std::string& socketPath);

}  // namespace morvane
