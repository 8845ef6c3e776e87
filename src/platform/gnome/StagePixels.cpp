#include "platform/gnome/StagePixels.h"

#include <QVariantMap>

#include <algorithm>
#include <cstring>

#include "platform/kde/ScreenShotPixels.h"

namespace morvane {

std::optional<Rect> OnStage(const Rect& monitor, const Rect& area) {
  if (area.left < 0 || area.top < 0 || area.right > monitor.width() ||
      area.bottom > monitor.height()) {
    return std::nullopt;
  }
  return Rect{monitor.left + area.left, monitor.top + area.top, monitor.left + area.right,
              monitor.top + area.bottom};
}

// The area's rows go through the converter a few at a time, straight out of the stage picture:
// no copy of the whole monitor, no second whole-screen picture (fresh memory is slow to touch).
bool CopyFromStage(const QImage& picture, Point stageSize, const Rect& monitor, const Rect& area,
                   const Bgr24View& target) {
  // Pictures of the shell come with 8-bit channels; anything deeper is brought to them first.
  QImage stage = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  if (stage.width() != stageSize.x || stage.height() != stageSize.y) {
    stage = stage.scaled(stageSize.x, stageSize.y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const std::optional<Rect> onStage = OnStage(monitor, area);
  if (!onStage || onStage->left < 0 || onStage->top < 0 || onStage->right > stage.width() ||
      onStage->bottom > stage.height() || area.width() != target.width ||
      area.height() != target.height) {
    return false;
  }
  const int left = onStage->left;
  const int top = onStage->top;
  const qsizetype stride = stage.bytesPerLine();
  const QVariantMap layout = {{"width", area.width()},
                              {"height", area.height()},
                              {"stride", qlonglong(stride)},
                              {"format", int(stage.format())}};
  ScreenShotRows rows(layout, target);
  if (!rows.described()) return false;
  // Every row at the stage's stride, the last one only up to the area's right edge.
  const char* next = reinterpret_cast<const char*>(stage.constScanLine(top)) + qsizetype(left) * 4;
  qsizetype remaining = stride * (area.height() - 1) + qsizetype(area.width()) * 4;
  for (std::span<char> space = rows.space(); remaining > 0 && !space.empty();
       space = rows.space()) {
    const std::size_t count = std::min(space.size(), std::size_t(remaining));
    std::memcpy(space.data(), next, count);
    rows.received(count);
    next += count;
    remaining -= qsizetype(count);
  }
  return rows.finish();
}

}  // namespace morvane
