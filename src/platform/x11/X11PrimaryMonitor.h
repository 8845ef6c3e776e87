#pragma once

#include <X11/Xlib.h>

#include "platform/Geometry.h"

namespace morvane {

// The primary monitor in root-window coordinates: the RandR primary monitor, else the first
// monitor, else the whole root window. Every coordinate the capture logic sees is relative to
// its top-left corner.
Rect PrimaryMonitorOnRoot(Display* display);

// The root window as it is now. Xlib's own record of the screen's size is taken when the
// connection opens and never follows a later resize, so the server is asked each time.
Rect RootWindowRect(Display* display);

}  // namespace morvane
