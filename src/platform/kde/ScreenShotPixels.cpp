/*
 * Converts raw picture rows into packed blue, green, red bytes, using the size, stride and format
 * given in a reply map. One path takes a complete byte array and cuts an area out of it. The other
 * is fed in steps: the caller reads into space(), reports the count to received(), repeats, and
 * calls finish() at the end of the data. Both check the reply through layoutOf() and go through
 * premultiplied() and writeShown().
 */
#include "platform/kde/ScreenShotPixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace morvane {
namespace {

// Rows converted at once while a picture arrives: few enough to stay in the cache.
constexpr int kRowsAtOnce = 32;

using Layout = RawPictureLayout;

// The number comes from outside, so its range is checked before it is cast to the enum. The three
// formats ruled out need a colour table, which raw rows do not carry.
bool knownFormat(int format) {
  return format > QImage::Format_Invalid && format < QImage::NImageFormats &&
         format != QImage::Format_Mono && format != QImage::Format_MonoLSB &&
         format != QImage::Format_Indexed8;
}

// A missing key reads as 0 and is refused by the checks on size, format or stride.
std::optional<Layout> layoutOf(const QVariantMap& reply) {
  Layout layout;
  layout.width = reply.value("width").toInt();
  layout.height = reply.value("height").toInt();
  layout.stride = reply.value("stride").toLongLong();
  const int format = reply.value("format").toInt();
  if (layout.width <= 0 || layout.height <= 0 || !knownFormat(format)) return std::nullopt;
  layout.format = static_cast<QImage::Format>(format);
  // Rounds up to whole bytes: 3 pixels of 24 bits need (72 + 7) / 8 = 9 bytes.
  layout.rowBytes =
      (qsizetype(layout.width) * QImage::toPixelFormat(layout.format).bitsPerPixel() + 7) / 8;
  if (layout.stride < layout.rowBytes) return std::nullopt;
  return layout;
}

// The bytes a picture needs: every row but the last at its full stride.
qsizetype leastBytes(const Layout& layout) {
  // With a stride of 12, 9 bytes of pixels and 2 rows this is 12 + 9 = 21, not 24.
  return layout.stride * (layout.height - 1) + layout.rowBytes;
}

// The first QImage wraps the bytes without copying them, and the conversion can return that same
// image when the format already matches. The result must therefore be used before the bytes are
// changed or freed.
QImage premultiplied(const char* bytes, const Layout& layout, int rows) {
  const QImage picture(reinterpret_cast<const uchar*>(bytes), layout.width, rows, layout.stride,
                       layout.format);
  return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Writes `rows` rows of `shown` from (left, top) into the target from its row `targetTop`.
// The premultiplied channels are the colours as shown over black; the toolkit's own conversion
// to opaque pixels would divide them back out.
void writeShown(const QImage& shown, int left, int top, int rows, const Bgr24View& target,
                int targetTop) {
  // Nothing is checked here: callers make sure that `shown` has target.width pixels from `left` on
  // and that all the rows exist on both sides.
  for (int y = 0; y < rows; ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(shown.constScanLine(top + y)) + left;
    std::uint8_t* out = target.row(targetTop + y);
    for (int x = 0; x < target.width; ++x, out += 3) {
      out[0] = std::uint8_t(qBlue(source[x]));
      out[1] = std::uint8_t(qGreen(source[x]));
      out[2] = std::uint8_t(qRed(source[x]));
    }
  }
}

}  // namespace

bool CopyScreenShot(const QByteArray& pixels, const QVariantMap& reply, Point screenSize,
                    const Rect& area, const Bgr24View& target) {
  const std::optional<Layout> layout = layoutOf(reply);
  if (!layout || pixels.size() < leastBytes(*layout)) return false;
  QImage opaque = premultiplied(pixels.constData(), *layout, layout->height);
  // The area counts in logical pixels, so a 2560x1440 picture of a 1920x1080 screen is scaled down
  // before the area is cut.
  if (opaque.width() != screenSize.x || opaque.height() != screenSize.y) {
    opaque =
        opaque.scaled(screenSize.x, screenSize.y, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (area.left < 0 || area.top < 0 || area.right > opaque.width() ||
      area.bottom > opaque.height() || area.width() != target.width ||
      area.height() != target.height) {
    return false;
  }
  writeShown(opaque, area.left, area.top, target.height, target, 0);
  return true;
}

// If the reply or the target is unusable, described_ stays false; space() then offers nothing and
// finish() fails.
ScreenShotRows::ScreenShotRows(const QVariantMap& reply, const Bgr24View& target)
    : target_(target) {
  const std::optional<Layout> layout = layoutOf(reply);
  if (!layout || target.width <= 0 || target.height <= 0) return;
  described_ = true;
  layout_ = *layout;
  scaled_ = layout_.width != target.width || layout_.height != target.height;
  // KWin sends every row at its full stride.
  remaining_ = layout_.stride * layout_.height;
  // Scaling needs the whole picture at once, but otherwise a short buffer is reused: at a stride
  // of 4000, 1000 rows pass through 128000 bytes instead of 4000000.
  buffer_.resize(std::size_t(
      scaled_ ? remaining_ : layout_.stride * std::min(kRowsAtOnce, layout_.height)));
}

std::span<char> ScreenShotRows::space() {
  if (!described_) return {};
  const qsizetype free = qsizetype(buffer_.size()) - filled_;
  // Capped by what is still to come, so bytes past the picture are never asked for and received()
  // cannot write more rows than it has.
  return {buffer_.data() + filled_, std::size_t(std::min(free, remaining_))};
}

void ScreenShotRows::received(std::size_t count) {
  filled_ += qsizetype(count);
  remaining_ -= qsizetype(count);
  if (scaled_) return;
  // Only whole rows are converted. With a stride of 100 and 250 bytes gathered, two rows are
  // written and the other 50 bytes move to the front, where the next read continues the row.
  const int rows = int(filled_ / layout_.stride);
  if (rows == 0) return;
  writeRows(buffer_.data(), rows);
  const qsizetype used = rows * layout_.stride;
  std::memmove(buffer_.data(), buffer_.data() + used, std::size_t(filled_ - used));
  filled_ -= used;
}

bool ScreenShotRows::finish() {
  if (!described_) return false;
  if (scaled_) {
    if (filled_ < leastBytes(layout_)) return false;
    const QImage shown =
        premultiplied(buffer_.data(), layout_, layout_.height)
            .scaled(target_.width, target_.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    writeShown(shown, 0, 0, target_.height, target_, 0);
    return true;
  }
  // The last row may come without the padding after its pixels.
  if (rowsWritten_ == layout_.height - 1 && filled_ >= layout_.rowBytes) {
    writeRows(buffer_.data(), 1);
  }
  return rowsWritten_ == layout_.height;
}

void ScreenShotRows::writeRows(const char* first, int count) {
  // Used only when no scaling is needed, so picture rows and target rows match one to one and
  // rowsWritten_ is the next target row.
  writeShown(premultiplied(first, layout_, count), 0, 0, count, target_, rowsWritten_);
  rowsWritten_ += count;
}

}  // namespace morvane
