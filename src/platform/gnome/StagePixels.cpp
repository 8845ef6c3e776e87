#include "platform/gnome/StagePixels.h"

#include <QByteArray>
#include <QVariantMap>

#include "platform/kde/ScreenShotPixels.h"

namespace morvane {

bool CopyFromStage(const QImage& stage, const Rect& monitor, const Rect& area,
                   const Bgr24View& target) {
  const QImage pixels = stage.copy(monitor.left, monitor.top, monitor.width(), monitor.height())
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QByteArray bytes = QByteArray::fromRawData(
      reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
  const QVariantMap description = {{"width", pixels.width()},
                                   {"height", pixels.height()},
                                   {"stride", qlonglong(pixels.bytesPerLine())},
                                   {"format", int(pixels.format())}};
  return CopyScreenShot(bytes, description, {monitor.width(), monitor.height()}, area, target);
}

}  // namespace morvane
