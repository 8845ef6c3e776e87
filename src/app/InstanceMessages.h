#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// What a later start of the program asks the running one, one line each way over a local
// channel: "running" (shown as a balloon) or "capture SLOT".
struct InstanceRequest {
  enum class Kind { AlreadyRunning, Capture };
  Kind kind = Kind::AlreadyRunning;
  int slot = 0;  // Capture: 1 to 4
};

// ok: the request was done, `text` is the file written (for a capture); otherwise `text` says why
// it was not.
struct InstanceReply {
  bool ok = false;
  std::string text;
};

std::string EncodeRequest(const InstanceRequest& request);
std::optional<InstanceRequest> DecodeRequest(std::string_view line);
std::string EncodeReply(const InstanceReply& reply);
InstanceReply DecodeReply(std::string_view line);

// The channel's name for one settings file on one display: two copies with their own settings
// files run side by side, two with the same file do not. The screen number of the display does
// not count (":0" and ":0.0" are one display).
std::string InstanceChannelName(std::string_view iniPath, std::string_view display);

}  // namespace morvane
