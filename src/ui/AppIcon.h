#pragma once

#include <QIcon>

namespace morvane {

// The program's icon, drawn in code: at 32 pixels a window whose arrow points into a floppy
// disk, at 16 pixels a window with a red arrow pointing down.
QIcon AppIcon();

}  // namespace morvane
