#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/InstanceMessages.h"
#include "platform/win32/MessageWindow.h"

namespace morvane {

// One running copy per settings file and desktop session: it holds a named mutex for its whole
// run and a named message window, where a later start and `--capture` reach it.
class InstanceMutex {
 public:
  // Nothing when another copy holds it.
  static std::optional<InstanceMutex> TryAcquire(const std::string& channelName);
  InstanceMutex(InstanceMutex&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  InstanceMutex& operator=(InstanceMutex&&) = delete;
  ~InstanceMutex();

 private:
  explicit InstanceMutex(HANDLE handle) : handle_(handle) {}
  HANDLE handle_;
};

// The running copy's end: each request goes to the handler, which answers through `reply`, at
// once or later.
class InstanceServer {
 public:
  using Reply = std::function<void(const InstanceReply&)>;
  using Handler = std::function<void(const InstanceRequest&, const Reply&)>;
  InstanceServer(const std::string& channelName, Handler handler);

 private:
  std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  MessageWindow window_;
};

// Asks the running copy and waits for its answer; nothing when no copy runs. Throws
// std::runtime_error when the copy ended before it answered.
std::optional<InstanceReply> AskRunningInstance(const std::string& channelName,
                                                const InstanceRequest& request);

}  // namespace morvane
