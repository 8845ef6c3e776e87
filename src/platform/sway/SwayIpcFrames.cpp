/*
 * Builds the messages of the IPC stream and cuts them apart again. Received pieces of any size
 * gather in pending_, and each successful next() removes one message from its front, so callers
 * repeat it until it returns nothing.
 */
#include "platform/sway/SwayIpcFrames.h"

#include <cstring>
#include <stdexcept>

namespace morvane {
namespace {

constexpr std::string_view kMagic = "i3-ipc";
// 6 bytes of magic and two 4-byte numbers: 14.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);

}  // namespace

std::string EncodeSwayIpc(std::uint32_t type, std::string_view payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  std::string message(kMagic);
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  message.append(payload);
  return message;
}

std::optional<SwayIpcMessage> SwayIpcFrames::next() {
  if (pending_.size() < kHeaderSize) return std::nullopt;
  if (std::string_view(pending_).substr(0, kMagic.size()) != kMagic) {
    throw std::runtime_error("the compositor's IPC socket answered something unknown");
  }
  std::uint32_t length = 0;
  std::uint32_t type = 0;
  // Copied out bytewise because offset 6 is not aligned for a 32-bit read.
  std::memcpy(&length, pending_.data() + kMagic.size(), sizeof length);
  std::memcpy(&type, pending_.data() + kMagic.size() + sizeof length, sizeof type);
  // Nothing is removed before the payload is complete: a length of 20 needs 34 pending bytes.
  if (pending_.size() < kHeaderSize + length) return std::nullopt;
  SwayIpcMessage message{type, pending_.substr(kHeaderSize, length)};
  pending_.erase(0, kHeaderSize + length);
  return message;
}

}  // namespace morvane
