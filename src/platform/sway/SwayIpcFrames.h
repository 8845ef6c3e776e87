#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Message types of the compositor's IPC socket; events carry the high bit.
enum SwayIpcType : std::uint32_t {
  kSwayRunCommand = 0,
  kSwaySubscribe = 2,
  kSwayGetTree = 4,
  kSwayGetVersion = 7,
  kSwayGetConfig = 9,
  kSwayWorkspaceEvent = 0x80000000,
  kSwayBindingEvent = 0x80000005,
};

struct SwayIpcMessage {
  std::uint32_t type = 0;
  std::string payload;
};

// One message as it goes over the socket: magic, length and type in native byte order, payload.
std::string EncodeSwayIpc(std::uint32_t type, std::string_view payload);

// Collects the bytes read from the socket and hands out whole messages as they complete.
class SwayIpcFrames {
 public:
  void append(std::string_view bytes) { pending_.append(bytes); }
  // The next whole message; nothing while it is still incomplete. Throws std::runtime_error when
  // the stream does not start with a message header (a peer that speaks something else).
  std::optional<SwayIpcMessage> next();

 private:
  std::string pending_;
};

}  // namespace morvane
