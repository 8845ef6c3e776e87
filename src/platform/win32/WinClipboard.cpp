#include "platform/win32/WinClipboard.h"

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/png/PngDecoder.h"
#include "platform/win32/DibPictures.h"

namespace morvane {
namespace {

// Another program may hold the clipboard open for a moment while it writes.
constexpr int kOpenAttempts = 20;
constexpr auto kOpenRetryPause = std::chrono::milliseconds(25);

// The clipboard opened for reading, closed on every path.
class OpenClipboardSession {
 public:
  explicit OpenClipboardSession(HWND window) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
      if (OpenClipboard(window)) {
        open_ = true;
        return;
      }
      std::this_thread::sleep_for(kOpenRetryPause);
    }
  }
  ~OpenClipboardSession() {
    if (open_) CloseClipboard();
  }
  OpenClipboardSession(const OpenClipboardSession&) = delete;
  OpenClipboardSession& operator=(const OpenClipboardSession&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
};

std::optional<std::vector<std::uint8_t>> copyOf(HANDLE data) {
  const void* bytes = data ? GlobalLock(data) : nullptr;
  if (!bytes) return std::nullopt;
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  std::vector<std::uint8_t> copy(begin, begin + GlobalSize(data));
  GlobalUnlock(data);
  return copy;
}

}  // namespace

WinClipboard::WinClipboard()
    : pngFormat_(RegisterClipboardFormatW(L"PNG")),
      window_([this](UINT message, WPARAM, LPARAM) { return onMessage(message); }) {}

WinClipboard::~WinClipboard() {
  if (listening_) RemoveClipboardFormatListener(window_.handle());
}

// Joining tells of no change; only changes after it are announced.
void WinClipboard::setChangeHandler(ChangeHandler handler) {
  handler_ = std::move(handler);
  if (handler_ && !listening_) {
    listening_ = AddClipboardFormatListener(window_.handle()) != 0;
  } else if (!handler_ && listening_) {
    RemoveClipboardFormatListener(window_.handle());
    listening_ = false;
  }
}

std::optional<LRESULT> WinClipboard::onMessage(UINT message) {
  if (message != WM_CLIPBOARDUPDATE) return std::nullopt;
  if (handler_) handler_();
  return 0;
}

bool WinClipboard::hasImage() {
  return (pngFormat_ && IsClipboardFormatAvailable(pngFormat_)) ||
         IsClipboardFormatAvailable(CF_DIBV5) || IsClipboardFormatAvailable(CF_DIB);
}

std::vector<std::pair<UINT, std::vector<std::uint8_t>>> WinClipboard::readOffered() {
  std::vector<std::pair<UINT, std::vector<std::uint8_t>>> offered;
  const OpenClipboardSession session(window_.handle());
  if (!session.isOpen()) return offered;
  for (const UINT format : std::array<UINT, 3>{pngFormat_, CF_DIBV5, CF_DIB}) {
    if (!format || !IsClipboardFormatAvailable(format)) continue;
    if (auto bytes = copyOf(GetClipboardData(format)))
      offered.emplace_back(format, std::move(*bytes));
  }
  return offered;
}

// The bytes are copied out and the clipboard closed again before anything is decoded. A program
// may put a "PNG" there that is no picture we can read beside a bitmap that is.
std::optional<ClipboardImage> WinClipboard::image() {
  for (const auto& [format, bytes] : readOffered()) {
    auto picture =
        format == pngFormat_ ? DecodePng(bytes, kMaxSide) : DecodePackedDib(bytes, kMaxSide);
    if (picture) return picture;
  }
  return std::nullopt;
}

}  // namespace morvane
