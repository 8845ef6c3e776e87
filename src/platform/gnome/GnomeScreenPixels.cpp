#include "platform/gnome/GnomeScreenPixels.h"

#include "platform/gnome/StagePixels.h"

namespace morvane {

bool GnomeScreenPixels::copy(const Rect& area, const Bgr24View& target, bool withCursor) {
  const Rect primary = windows_.primaryMonitor();
  return CopyFromStage(shell_.screenshot(withCursor), primary, area, target);
}

}  // namespace morvane
