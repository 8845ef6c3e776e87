#include "platform/x11/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <cstring>

namespace morvane {
namespace {

// A screenshot of a large desktop is bigger than Qt's default limit for decoded images.
constexpr int kImageAllocationLimitMb = 1024;

}  // namespace

QtClipboard::QtClipboard() { QImageReader::setAllocationLimit(kImageAllocationLimitMb); }

QtClipboard::~QtClipboard() { QObject::disconnect(connection_); }

void QtClipboard::setChangeHandler(ChangeHandler handler) {
  QObject::disconnect(connection_);
  handler_ = std::move(handler);
  if (!handler_) return;
  connection_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
    // When the owning program exits the clipboard becomes empty; that is no new content.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && !data->formats().isEmpty()) handler_();
  });
}

bool QtClipboard::hasImage() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

std::optional<ClipboardImage> QtClipboard::image() {
  const QImage picture =
      QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_BGR888);
  if (picture.isNull()) return std::nullopt;
  ClipboardImage result{picture.width(), picture.height(), {}};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 3;
  result.bgr.resize(rowBytes * static_cast<std::size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(result.bgr.data() + rowBytes * static_cast<std::size_t>(y), picture.constScanLine(y),
                rowBytes);
  }
  return result;
}

}  // namespace morvane
