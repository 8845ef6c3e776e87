#pragma once

#include <X11/Xlib.h>

#include "platform/Geometry.h"

namespace morvane {

// The primary monitor in root-window coordinates: the RandR primary monitor, else the first
// monitor, else the whole root window. Every coordinate the capture logic sees is relative to
// its top-left corner.
Rect PrimaryMonitorOnRoot(Display* display);

}  // namespace morvane
