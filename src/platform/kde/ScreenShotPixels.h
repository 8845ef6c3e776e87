#pragma once

#include <QByteArray>
#include <QVariantMap>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// Copies `area` of a picture KWin sent (raw rows as its reply map describes them: width,
// height, stride and a QImage format number) into `target`. A picture taken at another scale
// than the screen's logical `screenSize` is brought to that size first. False when the reply
// does not describe the bytes, or the area lies outside the picture.
bool CopyScreenShot(const QByteArray& pixels, const QVariantMap& reply, Point screenSize,
                    const Rect& area, const Bgr24View& target);

}  // namespace morvane
