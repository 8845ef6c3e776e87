#pragma once

#include <QDBusConnection>
#include <QRect>

#include <memory>

#include "platform/PixelView.h"
#include "platform/ScreenPixels.h"

namespace morvane {

// KWin's screenshot interface on the session bus. KWin answers only programs its service cache
// lists as allowed to call it (a .desktop entry for the executable naming the interface).
class KWinScreenShot {
 public:
  // Whether KWin offers the interface at all on `bus`.
  static bool offered(const QDBusConnection& bus);

  // Asks KWin for `area` of its layout as shown now, with the cursor drawn in on request, and
  // returns what waits for the pixels: a thread of its own reads them into `target` while they
  // arrive, and brings a picture taken at another scale to the target's size. Its wait throws
  // std::runtime_error with the user's message when KWin refuses or the pixels do not come.
  static std::unique_ptr<ArrivingPixels> captureArea(const QRect& area, bool withCursor,
                                                     const Bgr24View& target);

  // How long a picture may take to arrive in full.
  static constexpr int kTimeoutMs = 5000;
};

}  // namespace morvane
