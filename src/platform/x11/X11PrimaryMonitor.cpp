/*
 * Asks the server on each call and returns rectangles whose right and bottom lie one past the last
 * pixel: a monitor at x 1920 with width 1280 ends at 3200.
 */
#include "platform/x11/X11PrimaryMonitor.h"

#include <X11/extensions/Xrandr.h>

namespace morvane {

Rect PrimaryMonitorOnRoot(Display* display) {
  const Window root = DefaultRootWindow(display);
  int eventBase = 0, errorBase = 0;
  if (XRRQueryExtension(display, &eventBase, &errorBase)) {
    int count = 0;
    // True leaves out inactive monitors.
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors && count > 0) {
      const XRRMonitorInfo* chosen = &monitors[0];
      for (int i = 0; i < count; ++i) {
        if (monitors[i].primary) chosen = &monitors[i];
      }
      // Copied before the list it points into is freed.
      const Rect rect{chosen->x, chosen->y, chosen->x + chosen->width, chosen->y + chosen->height};
      XRRFreeMonitors(monitors);
      return rect;
    }
    if (monitors) XRRFreeMonitors(monitors);
  }
  return RootWindowRect(display);
}

Rect RootWindowRect(Display* display) {
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                    &depth)) {
    // A default Rect stands for a failed request.
    return {};
  }
  return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace morvane
