/*
 * Keeps one running copy per channel name and carries requests to it from later processes. A named
 * mutex decides which process is the running copy; that one listens on a message-only window
 * titled with the channel name. AskRunningInstance finds the window, sends an encoded request as
 * WM_COPYDATA and then pumps messages until the reply comes back, in the same form, to a temporary
 * window of its own.
 */
#include "ui/win32/Instance.h"

#include <stdexcept>

namespace morvane {
namespace {

// What a copied block carries.
constexpr ULONG_PTR kRequest = 1;
constexpr ULONG_PTR kReply = 2;
constexpr UINT kReplyTimeoutMs = 5000;
constexpr DWORD kAliveCheckMs = 200;

std::wstring wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// The session's own namespace keeps the copies of other users and sessions apart.
std::wstring mutexName(const std::string& channelName) {
  return L"Local\\" + wide(channelName);
}

// Sends one line as a copied block, which the other side reads before SendMessage returns.
LRESULT sendLine(HWND to, HWND from, ULONG_PTR kind, const std::string& line) {
  // The text's terminating null is not counted; the receiver rebuilds the line from the byte count
  // alone.
  COPYDATASTRUCT block{kind, DWORD(line.size()), const_cast<char*>(line.data())};
  DWORD_PTR result = 0;
  SendMessageTimeoutW(to, WM_COPYDATA, WPARAM(from), LPARAM(&block), SMTO_ABORTIFHUNG,
                      kReplyTimeoutMs, &result);
  return LRESULT(result);
}

// The message without the line break that ends it.
std::optional<std::string> lineOf(LPARAM lParam, ULONG_PTR kind) {
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!block || block->dwData != kind) return std::nullopt;
  // Copied, because the block's memory is valid only while the message is being handled.
  std::string line(static_cast<const char*>(block->lpData), block->cbData);
  if (line.ends_with('\n')) line.pop_back();
  return line;
}

}  // namespace

std::optional<InstanceMutex> InstanceMutex::TryAcquire(const std::string& channelName) {
  const HANDLE handle = CreateMutexW(nullptr, TRUE, mutexName(channelName).c_str());
  if (!handle) return std::nullopt;
  // CreateMutexW also succeeds on an existing mutex, so the last error tells the two cases apart.
  // Existence is the signal, not ownership, and Windows removes the mutex with its last handle,
  // even after a crash.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(handle);
    return std::nullopt;
  }
  return InstanceMutex(handle);
}

InstanceMutex::~InstanceMutex() {
  if (handle_) CloseHandle(handle_);
}

InstanceServer::InstanceServer(const std::string& channelName, Handler handler)
    : handler_(std::move(handler)),
      window_([this](UINT message, WPARAM wParam,
                     LPARAM lParam) { return onMessage(message, wParam, lParam); },
              wide(channelName)) {}

std::optional<LRESULT> InstanceServer::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return std::nullopt;
  const std::optional<std::string> line = lineOf(lParam, kRequest);
  const std::optional<InstanceRequest> request = line ? DecodeRequest(*line) : std::nullopt;
  if (!request) return FALSE;
  const HWND asker = reinterpret_cast<HWND>(wParam);
  const HWND self = window_.handle();
  // The callback holds the two window handles by value and no reference to this call, so the
  // handler may keep it and answer after onMessage has returned.
  handler_(*request, [asker, self](const InstanceReply& reply) {
    sendLine(asker, self, kReply, EncodeReply(reply));
  });
  return TRUE;
}

std::optional<InstanceReply> AskRunningInstance(const std::string& channelName,
                                                const InstanceRequest& request) {
  const HWND server =
      FindWindowExW(HWND_MESSAGE, nullptr, MessageWindow::kClassName, wide(channelName).c_str());
  if (!server) return std::nullopt;
  std::optional<InstanceReply> reply;
  // `reply` is declared before the window, so it outlives the handler that writes to it. A quick
  // answer can arrive while sendLine below is still waiting, since that wait lets sent messages
  // in.
  MessageWindow asker([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COPYDATA) return std::nullopt;
    if (const auto line = lineOf(lParam, kReply)) reply = DecodeReply(*line);
    return TRUE;
  });
  if (!sendLine(server, asker.handle(), kRequest, EncodeRequest(request))) {
    throw std::runtime_error("the running Morvane did not take the request");
  }
  // A capture answers once its file is written.
  while (!reply) {
    if (!IsWindow(server)) throw std::runtime_error("the running Morvane ended before it answered");
    // Wakes for a message or after 200 ms, so that the loop looks again whether the server's
    // window still exists. The reply is a sent message and is delivered inside PeekMessageW, not
    // by DispatchMessageW.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kAliveCheckMs, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return reply;
}

}  // namespace morvane
