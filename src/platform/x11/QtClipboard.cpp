// Qt's headers must come before Xlib's, whose macros (Bool, Status) break them.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include "platform/x11/QtClipboard.h"

#include "platform/x11/ClipboardPictures.h"

namespace morvane {
namespace {

// A read that the clipboard's owner changed under is repeated, this many times at most.
constexpr int kReadAttempts = 4;

std::optional<ClipboardImage> readPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return std::nullopt;
  const QString target = PreferredPictureType(data->formats());
  if (target.isEmpty()) return std::nullopt;
  return DecodeClipboardPicture(target, data->data(target), QtClipboard::kMaxSide);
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
  return data && !PreferredPictureType(data->formats()).isEmpty();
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
