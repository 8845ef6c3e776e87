#include "platform/kde/KdeScreenPixels.h"

#include <QRect>

#include "platform/kde/KWinScreenShot.h"

namespace morvane {

const WaylandOutputs::Output* KdeScreenPixels::primaryOutput() const {
  return outputs_.all().empty() ? nullptr : outputs_.all().front().get();
}

std::unique_ptr<ArrivingPixels> KdeScreenPixels::startCopy(const Rect& area,
                                                           const Bgr24View& target,
                                                           bool withCursor) {
  const WaylandOutputs::Output* output = primaryOutput();
  if (!output) return nullptr;
  // The area is relative to the primary output; KWin places it in its whole layout.
  const QRect inLayout(output->logical.left + area.left, output->logical.top + area.top,
                       area.width(), area.height());
  return KWinScreenShot::captureArea(inLayout, withCursor, target);
}

}  // namespace morvane
