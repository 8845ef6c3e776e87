#pragma once

#include <QImage>

#include <optional>

#include "platform/Geometry.h"
#include "platform/PixelView.h"

namespace morvane {

// `area` of the monitor lying at `monitor` in the stage's coordinates; nothing when it leaves
// the monitor.
std::optional<Rect> OnStage(const Rect& monitor, const Rect& area);

// Copies `area` of the monitor lying at `monitor` inside a picture of the shell's whole stage
// into `target`, the monitor and the area in the layout's coordinates, `stageSize` wide and high.
// A picture drawn at another scale (a scaled monitor's pixels) is brought to that size first.
// False when the area lies outside the picture.
bool CopyFromStage(const QImage& stage, Point stageSize, const Rect& monitor, const Rect& area,
                   const Bgr24View& target);

}  // namespace morvane
