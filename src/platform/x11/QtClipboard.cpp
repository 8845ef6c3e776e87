// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>

#include "platform/x11/QtClipboard.h"

#include <cstring>

#include "platform/x11/PngDecoder.h"

namespace morvane {
namespace {

// The largest picture taken, 16384 x 16384, decodes to 1 GiB at four bytes a pixel.
constexpr int kImageAllocationLimitMb = 1024;
// A read that the clipboard's owner changed under is repeated, this many times at most.
constexpr int kReadAttempts = 4;

bool fits(QSize size) {
  return size.width() <= QtClipboard::kMaxSide && size.height() <= QtClipboard::kMaxSide;
}

// The offered image type we read: PNG when offered (lossless and what most programs put there),
// else the first one Qt can decode.
QString imageTarget(const QMimeData& data) {
  const QStringList offered = data.formats();
  if (offered.contains(QStringLiteral("image/png"))) return QStringLiteral("image/png");
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  for (const QString& format : offered) {
    if (readable.contains(format.toLatin1())) return format;
  }
  return {};
}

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

std::optional<ClipboardImage> readPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return std::nullopt;
  const QString target = imageTarget(*data);
  if (target.isEmpty()) return std::nullopt;
  QByteArray bytes = data->data(target);
  // PNG, by far the commonest offer, is decoded straight into the pixels the capture takes.
  if (target == QStringLiteral("image/png")) {
    return DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size())},
                     QtClipboard::kMaxSide);
  }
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

}  // namespace

QtClipboard::QtClipboard(X11Display& display) : changes_(display, "CLIPBOARD") {}

QtClipboard::~QtClipboard() {
  QObject::disconnect(connection_);
}

void QtClipboard::setChangeHandler(ChangeHandler handler) {
  QObject::disconnect(connection_);
  handler_ = std::move(handler);
  if (!handler_) return;
  handled_ = changes_.count();  // what is there now is no change
  connection_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
    // Changes that arrive together are announced together, once the loop is free again.
    if (announcePending_) return;
    announcePending_ = true;
    QTimer::singleShot(0, &announcer_, [this] { announce(); });
  });
}

void QtClipboard::announce() {
  announcePending_ = false;
  if (!handler_) return;
  if (changes_.available()) {
    const unsigned long now = changes_.count();
    if (now == handled_) return;  // read already, with an earlier change
    handled_ = now;
  }
  // Our own writes are no news; an owner that exits leaves an empty clipboard, no new content.
  // Neither test asks the owner, so with saving switched off a change costs no round trip to
  // another program.
  if (QGuiApplication::clipboard()->ownsClipboard() || !changes_.hasOwner()) return;
  handler_();
}

bool QtClipboard::hasImage() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && !imageTarget(*data).isEmpty();
}

std::optional<ClipboardImage> QtClipboard::image() {
  for (int attempt = 1;; ++attempt) {
    const unsigned long before = changes_.count();
    auto picture = readPicture();
    // Read while the owner changed, the picture may be the old one or the new one: read again,
    // so that the one file written holds what is on the clipboard now.
    if (changes_.count() == before || attempt == kReadAttempts) {
      handled_ = before;
      return picture;
    }
  }
}

}  // namespace morvane
