#include "platform/x11/X11PrimaryMonitor.h"

#include <X11/extensions/Xrandr.h>

namespace morvane {

Rect PrimaryMonitorOnRoot(Display* display) {
  const Window root = DefaultRootWindow(display);
  int eventBase = 0, errorBase = 0;
  if (XRRQueryExtension(display, &eventBase, &errorBase)) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors && count > 0) {
      const XRRMonitorInfo* chosen = &monitors[0];
      for (int i = 0; i < count; ++i) {
        if (monitors[i].primary) chosen = &monitors[i];
      }
      const Rect rect{chosen->x, chosen->y, chosen->x + chosen->width, chosen->y + chosen->height};
      XRRFreeMonitors(monitors);
      return rect;
    }
    if (monitors) XRRFreeMonitors(monitors);
  }
  const Screen* screen = DefaultScreenOfDisplay(display);
  return {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
}

}  // namespace morvane
