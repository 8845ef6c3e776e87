/*
 * Takes a new portal picture for each copy and hands it to CopyFromStage with the layout and
 * primary monitor.
 */
#include "platform/gnome/PortalScreenPixels.h"

#include "platform/gnome/StagePixels.h"

namespace morvane {

bool PortalScreenPixels::copy(const Rect& area, const Bgr24View& target, bool) {
  return CopyFromStage(portal_.take(), windows_.layoutSize(), windows_.primaryMonitor(), area,
                       target);
}

}  // namespace morvane
