#pragma once

#include "platform/PixelView.h"
#include "platform/ScreenPixels.h"

namespace morvane {

// Blends the cursor's premultiplied ARGB pixels over `target` with the cursor's top-left corner
// at `at` (target coordinates). Whatever falls outside the target is cut away.
void DrawCursor(const CursorImage& cursor, Point at, const Bgr24View& target);

}  // namespace morvane
