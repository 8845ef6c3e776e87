#pragma once

#include "platform/ScreenPixels.h"

namespace morvane {

// The primary monitor's pixels from the screen's device context, layered windows included, and
// the cursor as the system draws it.
class WinScreenPixels final : public ScreenPixels {
 public:
  bool copyScreen(const Rect& area, const Bgr24View& target) override;
  std::optional<CursorImage> currentCursor() override;
};

}  // namespace morvane
