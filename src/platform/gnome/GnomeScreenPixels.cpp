#include "platform/gnome/GnomeScreenPixels.h"

#include <QImage>

#include "platform/kde/ScreenShotPixels.h"

namespace morvane {

bool GnomeScreenPixels::copy(const Rect& area, const Bgr24View& target, bool withCursor) {
  const Rect primary = windows_.primaryMonitor();
  const QImage stage = shell_.screenshot(withCursor);
  const QImage monitor =
      stage.copy(primary.left, primary.top, primary.width(), primary.height())
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QByteArray pixels = QByteArray::fromRawData(
      reinterpret_cast<const char*>(monitor.constBits()), monitor.sizeInBytes());
  const QVariantMap description = {{"width", monitor.width()},
                                   {"height", monitor.height()},
                                   {"stride", qlonglong(monitor.bytesPerLine())},
                                   {"format", int(monitor.format())}};
  return CopyScreenShot(pixels, description, {primary.width(), primary.height()}, area, target);
}

}  // namespace morvane
