#include "platform/kde/KdeScreenPixels.h"

#include "platform/kde/ScreenShotPixels.h"

namespace morvane {

const WaylandOutputs::Output* KdeScreenPixels::primaryOutput() const {
  return outputs_.all().empty() ? nullptr : outputs_.all().front().get();
}

bool KdeScreenPixels::copy(const Rect& area, const Bgr24View& target, bool withCursor) {
  const WaylandOutputs::Output* output = primaryOutput();
  if (!output) return false;
  const KWinPicture picture =
      screenShot_.captureScreen(QString::fromStdString(output->name), withCursor);
  return CopyScreenShot(picture.pixels, picture.reply,
                        {output->logical.width(), output->logical.height()}, area, target);
}

}  // namespace morvane
