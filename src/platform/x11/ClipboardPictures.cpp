#include "platform/x11/ClipboardPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>

#include "platform/png/PngDecoder.h"

namespace morvane {
namespace {

// The largest picture taken, 16384 x 16384, decodes to 1 GiB at four bytes a pixel.
constexpr int kImageAllocationLimitMb = 1024;

// Qt's limit on what one image may take is the whole process's: raised for our read only.
class ClipboardAllocationLimit {
 public:
  ClipboardAllocationLimit() : previous_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
  }
  ~ClipboardAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
  ClipboardAllocationLimit(const ClipboardAllocationLimit&) = delete;
  ClipboardAllocationLimit& operator=(const ClipboardAllocationLimit&) = delete;

 private:
  int previous_;
};

std::optional<ClipboardImage> toBlueGreenRed(QImage picture) {
  picture.convertTo(QImage::Format_BGR888);
  if (picture.isNull()) return std::nullopt;
  ClipboardImage result{picture.width(), picture.height(), {}};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 3;
  result.bgr.resize(rowBytes * static_cast<std::size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(result.bgr.data() + rowBytes * static_cast<std::size_t>(y),
                picture.constScanLine(y), rowBytes);
  }
  return result;
}

}  // namespace

QString PreferredPictureType(const QStringList& offered) {
  if (offered.contains(QStringLiteral("image/png"))) return QStringLiteral("image/png");
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  for (const QString& format : offered) {
    if (readable.contains(format.toLatin1())) return format;
  }
  return {};
}

std::optional<ClipboardImage> DecodeClipboardPicture(const QString& type, QByteArray bytes,
                                                     int maxSide) {
  // PNG, by far the commonest offer, is decoded straight into the pixels the capture takes.
  if (type == QStringLiteral("image/png")) {
    return DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())},
                     maxSide);
  }
  auto fits = [maxSide](QSize size) { return size.width() <= maxSide && size.height() <= maxSide; };
  QImage picture;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture too large is refused on its header, before anything is decoded.
    if (reader.size().isValid() && !fits(reader.size())) return std::nullopt;
    const ClipboardAllocationLimit limit;
    picture = reader.read();
  }
  bytes = {};  // the file's bytes go before the pixels are copied
  if (picture.isNull() || !fits(picture.size())) return std::nullopt;
  return toBlueGreenRed(std::move(picture));
}

}  // namespace morvane
