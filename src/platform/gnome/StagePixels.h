#pragma once

#include <QImage>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// Copies `area` of the monitor lying at `monitor` inside a picture of the shell's whole stage
// into `target`. False when the area lies outside the picture.
bool CopyFromStage(const QImage& stage, const Rect& monitor, const Rect& area,
                   const Bgr24View& target);

}  // namespace morvane
