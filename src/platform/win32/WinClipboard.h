#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/win32/MessageWindow.h"

namespace morvane {

// The clipboard as a format listener: the system tells a message window of ours after every
// change. A picture is read from the registered "PNG" format where a program offers it (lossless,
// and what programs of other systems offer through a compatibility layer), else from the
// device-independent bitmap formats; a picture one format cannot give is taken from the next.
class WinClipboard final : public Clipboard {
 public:
  WinClipboard();
  ~WinClipboard() override;

  void setChangeHandler(ChangeHandler handler) override;
  bool hasImage() override;
  // Pictures up to kMaxSide x kMaxSide pixels; larger or undecodable ones give nothing.
  std::optional<ClipboardImage> image() override;

  static constexpr int kMaxSide = 16384;

 private:
  std::optional<LRESULT> onMessage(UINT message);
  // The bytes of every picture format offered, best first, each with its format.
  std::vector<std::pair<UINT, std::vector<std::uint8_t>>> readOffered();

  const UINT pngFormat_;
  ChangeHandler handler_;
  bool listening_ = false;
  MessageWindow window_;
};

}  // namespace morvane
