#include "platform/kde/ScreenShotPixels.h"

#include <QImage>

#include <cstdint>

namespace morvane {
namespace {

bool knownFormat(int format) {
  return format > QImage::Format_Invalid && format < QImage::NImageFormats &&
         format != QImage::Format_Mono && format != QImage::Format_MonoLSB &&
         format != QImage::Format_Indexed8;
}

}  // namespace

bool CopyScreenShot(const QByteArray& pixels, const QVariantMap& reply, Point screenSize,
                    const Rect& area, const Bgr24View& target) {
  const int width = reply.value("width").toInt();
  const int height = reply.value("height").toInt();
  const qsizetype stride = reply.value("stride").toLongLong();
  const int format = reply.value("format").toInt();
  if (width <= 0 || height <= 0 || !knownFormat(format)) return false;
  const QImage::Format imageFormat = static_cast<QImage::Format>(format);
  const qsizetype rowBytes =
      (qsizetype(width) * QImage::toPixelFormat(imageFormat).bitsPerPixel() + 7) / 8;
  if (stride < rowBytes || pixels.size() < stride * (height - 1) + rowBytes) return false;

  QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), width, height,
                 static_cast<qsizetype>(stride), imageFormat);
  QImage opaque = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (opaque.width() != screenSize.x || opaque.height() != screenSize.y) {
    opaque =
        opaque.scaled(screenSize.x, screenSize.y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (area.left < 0 || area.top < 0 || area.right > opaque.width() ||
      area.bottom > opaque.height() || area.width() != target.width ||
      area.height() != target.height) {
    return false;
  }
  // The premultiplied channels are the colours as shown over black; the toolkit's own conversion
  // to opaque pixels would divide them back out.
  for (int y = 0; y < target.height; ++y) {
    const auto* source =
        reinterpret_cast<const QRgb*>(opaque.constScanLine(area.top + y)) + area.left;
    std::uint8_t* out = target.row(y);
    for (int x = 0; x < target.width; ++x, out += 3) {
      out[0] = std::uint8_t(qBlue(source[x]));
      out[1] = std::uint8_t(qGreen(source[x]));
      out[2] = std::uint8_t(qRed(source[x]));
    }
  }
  return true;
}

}  // namespace morvane
