#pragma once

#include <X11/Xlib.h>

#include "platform/ScreenPixels.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11SharedImage.h"

namespace morvane {

// The screen's pixels and the cursor from the X server. Pixels come through a reused
// shared-memory segment, or through the socket when the server cannot share memory with us.
class X11ScreenPixels : public ScreenPixels {
 public:
  enum class Transport { SharedMemory, Socket };

  explicit X11ScreenPixels(X11Display& display, Transport transport = Transport::SharedMemory);

  bool copyScreen(const Rect& area, const Bgr24View& target) override;
  std::optional<CursorImage> currentCursor() override;

 private:
  bool copyThroughSocket(const Rect& onRoot, const Bgr24View& target);

  Display* display_;
  bool hasCursorImages_;
  bool useSharedMemory_;
  X11SharedImage shared_;
};

}  // namespace morvane
