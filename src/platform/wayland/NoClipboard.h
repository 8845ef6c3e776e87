#pragma once

#include "platform/Clipboard.h"

namespace morvane {

// A desktop that tells programs of no clipboard change while others have the focus: there is
// nothing to watch, so clipboard pictures are never saved.
class NoClipboard final : public Clipboard {
 public:
  void setChangeHandler(ChangeHandler) override {}
  bool hasImage() override { return false; }
  std::optional<ClipboardImage> image() override { return std::nullopt; }
};

}  // namespace morvane
